/*
 * Converts between what the fake backend recorded and the 64-byte report payloads tests compare,
 * in both directions.
 */
#include "tests/support/Reports.h"

#include <algorithm>

namespace lumitag::test {

namespace {

constexpr std::size_t kPayloadSize = 64;

}  // namespace

std::vector<Bytes> PayloadsOf(const std::vector<FakeHidBackend::Report>& reports)
{
    std::vector<Bytes> out;
    // Byte 0 of each recorded report is the report ID, so every payload starts at byte 1.
    for (const auto& report : reports) out.emplace_back(report.bytes.begin() + 1, report.bytes.end());
    return out;
}

Bytes JoinedPayloads(const std::vector<FakeHidBackend::Report>& reports)
{
    Bytes bytes;
    for (const auto& report : reports) bytes.insert(bytes.end(), report.bytes.begin() + 1, report.bytes.end());
    return bytes;
}

std::vector<Bytes> ReportsOf(const std::vector<Bytes>& frames)
{
    std::vector<Bytes> out;
    for (const auto& frame : frames) {
        // A frame is cut into 64-byte payloads; for example, 130 bytes become three payloads, the
        // last holding 2 bytes and 62 zeros. An empty frame yields no payload.
        for (std::size_t pos = 0; pos < frame.size(); pos += kPayloadSize) {
            Bytes payload(kPayloadSize, 0);
            const auto end = std::min(frame.size(), pos + kPayloadSize);
            std::copy(frame.begin() + static_cast<std::ptrdiff_t>(pos), frame.begin() + static_cast<std::ptrdiff_t>(end),
                      payload.begin());
            out.push_back(std::move(payload));
        }
    }
    return out;
}

}  // namespace lumitag::test
