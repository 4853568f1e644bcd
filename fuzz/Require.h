/// How a fuzz target reports that the code has broken a promise.
#pragma once

#include <fmt/core.h>

#include <cstdlib>

namespace Zorlo {

inline void Require(bool condition, const char* promise) {
    if (!condition) {
        fmt::print(stderr, "Broken: {}\n", promise);
        std::abort();
    }
}

}  // namespace Zorlo
