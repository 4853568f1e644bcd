#include "script/values/LinkCutter.h"

#include <utility>

namespace Zorlo {

void LinkCutter::Watch(const ObjectRef& object) {
    if (m_objects.size() == m_objects.capacity()) {
        std::erase_if(m_objects, [](const auto& watched) { return watched.expired(); });
        m_objects.reserve(2 * m_objects.size());
    }
    m_objects.push_back(object);
}

// What is watched while the links are cut waits for the next end. The list keeps its storage for the next
// battle, unless the cut has begun another.
void LinkCutter::DoEnd() {
    std::vector<std::weak_ptr<ScriptReferent>> watched = std::exchange(m_objects, {});
    for (const std::weak_ptr<ScriptReferent>& each : watched) {
        if (const ObjectRef object = each.lock())
            object->CutLinks();
    }
    watched.clear();
    if (m_objects.empty())
        m_objects.swap(watched);
}

}  // namespace Zorlo
