/// A variable of a script as the class generator sees it: its name, the type it has been given so far, and
/// whether the generated class keeps it in a field.
#pragma once

#include <string>

#include "script/LCSType.h"

namespace Zorlo {

struct LGenVar {
    std::string varKey;
    LCSType varType = LCSType::Object;
    /// Loop items live in the loop; every other variable is a field of the class.
    bool needGenLocalField = true;
};

}  // namespace Zorlo
