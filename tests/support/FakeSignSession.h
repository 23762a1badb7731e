#pragma once
// Options for a session whose link goes to a fake sign.

#include <filesystem>

#include "service/Session.h"
#include "tests/support/FakeSignRig.h"

namespace lumitag::test {

// A session on `folder` writing to the rig's backend; its pauses go to
// `sleeper` when given (a test that holds a job mid-way), else to the
// rig's virtual clock.
inline service::SessionOptions SessionOptionsOn(const std::filesystem::path& folder, FakeSignRig& sign,
                                                Sleeper* sleeper = nullptr)
{
    service::SessionOptions options;
    options.programFolder = folder;
    options.backend = &sign.backend;
    options.sleeper = sleeper ? sleeper : &sign.clock;
    return options;
}

}  // namespace lumitag::test
