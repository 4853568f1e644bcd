/// One end of a box on one axis, as the proximity sweep sorts it.
#pragma once

#include <cstdint>

namespace Zorlo {

class LScopeBox;

struct LAxisPoint {
    LAxisPoint(LScopeBox& box, bool isBegin) : isBegin(isBegin), box(&box) {}

    void Destroy() { box = nullptr; }

    bool isBegin;
    int32_t value = 0;  ///< Centimetres.
    int32_t place = 0;  ///< Its index in its axis, as the last sort or the last numbering left it.
    LScopeBox* box;
};

}  // namespace Zorlo
