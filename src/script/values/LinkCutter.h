/// Knows the objects of a battle that can come to hold each other, or themselves, and so keep themselves
/// alive. The battle's end makes them let go.
#pragma once

#include <vector>

#include "framework/core/pools/IHolderWidget.h"
#include "script/values/ScriptReferent.h"

namespace Zorlo {

class LinkCutter final : public IHolderWidget {
public:
    ~LinkCutter() override { DoEnd(); }

    void Watch(const ObjectRef& object);

    /// Scripts of the lazy axis may already be running, so their objects stay as they are.
    void DoBegin() override {}
    void DoEnd() override;

private:
    std::vector<std::weak_ptr<ScriptReferent>> m_objects;
};

}  // namespace Zorlo
