#pragma once
// What a fake sign received, in the shapes the tests compare.

#include <cstdint>
#include <vector>

#include "link/FakeHidBackend.h"

namespace lumitag::test {

using Bytes = std::vector<std::uint8_t>;

// Each report's payload: the report without its leading report ID.
std::vector<Bytes> PayloadsOf(const std::vector<FakeHidBackend::Report>& reports);
// Every report's payload back to back.
Bytes JoinedPayloads(const std::vector<FakeHidBackend::Report>& reports);
// The payloads frames become: 64-byte pieces, the last one zero-filled.
std::vector<Bytes> ReportsOf(const std::vector<Bytes>& frames);

}  // namespace lumitag::test
