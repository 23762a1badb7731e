#pragma once
// A sign on a fake link: a scriptable HID backend that stamps every report
// with the time of a virtual clock, so sends run without a device and
// without waiting.

#include <string>
#include <vector>

#include "link/FakeHidBackend.h"
#include "link/HidLink.h"
#include "link/Sleeper.h"
#include "tests/support/Reports.h"

namespace lumitag::test {

struct FakeSignRig {
    // Payloads of the reports written so far.
    std::vector<Bytes> Payloads() const { return PayloadsOf(backend.Reports()); }

    // Plugs a sign at `path` and opens it on `link`, as choosing the device
    // does; true when both the listing and the open succeeded.
    bool Connect(HidLink& link, const std::string& path)
    {
        backend.Plug(path);
        const bool listed = link.Enumerate();
        const bool opened = link.Open(path);
        return listed && opened;
    }

    VirtualClock clock;
    FakeHidBackend backend{&clock};
};

}  // namespace lumitag::test
