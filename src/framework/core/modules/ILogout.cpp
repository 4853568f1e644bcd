/*
 * A module that is destroyed leaves the list if one exists, and by default is named after its
 * dynamic class.
 */
#include "framework/core/modules/ILogout.h"

#include "engine/base/Errors.h"
#include "engine/base/ProcessWide.h"
#include "framework/core/modules/ModuleList.h"

namespace Zorlo {

ILogout::~ILogout() {
    if (auto* modules = ExistingProcessWide<ModuleList>())
        modules->Remove(*this);
}

std::string ILogout::ToString() const { return TypeName(typeid(*this)); }

}  // namespace Zorlo
