/// The manager of interpreted scripts.
#pragma once

#include "script/runtime/LScriptMgrBase.h"

namespace Zorlo {

class LScriptMgr final : public LScriptMgrBase {
public:
    explicit LScriptMgr(LHolder& holder) : LScriptMgrBase(holder, "LScriptMgr") {}

    LScriptRunningType scriptRunning() const override { return LScriptRunningType::Interpreted; }
    /// Also empties the thread's value pool, unless some call on this thread is still using it.
    void DoEnd() override;

private:
    std::shared_ptr<ILScript> CreateScript(std::string_view scriptName, TimeAxis timeAxis) override;
};

}  // namespace Zorlo
