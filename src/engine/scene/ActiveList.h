/// The components of one kind that are active and enabled, in the order in which they became so. A kind
/// that keeps such a list joins it in its OnEnable and leaves it in its OnDisable, which its destruction
/// sends too, so every member is live.
#pragma once

#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/ProcessWide.h"

namespace Zorlo::Engine {

template <class T>
class ActiveList {
public:
    static const std::vector<Handle<T>>& Members() { return ProcessWide<ActiveList>().m_members; }
    static void Join(T& component) { ProcessWide<ActiveList>().m_members.emplace_back(component); }
    static void Leave(T& component) { std::erase(ProcessWide<ActiveList>().m_members, Handle<T>(component)); }

private:
    std::vector<Handle<T>> m_members;
};

}  // namespace Zorlo::Engine
