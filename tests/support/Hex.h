#pragma once
// Hex vectors for byte-exact tests.

#include <cstdint>
#include <string_view>
#include <vector>

namespace lumitag::test {

// "7E 01 f2" → bytes. Letters in either case; anything that is not a hex
// digit (spaces, "|" between fields, line breaks) only separates.
std::vector<std::uint8_t> Hex(std::string_view text);

}  // namespace lumitag::test
