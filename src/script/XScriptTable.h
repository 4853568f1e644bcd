/// All scripts of the game, by name. LInterface holds the one table.
#pragma once

#include "engine/base/Delegate.h"
#include "framework/core/modules/XModule.h"
#include "script/events/LEventIdEnum.h"
#include "script/tree/ScriptFile.h"

namespace Zorlo {

class XScriptTable final : public XModule {
public:
    XScriptTable();

    /// Loads the script file in the place of what the table holds, and then calls `action`, if there is one.
    /// A missing or damaged file is logged and fails the start-up: the table stays, and there is no call.
    void InitJson(Action action);

    const ScriptFile::Scripts& scripts() const { return m_dicConfig; }
    /// Running scripts go on as they were.
    void SetScripts(ScriptFile::Scripts scripts) { m_dicConfig = std::move(scripts); }

    /// Null, with a line in the log, when there is none.
    std::shared_ptr<const CfgScript> GetCfgScript(std::string_view scriptName) const;
    /// The id of a tag. Throws std::out_of_range unless the script and the tag exist.
    int32_t GetScriptId(std::string_view scriptName, std::string_view tagName) const;
    /// NONE, with a line in the log, for an unknown name.
    LEventIdEnum GetEvtIdEnum(std::string_view evtName) const;

    /// Hands every script to the exporter, in a program that has one.
    void GenCode() const;

    /// Drops the scripts only if the next start-up will load them again.
    void OnLogout() override;
    bool KillInstance() override { return false; }

private:
    bool TryLoad(ByteArrayReadOnly& bytes);

    ScriptFile::Scripts m_dicConfig;
    XMap<std::string, LEventIdEnum> m_evtNameIds;
};

}  // namespace Zorlo
