/// The kinds of script value. From XDVector3 on, a value refers to something instead of holding it.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(XDataType, Undefined = 0, XDBool = 1, XDNumber = 2, XDVector3 = 3, XDString = 4, XDObject = 5,
           XDTable = 6, XDSelector = 7);

constexpr bool IsReferenceKind(XDataType kind) {
    return kind >= XDataType::XDVector3 && kind <= XDataType::XDSelector;
}

}  // namespace Zorlo
