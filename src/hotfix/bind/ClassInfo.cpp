#include "hotfix/bind/ClassInfo.h"

#include "framework/core/containers/XMap.h"

namespace Zorlo::HotBind {

namespace {

// Declarations are static facts about the program, so the index lives as long as the process and no reset
// of process-wide state may drop it.
XMap<std::type_index, const ClassInfo*>& Index() {
    static XMap<std::type_index, const ClassInfo*> index;
    return index;
}

}  // namespace

void ClassInfo::File(const std::type_info& type, const ClassInfo& info) { Index().Set(type, &info); }

const ClassInfo* ClassInfo::ByType(const std::type_info& type) {
    const ClassInfo* const* found = Index().Find(type);
    return found ? *found : nullptr;
}

void* ClassInfo::CastTo(void* object, const ClassInfo& target) const {
    if (!object || this == &target)
        return object;
    for (const Base& base : bases) {
        if (void* cast = base.info->CastTo(base.upcast(object), target))
            return cast;
    }
    return nullptr;
}

bool ClassInfo::IsA(const ClassInfo& target) const {
    if (this == &target)
        return true;
    for (const Base& base : bases) {
        if (base.info->IsA(target))
            return true;
    }
    return false;
}

}  // namespace Zorlo::HotBind
