/// The shadow's edge pieces: which image of the 200 x 100 set a cell of the shadow shows.
#pragma once

#include <cstdint>

namespace Zorlo::TileMappingCode {

/// The code of a bright cell from the mask of its dark diagonal neighbours (1 BottomLeft, 2 TopRight,
/// 4 BottomRight, 8 TopLeft), or of a dark cell from 16. A mask without a piece of its own (0, 3, 7, 11 to
/// 15) gives 0, no image; 16 gives the full shadow, 199. A code c is entry c - 1 of the set.
constexpr uint8_t ShadowMapping(uint8_t mask) {
    switch (mask) {
        case 1: return 191;
        case 2: return 192;
        case 4: return 193;
        case 5: return 194;
        case 6: return 195;
        case 8: return 196;
        case 9: return 197;
        case 10: return 198;
        case 16: return 199;
        default: return 0;
    }
}

}  // namespace Zorlo::TileMappingCode
