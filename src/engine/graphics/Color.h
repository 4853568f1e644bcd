/// A colour whose channels run from 0 to 1. Alpha is not multiplied in.
#pragma once

namespace Zorlo::Engine {

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    bool operator==(const Color&) const = default;
};

}  // namespace Zorlo::Engine
