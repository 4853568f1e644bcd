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

void LinkCutter::DoEnd() {
    for (const std::weak_ptr<ScriptReferent>& watched : std::exchange(m_objects, {})) {
        if (const ObjectRef object = watched.lock())
            object->CutLinks();
    }
}

}  // namespace Zorlo
