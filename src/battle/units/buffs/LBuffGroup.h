/// All buffs of one id on one unit. It decides whether another may join, runs them, and keeps what shows
/// them in step.
///
/// A buff acts from the moment it is added, but is a member only from the end of the group's next run. Until
/// then it is not counted for stacking, has no part in the digest, and is not undone when the group is
/// cleared.
#pragma once

#include "battle/units/buffs/LBuff.h"
#include "battle/units/buffs/MemberLoop.h"
#include "framework/core/containers/XSafeLoop.h"

namespace Zorlo {

class LEffectObject;
namespace Config {
enum ECAttachId : int;
}

class LBuffGroup final : public ScriptReferent, public IXSafeLoopItem<int32_t>, public IBattleSerialization {
public:
    LBuffGroup(LHolder& holder, LFightObject& owner);
    void Init(int32_t buffId, Config::RowPtr<Config::CfgBattleBuff> cfgBuff);

    int32_t key() const override { return m_buffId; }
    int32_t GetBuffId() const { return m_buffId; }
    const Config::CfgBattleBuff& GetCfgBattleBuff() const;
    bool IsDebuff() const;
    bool CanbeClean() const;

    /// True when the new buff has joined. `buff` is set either way, unless the row's kind is unknown; one
    /// that was bound and then refused, by stacking or for want of its effect, is marked so
    /// (LBuff::IsRefused).
    bool AddBuffFromWho(LFightObject* srcObj, int32_t removeValue, LFightObject* selfObj,
                        const BuffArgs& scriptInitArgs, std::shared_ptr<LBuff>& buff);
    /// By the row's rule of stacking; a row without one lets in a single buff.
    bool CanAddBuff(const LBuff& buff) const;
    void AddBuff(LBuff& buff);

    /// False once it has no members.
    bool OnRun(int32_t deltaTimeMS) override;
    bool IsPauseLoop() const override { return false; }
    void OnBeHurt();
    void OnApplySkill();
    /// Ends every member.
    void Release() override;
    void CutLinks() override;

    // What shows the buffs: LBuffGroupEffect.cpp.

    void RefreshBuffEffect();
    /// Null, with a line in the log, when it cannot be made.
    std::shared_ptr<LEffectObject> CreateEffectObject(int32_t effectId, Config::ECAttachId attachIndex,
                                                      int32_t timeoutMS);

    void Serialize(ByteArray& bytes) const override;
    /// Throws when the buff id has no row of a known kind: the records' layout is then unknown.
    void Deserialize(ByteArrayReadOnly& bytes) override;

private:
    using Buffs = std::vector<std::shared_ptr<LBuff>>;

    Buffs Members() const { return m_buffList.GetValues().value_or(Buffs()); }
    std::shared_ptr<LBuff> MakeBuff() const;
    bool TakeEffect(LBuff& buff, const BuffArgs& args);
    template <class Record>
    const Record* RecordIn(const BuffArgs& args) const;
    void TellRunning(void (LBuff::*notice)());

    LFightObject& Owner() const;
    int32_t PickEffectId() const;
    void ShowEffect(int32_t remainingMS);
    void HideEffect();
    void ShowTint(bool bRemove);

    LHolder& m_holder;
    MemberLoop<LBuff> m_buffList;
    std::shared_ptr<LFightObject> m_owner;
    Config::RowPtr<Config::CfgBattleBuff> m_cfgBuff;
    int32_t m_buffId = 0;
    std::shared_ptr<LEffectObject> m_effectObj;
};

}  // namespace Zorlo
