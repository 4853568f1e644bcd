/*
 * Builds buffs of the kind that the group's row names, lets them act, and keeps them in the list
 * that OnRun drives. A new buff goes through its own Init, the stacking test and the start of its
 * effect before it is registered, and what shows the group is refreshed last. The group's Init
 * must have supplied the row by then, because making or testing a buff without it throws
 * NullError. Loading goes a shorter way: each member is made from the row's kind, reads its own
 * record and is registered, without TakeEffect.
 */
#include "battle/units/buffs/LBuffGroup.h"

#include "battle/flow/holders/LHolder.h"
#include "battle/units/buffs/LBuffAttr.h"
#include "battle/units/buffs/LBuffImmunity.h"
#include "battle/units/buffs/LBuffShield.h"
#include "battle/units/buffs/LBuffSubState.h"
#include "battle/units/objects/LFightObject.h"
#include "config/Decimals.h"
#include "config/PBData.h"
#include "config/proto/Buffs.pb.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/values/ConfigRecord.h"

namespace Zorlo {

using namespace Config;

namespace {

// Places in BuffArgs.
constexpr size_t kLevelArg = 1;
// CreateBuffInitArgsBySkillId lays the arguments out as skill id, level, then records, so the
// first record stands at index 2.
constexpr size_t kFirstRecordArg = 2;

// A null entry counts as level 0, but a list too short to have the entry makes at() throw
// std::out_of_range.
int32_t LevelIn(const BuffArgs& args) { return args.at(kLevelArg) ? args[kLevelArg]->GetInt() : 0; }

}  // namespace

// The group shares ownership of its unit, and CutLinks is what gives that share up.
LBuffGroup::LBuffGroup(LHolder& holder, LFightObject& owner)
    : m_holder(holder), m_buffList(holder.Root(), holder.ScriptPool()), m_owner(Shared(owner)) {}

void LBuffGroup::Init(int32_t buffId, RowPtr<CfgBattleBuff> cfgBuff) {
    m_buffId = buffId;
    m_cfgBuff = std::move(cfgBuff);
}

const CfgBattleBuff& LBuffGroup::GetCfgBattleBuff() const {
    if (!m_cfgBuff)
        throw NullError("The buff group has no row.");
    return *m_cfgBuff;
}

bool LBuffGroup::IsDebuff() const { return GetCfgBattleBuff().bekind() == 0; }
bool LBuffGroup::CanbeClean() const { return GetCfgBattleBuff().delbyclean() == 1; }

// The key is drawn before the test of stacking, so a buff that is refused still uses one up.
bool LBuffGroup::AddBuffFromWho(LFightObject* srcObj, int32_t removeValue, LFightObject* selfObj,
                                const BuffArgs& scriptInitArgs, std::shared_ptr<LBuff>& buff) {
    // Keeps the group alive until the call returns, since starting a buff can run a script that
    // drops other references to it.
    const ObjectRef pinned = shared_from_this();
    buff = MakeBuff();
    if (!buff) {
        m_holder.Logger().LogError("Buff AffectType is Error !");
        return false;
    }
    // A buff that fails here is still handed back through `buff`, but without the refused mark, as
    // it was never bound.
    if (!buff->Init(srcObj, m_cfgBuff, removeValue, selfObj)) {
        m_holder.Logger().LogError(fmt::format("buff:Init failed.BuffId:{}", m_buffId));
        return false;
    }
    // Stacking is tested first, so a buff that may not join never gets to change the unit. Both
    // refusals leave the members that are already there untouched.
    if (!CanAddBuff(*buff) || !TakeEffect(*buff, scriptInitArgs)) {
        buff->SetRefused();
        return false;
    }
    AddBuff(*buff);
    RefreshBuffEffect();
    return true;
}

// The class made here must agree with the casts in TakeEffect, which switches on the same
// bufftype. Deserialize relies on it too, to know how a record is laid out.
std::shared_ptr<LBuff> LBuffGroup::MakeBuff() const {
    switch (GetCfgBattleBuff().bufftype()) {
        case AffScript: return m_holder.Make<LBuffScript>(m_holder);
        case AffSubState: return m_holder.Make<LBuffSubState>(m_holder);
        case AffAttr: return m_holder.Make<LBuffAttr>(m_holder);
        case AffShield: return m_holder.Make<LBuffShield>(m_holder);
        case AffImmunity: return m_holder.Make<LBuffImmunity>(m_holder);
        default: return nullptr;
    }
}

/// Null, with a line in the log, when the skill has given none.
template <class Record>
const Record* LBuffGroup::RecordIn(const BuffArgs& args) const {
    // A skill without a matching record leaves only id and level, a size of 2, so the size is
    // tested before the index. When several records match, this reads the first.
    const bool hasArg = args.size() > kFirstRecordArg && args[kFirstRecordArg];
    const Record* record = hasArg ? UnboxRecord<Record>(args[kFirstRecordArg]->GetObject().get()) : nullptr;
    if (!record)
        m_holder.Logger().LogError(
            fmt::format("Buff {} is refused: it has no {}.", m_buffId, Record::descriptor()->name()));
    return record;
}

// A shield without a row joins all the same, and idles until its time is up.
bool LBuffGroup::TakeEffect(LBuff& buff, const BuffArgs& args) {
    // The static_casts hold only because MakeBuff chose the class from this same bufftype. A new
    // kind needs its case in both switches.
    switch (m_cfgBuff->bufftype()) {
        case AffSubState: {
            const auto* record = RecordIn<CfgSubStateBuff>(args);
            return record && static_cast<LBuffSubState&>(buff).SetData(
                                 m_cfgBuff->affectstate(), LevelIn(args), PBData::Value(record->buffattr()),
                                 PBData::Value(record->bufflevelup()));
        }
        case AffAttr: {
            const auto* record = RecordIn<CfgAttrBuff>(args);
            return record && static_cast<LBuffAttr&>(buff).SetData(
                                 LevelIn(args), record->attrsubid(), record->changetype(),
                                 ToFix64(record->value()), ToFix64(record->valuelvup()));
        }
        case AffShield: {
            const auto* record = RecordIn<CfgShieldBuff>(args);
            if (record)
                static_cast<LBuffShield&>(buff).SetData(LevelIn(args), PBData::Value(record->value()),
                                                        PBData::Value(record->valuelvup()));
            return record != nullptr;
        }
        case AffImmunity: return static_cast<LBuffImmunity&>(buff).SetData();
        default:
            // A buff without a script name has nothing to start and counts as a success.
            if (buff.GetBuffScriptName().empty() || buff.Start(args))
                return true;
            m_holder.Logger().LogError(fmt::format("buff:Start failed.BuffId:{}", m_buffId));
            return false;
    }
}

// With Overlay and an overlapnum of 3, counts of 0, 1 and 2 let the buff in and a count of 3
// refuses it. Replace falls to the default, as AddBuff makes the room.
bool LBuffGroup::CanAddBuff(const LBuff&) const {
    const CfgBuffOverlapData& rule = GetCfgBattleBuff().overlaprule();
    switch (rule.overlaptype()) {
        case Pass: return m_buffList.Count() == 0;
        case Overlay: return m_buffList.Count() < rule.overlapnum();
        default: return true;
    }
}

void LBuffGroup::AddBuff(LBuff& buff) {
    // Under Replace the old members end only now, after the new buff has taken effect, so a
    // newcomer that fails to start does not cost the unit the old ones.
    if (GetCfgBattleBuff().overlaprule().overlaptype() == Replace && m_buffList.Count() > 0)
        m_buffList.Clear();
    m_buffList.RegisterItem(Shared(buff));
}

bool LBuffGroup::OnRun(int32_t deltaTimeMS) {
    if (m_buffList.DoLoopOnRun(deltaTimeMS))
        RefreshBuffEffect();
    return m_buffList.Count() > 0;
}

void LBuffGroup::OnBeHurt() {
    const CfgBattleBuff& row = GetCfgBattleBuff();
    if (row.removerule() == RemoveBeHitCount || row.removebyhit() != 0)
        TellRunning(&LBuff::OnBeHurt);
}

void LBuffGroup::OnApplySkill() {
    if (GetCfgBattleBuff().removerule() == RemoveHitCount)
        TellRunning(&LBuff::OnApplySkill);
}

// The walk goes over a copy because a notice may end buffs and so change the list. IsRunning is
// asked at each step, which skips a buff that an earlier notice has ended. Unlike
// shared_from_this, the lock gives null instead of throwing when no shared pointer owns the group.
void LBuffGroup::TellRunning(void (LBuff::*notice)()) {
    const ObjectRef pinned = weak_from_this().lock();
    m_buffList.WalkCopy([notice](LBuff& buff) {
        if (buff.IsRunning())
            (buff.*notice)();
    });
}

void LBuffGroup::Release() {
    const ObjectRef pinned = shared_from_this();
    // The members go first, so that the refresh no longer finds their time and can take the effect
    // and the tint down.
    m_buffList.Clear();
    RefreshBuffEffect();
}

// Nothing is refreshed or sent here. Once the owner is dropped, Owner() throws NullError.
void LBuffGroup::CutLinks() {
    m_buffList.Destroy();
    m_effectObj.reset();
    m_owner.reset();
}

void LBuffGroup::Serialize(ByteArray& bytes) const {
    bytes.Write(m_buffId);
    bytes.Write(m_buffList.Count());
    for (const std::shared_ptr<LBuff>& buff : Members())
        buff->Serialize(bytes);
}

// The count is not trusted beyond the bytes that are there.
void LBuffGroup::Deserialize(ByteArrayReadOnly& bytes) {
    const int32_t buffId = bytes.ReadInt();
    // The row has to be in place before the loop, since MakeBuff reads the kind from it.
    Init(buffId, PBData::BattleBuffDic()[buffId]);
    for (int32_t left = bytes.ReadInt(); left > 0 && bytes.Remaining() > 0; --left) {
        const std::shared_ptr<LBuff> buff = MakeBuff();
        if (!buff)
            throw std::out_of_range(fmt::format("Buff {} is of an unknown kind.", buffId));
        buff->Deserialize(bytes);
        m_buffList.RegisterItem(buff);
    }
}

}  // namespace Zorlo
