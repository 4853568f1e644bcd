/// The pieces of the tutorial's queue: a batch of trigger rows that were started together, and the owner of
/// the script of the one that runs.
#pragma once

#include <memory>
#include <vector>

#include "config/Table.h"
#include "engine/base/Delegate.h"
#include "script/LScriptObject.h"

namespace Zorlo {

namespace Config {
class CfgTrigger;
}

class TriggerMgr;

using TriggerRow = Config::RowPtr<Config::CfgTrigger>;

struct TrgItem {
    TriggerRow m_cfgTrigger;

    void Destroy() { m_cfgTrigger.reset(); }
};

/// The rows in the order in which they were sorted; the queue starts them from the end.
struct TrgNode {
    std::vector<TrgItem> m_items;
    Action m_onResult;  ///< When the last item is done; may be empty.
    bool m_bRunning = false;
    /// Its running step was stopped from outside, and waits for its condition to be reported again.
    bool m_bStopped = false;
    /// How many triggers had finished when the queue last came to this node: they are out of the batch, even
    /// when only the end of its list has been cleared of them.
    size_t m_finishedAtRun = 0;

    void AddTodoList(const std::vector<TriggerRow>& rows) {
        for (const TriggerRow& row : rows)
            AddTodoList(row);
    }
    void AddTodoList(TriggerRow row) { m_items.push_back({std::move(row)}); }
    void Destroy() {
        for (TrgItem& item : m_items)
            item.Destroy();
        m_items.clear();
    }
};

/// The owner of one trigger's script. Its script's events go through the battle's hub.
class TrgObject final : public LScriptObject {
public:
    /// `manager` is null once the engine that made it is gone.
    TrgObject(GHolder& holder, TriggerRow row, std::shared_ptr<TriggerMgr*> manager);

    int32_t m_triggerId = 0;
    TriggerRow m_cfgTrigger;

    bool IsGuideTrigger() const override { return true; }
    void Destroy() override;
    /// Tells the engine that the script no longer runs. The step itself ends only with OnTriggerEnd.
    void OnScriptStopped(LScriptType scriptType, int32_t scriptKey) override;

private:
    std::shared_ptr<TriggerMgr*> m_manager;
};

}  // namespace Zorlo
