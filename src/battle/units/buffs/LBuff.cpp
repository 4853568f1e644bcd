/*
 * Carries a buff from its key through its script to its undoing. Init binds it to a row, a giver
 * and a carrier and sets it running; Start then launches the row's script on the carrier, and
 * Advance, OnBeHurt and OnApplySkill decide when it is over. A forced end goes through
 * StopBuffScript, which stops the script, lets the kind undo its effect and drops the row and both
 * units. A timeout only changes the state, and the same path follows with Release.
 */
#include "battle/units/buffs/LBuff.h"

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/keys/GlobalKeyGen.h"
#include "battle/units/objects/LFightObject.h"
#include "config/proto/Buffs.pb.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/ILScriptMgr.h"
#include "script/values/LRVRun.h"
#include "script/values/XDReferences.h"
#include "script/values/XDScalars.h"

namespace Zorlo {

bool LBuff::Init(LFightObject* trigger, Config::RowPtr<Config::CfgBattleBuff> cfgBuff, int32_t removeValue,
                 LFightObject* selfObj) {
    // The row has to be in place first, since Row and GetRemoveType throw without it.
    m_cfgBuff = std::move(cfgBuff);
    // Under a rule that counts hits, this substitute becomes the count as well.
    if (removeValue <= 0)
        removeValue = m_holder.AlongTimeMS();
    m_timeAxis = m_holder.GetTimeAxis(trigger);
    m_buffKey = m_holder.keyGen().GenObjectKey(LKeyGenType::GEN_KEY_TYPE_BUFF, m_timeAxis);
    if (m_buffKey == 0)
        return Refuse("failed to create buff key!");

    m_buffId = Row().buffid();
    m_trigger = Shared(trigger);
    m_selfObj = Shared(selfObj);
    m_initTimeoutMS = removeValue;
    m_addupLivedTimeMS = 0;
    m_timeOutMS = removeValue;
    if (GetRemoveType() == Config::RemoveBeHitCount || GetRemoveType() == Config::RemoveHitCount)
        m_removeNum = removeValue;
    m_buffScriptName = Row().scriptname();
    m_buffState = LBuffState::STATE_RUNNING;
    m_isStopped = false;
    return true;
}

// Init has already set the state to running, and a refusal here does not take that back.
bool LBuff::Start(const BuffArgs& initArgs) {
    if (m_buffScriptName.empty())
        return Refuse(fmt::format("failed to start buff,buffScriptId is null,m_buffId:{}", m_buffId));
    if (!m_selfObj)
        return Refuse(fmt::format("failed to start buff,selfObj is null,m_buffId:{}", m_buffId));

    // The buff and its time lead what it was given.
    ScriptPool& pool = m_holder.ScriptPool();
    BuffArgs args{BuffArgs::allocator_type(pool)};
    args.reserve(2 + initArgs.size());
    args.push_back(pool.Make<XDObject>(Shared(*this)));
    args.push_back(pool.Make<XDNumber>(m_initTimeoutMS));
    args.insert(args.end(), initArgs.begin(), initArgs.end());
    const ScriptStart start =
        Carrier()->StartScript(LScriptType::SCRIPT_TYPE_BUFF, m_timeAxis, m_buffScriptName, {}, LRVRun(args));
    // A script that failed in its first step still lets the buff join its group.
    if (start.key == 0)
        return Refuse("falied to Start SCRIPT_TYPE_BUFF,buffScriptId:" + m_buffScriptName);
    m_buffScriptKey = start.key;
    return true;
}

LBuffState LBuff::Advance(int32_t deltaTimeMS) {
    m_addupLivedTimeMS += deltaTimeMS;
    // An ended buff has let go of its row, so the state is checked before the rule is read.
    if (!IsRunning())
        return m_buffState;

    const Config::ECBuffRemove rule = GetRemoveType();
    // A NotRemove buff lasts as long as its giver lives; one without a giver is not ended here.
    if (rule == Config::NotRemove && m_trigger && m_trigger->IsDeath())
        ForceEnd();
    else if (rule == Config::RemoveTimeout && m_addupLivedTimeMS >= m_timeOutMS)
        m_buffState = LBuffState::STATE_TIMEOUT;
    return m_buffState;
}

// Call it only while the buff has its row. With `removebyhit` at 1 the first hit ends it, whatever
// the rule.
void LBuff::OnBeHurt() {
    if (Row().removebyhit() == 1 ||
        (GetRemoveType() == Config::RemoveBeHitCount && ++m_cntBeHit >= m_removeNum))
        ForceEnd();
}

// The rule is not checked here: m_removeNum is 0 unless the rule counts hits, and then the first
// call ends the buff. With a remove value of 3, the third call does.
void LBuff::OnApplySkill() {
    if (++m_cntHit >= m_removeNum)
        ForceEnd();
}

void LBuff::ForceEnd() {
    if (m_isStopped)
        return;
    m_buffState = LBuffState::STATE_FORCEEND;
    StopBuffScript();
}

void LBuff::Release() {
    // StopBuffScript's own pin is gone when it returns, but the state is still written below.
    const ObjectRef pinned = shared_from_this();
    ForceEnd();
    m_buffState = LBuffState::STATE_NONE;
}

// The tag may do anything, down to killing the carrier and so releasing this very buff.
void LBuff::StopBuffScript() {
    // Marked before the tag runs, so that a cleanup which ends the buff again returns here.
    if (std::exchange(m_isStopped, true))
        return;
    const ObjectRef pinned = shared_from_this();
    if (const int32_t scriptKey = m_buffScriptKey; scriptKey > 0) {
        m_holder.ScriptMgr().TryStartTaskTag(scriptKey, "cleanup", {});
        m_holder.ScriptMgr().StopScript(scriptKey);
        m_buffScriptKey = 0;
    }
    Destroy();
}

void LBuff::Destroy() {
    // A buff whose Init failed has no carrier, and nothing to undo. Undo comes before the row and
    // the units are dropped, as the kinds may need them.
    if (m_selfObj)
        Undo(*Carrier());
    m_cfgBuff.reset();
    CutLinks();
}

void LBuff::CutLinks() {
    m_trigger.reset();
    m_selfObj.reset();
}

Config::ECBuffAffect LBuff::GetBuffType() const { return Row().bufftype(); }
Config::ECBuffRemove LBuff::GetRemoveType() const { return Row().removerule(); }
int32_t LBuff::GetOverlapCnt() const { return Row().overlaprule().overlapnum(); }

std::string LBuff::ToString() const {
    return fmt::format("LBuff: initTime {} m_buffId: {}", m_initTimeoutMS, m_buffId);
}

// Deserialize reads the same three in this order. A kind may write a record of its own instead, as
// LBuffAttr does.
void LBuff::Serialize(ByteArray& bytes) const {
    bytes.Write(m_buffKey);
    bytes.Write(m_buffId);
    bytes.Write(m_timeOutMS);
}

void LBuff::Deserialize(ByteArrayReadOnly& bytes) {
    m_buffKey = bytes.ReadInt();
    m_buffId = bytes.ReadInt();
    m_timeOutMS = bytes.ReadInt();
}

void LBuff::WriteIds(ByteArray& bytes, std::span<const int32_t> ids) {
    bytes.Write(static_cast<int32_t>(ids.size()));
    for (const int32_t id : ids)
        bytes.Write(id);
}

// The count is not trusted beyond the bytes that are there.
std::vector<int32_t> LBuff::ReadIds(ByteArrayReadOnly& bytes) {
    std::vector<int32_t> ids;
    // A count of 5 with only two ids left gives two; a negative count gives none.
    for (int32_t left = bytes.ReadInt(); left > 0 && bytes.Remaining() > 0; --left)
        ids.push_back(bytes.ReadInt());
    return ids;
}

// Do not keep the reference across a call that can end the buff, since Destroy lets go of the row.
const Config::CfgBattleBuff& LBuff::Row() const {
    if (!m_cfgBuff)
        throw NullError("The buff has ended, or never began.");
    return *m_cfgBuff;
}

std::shared_ptr<LFightObject> LBuff::Carrier() const {
    if (!m_selfObj)
        throw NullError("The buff has no carrier.");
    return m_selfObj;
}

bool LBuff::Refuse(std::string_view reason) const {
    m_holder.Logger().LogError(reason);
    return false;
}

}  // namespace Zorlo
