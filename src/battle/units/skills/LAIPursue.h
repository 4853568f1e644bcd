/// A unit's pursuit: it runs the script that chases a target, and paces the skills that the unit's AI uses.
/// It lives inside its owner.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "battle/flow/LBattleSide.h"

namespace Zorlo {

class LFightObject;
class LHolder;
class LSelector;

class LAIPursue {
public:
    // The two ways to name a skill.
    static constexpr int32_t SKILL_FIND_TYPE_INDEX = 1;
    static constexpr int32_t SKILL_FIND_TYPE_ID = 2;

    explicit LAIPursue(LHolder& holder) : m_holder(holder) {}

    void Init(LFightObject& owner);
    /// The owner has died.
    void Reset();
    /// Also serves to cut its links.
    void Destroy();

    // The chase.

    /// True if it starts the script. One that is running already just gets the new target.
    bool StartPursue(LSelector* target);
    bool ChangePursueTarget(LSelector* target) { return StartPursue(target); }
    void SetPursueTarget(LSelector* target);
    /// The selection's first unit, or null.
    std::shared_ptr<LFightObject> GetPursueTarget() const;
    void OnPursueEnd();
    bool IsPusuing() const { return m_aiPursueScriptKey > 0; }
    int32_t GetPursueScriptKey() const { return m_aiPursueScriptKey; }
    /// Nothing pauses a pursuit.
    bool isPause() const { return false; }

    // The skills.

    /// 0 while none is due. Uses up the turn of the skill that it answers, unless that is the big one.
    int32_t GetNextPursueSkillId();
    bool CheckBigSkillLock() const;
    /// The last skill that the pursuit's script has cast.
    int32_t curUseSkillId() const { return m_curUseSkillId; }
    void SetCurUseSkillId(int32_t skillId) { m_curUseSkillId = skillId; }
    /// The next skill is picked when it is asked for, so there is nothing to reset.
    void ResetNextSkill() {}

    // The pace.

    void OnRun(bool bAIRuning, int32_t deltaTimeMS);
    void SetCurTime();
    /// A turn that passes while the AI is stopped is lost.
    void CanMoveNextSkillTime();
    /// Up to whole logic frames.
    static int32_t RoundFrameTime(int32_t timeMS);

private:
    LFightObject& Owner() const;
    int32_t BigSkillId() const;
    std::optional<int32_t> ChooseBigSkill();
    void SendSkillInput(int32_t skillId) const;
    int32_t TakeTurn();

    LHolder& m_holder;
    LFightObject* m_ownerObject = nullptr;  ///< Null once destroyed.
    LBattleSide m_battleSide = LBattleSide::None;
    std::string m_pursueScriptName;  ///< Only heroes have one.
    std::shared_ptr<LSelector> m_attackTarget;
    int32_t m_aiPursueScriptKey = 0;
    int32_t m_curUseSkillId = 0;
    int32_t m_addupLivedTimeMS = 0;
    int32_t m_nextSkillTime = 0;  ///< In lived time; 0 for none.
};

}  // namespace Zorlo
