/// An effect that lies on a unit for a while. All buffs of one id on one unit live in one LBuffGroup, which
/// makes and runs them; the kinds say what a buff does to its carrier, and how that is undone.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "battle/flow/IBattleSerialization.h"
#include "battle/units/buffs/BuffArgs.h"
#include "battle/units/targets/TargetSelection.h"
#include "config/Rows.h"
#include "config/Table.h"
#include "engine/base/Enum.h"
#include "framework/core/containers/IXSafeLoopItem.h"
#include "framework/core/events/TimeAxis.h"
#include "script/values/IXData.h"

namespace Zorlo {

class LFightObject;
class LHolder;
namespace Config {
class CfgBuffTriggerRule;
enum ECBuffAffect : int;
enum ECBuffRemove : int;
enum ECBuffTriggerType : int;
}  // namespace Config

/// A buff that its group refused is left STATE_INITED: bound to its carrier, it never runs nor ends.
ZORLO_ENUM(LBuffState, STATE_NONE, STATE_INITED, STATE_RUNNING, STATE_TIMEOUT, STATE_FORCEEND);

class LBuff : public ScriptReferent, public IXSafeLoopItem<int32_t>, public IBattleSerialization {
public:
    explicit LBuff(LHolder& holder) : m_holder(holder) {}

    // A skill's buffs: LBuffRules.cpp.

    /// Gives the buffs whose rules name this occasion. An enemy above the skill's level may resist.
    static void ApplySkillBuffByTargetRule(LHolder& holder, LFightObject& srcHero, LFightObject* targetHero,
                                           Config::ECBuffTriggerType triggerType, int32_t skillId,
                                           int32_t skillLevel);
    /// In the battle's pool.
    static LScriptHldBattle::FoundUnits GetBuffTargetObjsByRule(LHolder& holder, LFightObject& srcObj,
                                                                LFightObject* targetObj,
                                                                const Config::CfgBuffTriggerRule& rule);
    /// Whether a skill's buff lands on the target. An enemy above the skill's level may resist, and then
    /// shows that it has; only such an enemy costs the battle a draw.
    static bool TakesHold(LHolder& holder, const Config::CfgBattleBuff& buff, const LFightObject& source,
                          LFightObject& target, int32_t skillLevel);
    /// What is missing from the skill's row is logged, and left out.
    static BuffArgs CreateBuffInitArgsBySkillId(LHolder& holder, int32_t skillId, int32_t skillLevel,
                                                int32_t buffId, int32_t& removeNum);

    // Life.

    /// `removeValue` is milliseconds or a count of hits, as the row's rule has it; 0 or less never runs out.
    bool Init(LFightObject* trigger, Config::RowPtr<Config::CfgBattleBuff> cfgBuff, int32_t removeValue,
              LFightObject* selfObj);
    /// Starts the row's script on the carrier. It gets the buff and the remove value ahead of `initArgs`.
    bool Start(const BuffArgs& initArgs);

    /// False once the buff has ended.
    bool OnRun(int32_t deltaTimes) final { return Advance(deltaTimes) == LBuffState::STATE_RUNNING; }
    bool IsPauseLoop() const final { return false; }
    void OnBeHurt();
    void OnApplySkill();

    /// Undoes it at once; it leaves its group in that one's next run.
    void ForceEnd();
    void Release() final;
    /// Runs the script's "cleanup" tag, stops the script and undoes the effect. Only the first call counts.
    void StopBuffScript();
    void Cleanup() { m_buffState = LBuffState::STATE_NONE; }
    /// Its group has not let it join. It is still handed to whoever added it, but must not change the
    /// carrier, since nothing would take the change back.
    void SetRefused() { m_buffState = LBuffState::STATE_INITED; }
    void CutLinks() final;

    // Facts. Those of the row throw NullError once the buff has ended.

    int32_t key() const final { return m_buffKey; }
    int32_t GetBuffKey() const { return m_buffKey; }
    int32_t GetBuffId() const { return m_buffId; }
    /// The state, attribute or shield that it is about.
    virtual int32_t GetId() const { return 0; }
    bool IsRunning() const { return m_buffState == LBuffState::STATE_RUNNING; }
    bool IsRefused() const { return m_buffState == LBuffState::STATE_INITED; }
    /// Who gave it; may be null.
    const std::shared_ptr<LFightObject>& GetTrigger() const { return m_trigger; }
    const std::string& GetBuffScriptName() const { return m_buffScriptName; }
    Config::ECBuffAffect GetBuffType() const;
    Config::ECBuffRemove GetRemoveType() const;
    int32_t GetOverlapCnt() const;

    int32_t GetaddupLivedTimeMS() const { return m_addupLivedTimeMS; }
    /// In lived time. It equals the remove value under every rule, those that count hits included.
    int32_t GetEndTimeMS() const { return m_timeOutMS; }
    void UpdateEndTime(int32_t endTimeMS) { m_timeOutMS = endTimeMS; }
    int32_t GetRemainingTime() const { return m_timeOutMS - m_addupLivedTimeMS; }

    std::string ToString() const override;

    /// A buff that was read holds the fields of its record, and does not run.
    void Serialize(ByteArray& bytes) const override;
    void Deserialize(ByteArrayReadOnly& bytes) override;

protected:
    virtual LBuffState Advance(int32_t deltaTimeMS);
    /// Takes back what the kind has done to the carrier.
    virtual void Undo(LFightObject& /*carrier*/) {}

    const Config::CfgBattleBuff& Row() const;
    /// A share, since changing the carrier can end the buff.
    std::shared_ptr<LFightObject> Carrier() const;

    static void WriteIds(ByteArray& bytes, std::span<const int32_t> ids);
    static std::vector<int32_t> ReadIds(ByteArrayReadOnly& bytes);

    LHolder& m_holder;

private:
    void Destroy();
    bool Refuse(std::string_view reason) const;

    TimeAxis m_timeAxis = TimeAxis::StrictAxis;
    int32_t m_buffKey = 0;
    int32_t m_buffId = 0;
    int32_t m_initTimeoutMS = 0;
    int32_t m_addupLivedTimeMS = 0;
    int32_t m_timeOutMS = 0;
    std::shared_ptr<LFightObject> m_trigger;
    std::shared_ptr<LFightObject> m_selfObj;
    std::string m_buffScriptName;
    int32_t m_buffScriptKey = 0;
    Config::RowPtr<Config::CfgBattleBuff> m_cfgBuff;
    int32_t m_cntBeHit = 0;
    int32_t m_cntHit = 0;
    int32_t m_removeNum = 0;
    LBuffState m_buffState = LBuffState::STATE_NONE;
    bool m_isStopped = false;
};

/// A buff that is nothing but its script.
class LBuffScript final : public LBuff {
public:
    using LBuff::LBuff;
};

}  // namespace Zorlo
