/*
 * Keeps the loaded scripts and answers lookups by name, beside a separate map of event names that
 * is filled once from the enumeration. Loading goes from InitJson through LoadJsonScript to
 * TryLoad, which swaps in the new scripts only when the whole file has been read.
 */
#include "script/XScriptTable.h"

#include <fmt/core.h>

#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"
#include "script/LoadJsonScript.h"
#include "script/tree/ScriptExport.h"

namespace Zorlo {

XScriptTable::XScriptTable() {
    for (const EnumMember& member : EnumMembers<LEventIdEnum>())
        m_evtNameIds.Add(std::string(member.name), static_cast<LEventIdEnum>(member.value));
}

void XScriptTable::InitJson(Action action) {
    // The handler holds a bare `this`, so the table must outlive a load that is still under way.
    LoadJsonScript(std::string(ScriptFile::kName), [this, action](ByteArrayReadOnly& bytes) {
        if (TryLoad(bytes) && action)
            action();
    });
}

bool XScriptTable::TryLoad(ByteArrayReadOnly& bytes) {
    try {
        // Read throws before SetScripts is entered, which is why a damaged file leaves the old
        // scripts in place. Exceptions other than ScriptFileError pass through to the loader.
        SetScripts(ScriptFile::Read(bytes));
        return true;
    } catch (const ScriptFileError& error) {
        XLog::LogError(fmt::format("Load {} Error: {}", ScriptFile::kName, error.what()));
        XInterface::GameEngine().DidFailToStart();
        return false;
    }
}

std::shared_ptr<const CfgScript> XScriptTable::GetCfgScript(std::string_view scriptName) const {
    // An empty name is refused even if the map has such a key. The caller gets a share in the
    // script, which therefore outlives a later SetScripts or logout.
    if (const auto* script = m_dicConfig.Find(scriptName); script && !scriptName.empty())
        return *script;
    XLog::LogError(fmt::format("XScriptTable:GetCfgScript failed, scriptName is not in config, scriptName:{}",
                               scriptName));
    return nullptr;
}

int32_t XScriptTable::GetScriptId(std::string_view scriptName, std::string_view tagName) const {
    return m_dicConfig[scriptName]->tags()[tagName]->m_tagId;
}

LEventIdEnum XScriptTable::GetEvtIdEnum(std::string_view evtName) const {
    if (const LEventIdEnum* id = m_evtNameIds.Find(evtName))
        return *id;
    XLog::LogError(fmt::format("event name not exist {}", evtName));
    return LEventIdEnum::NONE;
}

void XScriptTable::OnLogout() {
    if (XInterface::loginHistory() == 0)
        m_dicConfig.Clear();
}

void XScriptTable::GenCode() const {
    if (!ScriptExporter().generAll) {
        XLog::LogError("This program has no script exporter.");
        return;
    }
    ScriptExporter().generAll(m_dicConfig);
}

}  // namespace Zorlo
