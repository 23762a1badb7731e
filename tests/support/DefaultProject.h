#pragma once
// The default project files the program starts new work files from, as
// bytes a test can write or compare.

#include <cstdint>
#include <vector>

#include "model/DefaultProjects.h"

namespace lumitag::test {

// A copy of the built-in project with this resource number.
inline std::vector<std::uint8_t> DefaultProjectCopy(int resource)
{
    const auto span = DefaultProjectBytes(resource);
    return {span.begin(), span.end()};
}

}  // namespace lumitag::test
