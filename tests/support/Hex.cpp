/*
 * Turns hex text into bytes. DigitValue maps one character to a nibble value, or -1 for a
 * separator, and Hex pairs the nibbles into bytes.
 */
#include "tests/support/Hex.h"

namespace lumitag::test {

namespace {

int DigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::vector<std::uint8_t> Hex(std::string_view text)
{
    std::vector<std::uint8_t> out;
    unsigned value = 0;
    int nibbles = 0;
    for (const char c : text) {
        const int digit = DigitValue(c);
        if (digit < 0) continue;
        // The 0xFF mask keeps only the last two nibbles, so "7 E" gives 0x7E because separators do
        // not reset the pairing. An odd final nibble is never pushed.
        value = (value << 4 | static_cast<unsigned>(digit)) & 0xFF;
        if (++nibbles % 2 == 0) out.push_back(static_cast<std::uint8_t>(value));
    }
    return out;
}

}  // namespace lumitag::test
