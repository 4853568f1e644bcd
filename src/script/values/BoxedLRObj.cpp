#include "script/values/BoxedLRObj.h"

#include <vector>

namespace Zorlo {

namespace {

/// Points into the outermost ~BoxedLRObj on this thread's stack, while there is one.
thread_local std::vector<ObjectRef>* t_orphans = nullptr;

}  // namespace

// A script can nest tables to any depth, so they are freed in a loop: recursion would overflow the stack.
BoxedLRObj::~BoxedLRObj() {
    if (m_value.obj.use_count() != 1)
        return;
    if (t_orphans) {
        t_orphans->push_back(std::move(m_value.obj));
        return;
    }
    std::vector<ObjectRef> orphans;
    t_orphans = &orphans;
    m_value.obj = nullptr;
    while (!orphans.empty()) {
        const ObjectRef next = std::move(orphans.back());
        orphans.pop_back();
    }
    t_orphans = nullptr;
}

std::string BoxedLRObj::ToString() const {
    return As<XTableBase>(m_value.obj.get()) ? EnumName(XDataType::XDTable) : m_value.ToString();
}

}  // namespace Zorlo
