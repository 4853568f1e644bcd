#include "hotfix/bind/ClassInfo.h"

#include <unordered_map>

namespace Zorlo::HotBind {

namespace {

// Declarations are static facts about the program, so the index lives as long as the process and no reset
// of process-wide state may drop it.
std::unordered_map<std::type_index, const ClassInfo*>& Index() {
    static std::unordered_map<std::type_index, const ClassInfo*> index;
    return index;
}

}  // namespace

void ClassInfo::File(const std::type_info& type, const ClassInfo& info) { Index()[type] = &info; }

const ClassInfo* ClassInfo::ByType(const std::type_info& type) {
    const auto found = Index().find(type);
    return found == Index().end() ? nullptr : found->second;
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
