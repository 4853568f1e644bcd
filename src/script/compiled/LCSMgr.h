/// The manager of compiled scripts: it finds each script's class in LCSRegistry, and remembers what it found,
/// or that it found none, for each script name.
#pragma once

#include "framework/core/containers/XMap.h"
#include "script/compiled/LCSRegistry.h"
#include "script/runtime/LScriptMgrBase.h"

namespace Zorlo {

class LCSMgr final : public LScriptMgrBase {
public:
    explicit LCSMgr(LHolder& holder) : LScriptMgrBase(holder, "LCSMgr") {}

    LScriptRunningType scriptRunning() const override { return LScriptRunningType::Compile; }

private:
    /// Null, with "LCSMgr.StartScript script is null: ..." in the log, when there is no class or it fails.
    std::shared_ptr<ILScript> CreateScript(std::string_view scriptName, TimeAxis timeAxis) override;
    /// Looks the class up only on the name's first use.
    const LCSRegistry::Factory* FindClass(std::string_view scriptName);

    /// Empty for a name whose class does not exist.
    XMap<std::string, LCSRegistry::Factory> m_dicNameTypes;
};

}  // namespace Zorlo
