/*
 * Ties an object to the scripts that run on its behalf. Starting goes through the script manager,
 * and the keys of scripts still running are kept here by type; stopping takes the keys out and
 * hands them back to the manager. Stopping may start or stop further scripts, or drop the last
 * reference to the object, so the stop methods pin it and loop over detached lists.
 */
#include "script/LScriptObject.h"

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/solo/SoloMgr.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/ILScriptMgr.h"
#include "script/values/XTable.h"

namespace Zorlo {

LScriptObject::LScriptObject(GHolder& holder) : LScriptObject(holder, TypeLists::allocator_type()) {}

LScriptObject::LScriptObject(LHolder& holder)
    : LScriptObject(holder, TypeLists::allocator_type(holder.ScriptPool())) {}

LScriptObject::LScriptObject(GHolder& holder, TypeLists::allocator_type allocator)
    : m_gHolder(holder),
      m_scriptTypeList(std::move(allocator)),
      m_soloVersion(holder.Root().SoloMgr().version()) {}

void LScriptObject::DoBegin() {
    m_scriptTypeList.Clear();
    ClearDestroyed();
}

void LScriptObject::Destroy() {
    // Its scripts may be all that keeps it alive.
    const ObjectRef pinned = weak_from_this().lock();
    StopAllScript();
    XEventDispatcher::Destroy();
}

ScriptStart LScriptObject::StartScript(LScriptType type, TimeAxis timeAxis, std::string_view scriptName,
                                       Action endCallback, LRVSpan initArgs, int32_t timeoutMS) {
    using enum LScriptExecRc;
    const std::shared_ptr<LScriptObject> self = Shared(*this);
    // The manager writes this only once the script is prepared. An earlier failure leaves FINISH
    // with key 0, which passes the check below unlogged and is answered as not started by the last
    // return.
    LScriptExecRc rc = EXECUTE_RESULT_FINISH;
    const int32_t key = m_gHolder.ScriptMgrShadow().StartScript(
        self, type, timeAxis, scriptName, std::move(endCallback), initArgs, timeoutMS, rc);
    if (rc != EXECUTE_RESULT_FINISH && rc != EXECUTE_RESULT_RUN) {
        m_gHolder.Logger().LogError(
            fmt::format("failed to StartScript {},{}", scriptName, m_gHolder.Root().HolderKey()));
        return {ScriptStart::kFailed, false};
    }

    // A script that ended at once still has a key, but there is nothing left to stop, so it is not
    // recorded.
    if (rc == EXECUTE_RESULT_RUN && key != 0) {
        // The older scripts of the type stop only after the new one has started, and before its
        // key is listed, or the new script would be stopped with them.
        if (!IsMultiInstanceScirptType(type))
            StopScriptByType(type);
        Keys* keys = m_scriptTypeList.Find(type);
        if (!keys)
            keys = &m_scriptTypeList.Add(type, Keys(m_scriptTypeList.get_allocator()));
        keys->push_back(key);
    }
    return {key, key != 0};
}

void LScriptObject::StopScriptByType(LScriptType type) {
    const ObjectRef pinned = weak_from_this().lock();
    Keys* const keys = m_scriptTypeList.Find(type);
    if (!keys)
        return;
    // Emptying the list first keeps the loop valid while scripts start or stop others; a key added
    // meanwhile stays listed and is not stopped here.
    for (const int32_t key : std::exchange(*keys, Keys(keys->get_allocator())))
        m_gHolder.ScriptMgrShadow().StopScript(key);
}

void LScriptObject::StopAllScript() {
    const ObjectRef pinned = weak_from_this().lock();
    // The types that are there now, though their scripts may start and stop others.
    std::vector<LScriptType, ScriptPool::Allocator<LScriptType>> types(m_scriptTypeList.get_allocator());
    types.reserve(static_cast<size_t>(m_scriptTypeList.Count()));
    for (const auto& [type, keys] : m_scriptTypeList)
        types.push_back(type);
    for (const LScriptType type : types)
        StopScriptByType(type);

    // The order of the types starts afresh, with whatever was started after its type's turn.
    for (auto& [type, keys] : TypeLists(std::move(m_scriptTypeList))) {
        // Types left without keys are dropped.
        if (!keys.empty())
            m_scriptTypeList.Add(type, std::move(keys));
    }
}

// Scripts of these types may run side by side on one object.
bool LScriptObject::IsMultiInstanceScirptType(LScriptType type) {
    using enum LScriptType;
    return type == SCRIPT_TYPE_NONE || type == SCRIPT_TYPE_SKILL_HURT || type == SCRIPT_TYPE_BUFF ||
           type == SCRIPT_TYPE_SKILL_DEATH;
}

ObjectRef LScriptObject::ToType(const TargetType& type) {
    return LStmtUtils::ConvertToType(shared_from_this(), type);
}

XTableEnumerator LScriptObject::GetEnumerator() {
    return std::make_shared<XTable<LScriptObject>>(Shared(*this))->GetEnumerator();
}

double LScriptObject::GetDoubleValue() const {
    throw CastError("InvalidCast_CannotCast LScriptObject ToValueType");
}

}  // namespace Zorlo
