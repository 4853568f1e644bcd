/*
 * Creates compiled scripts by name: FindClass resolves the name to a factory, through its own
 * cache and then LCSRegistry, and CreateScript calls that factory. Failures are logged and come
 * back as null, so no std::exception leaves CreateScript.
 */
#include "script/compiled/LCSMgr.h"

#include <fmt/core.h>

#include "battle/flow/holders/LHolder.h"
#include "engine/platform/Log.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/compiled/LCSBase.h"

namespace Zorlo {

// A miss is stored as an empty factory, so a class registered after the first lookup of its name
// stays unknown to this manager.
const LCSRegistry::Factory* LCSMgr::FindClass(std::string_view scriptName) {
    if (!m_dicNameTypes.ContainsKey(scriptName))
        m_dicNameTypes.Set(std::string(scriptName), LCSRegistry::Find(LCSRegistry::ClassNameOf(scriptName)));
    const LCSRegistry::Factory* factory = m_dicNameTypes.Find(scriptName);
    return *factory ? factory : nullptr;
}

std::shared_ptr<ILScript> LCSMgr::CreateScript(std::string_view scriptName, TimeAxis timeAxis) {
    std::shared_ptr<LCSBase> script;
    try {
        const LCSRegistry::Factory* factory = FindClass(scriptName);
        if (!factory)
            throw NullError("There is no class " + LCSRegistry::ClassNameOf(scriptName) + ".");
        script = (*factory)(m_holder, timeAxis);
    } catch (const std::exception& error) {
        m_holder.Logger().LogError(fmt::format("LCSMgr.StartScript script is null: {},{},{}", scriptName,
                                               error.what(), Engine::Log::CallStack()));
        return nullptr;
    }
    // Here the factory itself answered null without throwing, so there is no reason to log.
    if (!script)
        m_holder.Logger().LogError(fmt::format("LCSMgr.StartScript script is null: {}", scriptName));
    return script;
}

}  // namespace Zorlo
