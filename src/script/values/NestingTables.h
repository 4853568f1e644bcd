/// The tables that a battle's scripts have added other tables to. Only those can come to hold themselves and
/// so keep themselves alive; the battle's end empties them.
#pragma once

#include <vector>

#include "framework/core/pools/IHolderWidget.h"
#include "script/values/XTableBase.h"

namespace Zorlo {

class NestingTables final : public IHolderWidget {
public:
    ~NestingTables() override { DoEnd(); }

    void Watch(const std::shared_ptr<XTableBase>& table);

    /// Scripts of the lazy axis may already be running, so their tables stay.
    void DoBegin() override {}
    void DoEnd() override;

private:
    std::vector<std::weak_ptr<XTableBase>> m_tables;
};

}  // namespace Zorlo
