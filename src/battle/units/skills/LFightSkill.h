/// A skill that a unit knows, with its running casts. There can be several: one that is past its wind-up goes
/// on while the next begins. A bullet shares its shooter's skills. Make one with LHolder::Make.
#pragma once

#include <optional>
#include <string_view>

#include "battle/units/skills/LFightSkillAttr.h"
#include "battle/units/skills/LFightSkillPhase.h"
#include "battle/units/skills/LSkillIndex.h"
#include "config/Table.h"
#include "script/values/ScriptReferent.h"

namespace Zorlo {

class LFightObject;
class LFightSkillItem;
class LHolder;
namespace Config {
enum ECSkillType : int;
}

class LFightSkill final : public ScriptReferent {
public:
    /// GetSkillPhaseTime's answer for a phase that takes no time of its own.
    static constexpr int32_t kNoPhaseTime = -1;

    explicit LFightSkill(LHolder& holder) : m_holder(holder) {}

    /// False, and logged, without an owner or if the table does not hold the row's id.
    bool InitSkillAttr(LFightObject* owner, const Config::CfgSkill& cfgSkill, int32_t skillLevel,
                       LSkillIndex index, bool bLock);
    /// The attribute SKILL_ATTR_SKILLLEVEL keeps the level that the skill was made with.
    void UpdateSkillInfo(int32_t level, bool isLock);
    /// Skills are shared, never copied, so this changes nothing.
    void CopyTo(LFightSkill& /*newSkill*/) const {}
    void CutLinks() override;

    int32_t GetSkillId() const { return m_skillId; }
    LSkillIndex GetSkillIndex() const { return m_skillIndex; }
    int32_t GetSkillLevel() const { return m_skillLevel; }
    Config::ECSkillType GetSkillType() const { return m_skillType; }
    /// Never null for a skill that a unit has.
    const Config::RowPtr<Config::CfgSkill>& GetCfgSkill() const { return m_cfgSkill; }
    bool IsLock() const { return m_bLock; }
    bool IsActiveSkill() const { return m_isActive; }
    int32_t GetLastUsedTimeMS() const { return m_lastUsedTimeMS; }
    void SetLastUsedTime(int32_t timeMS) { m_lastUsedTimeMS = timeMS; }

    // Attributes, by the ids of LFightSkillAttr. A bad id is logged, and reads as 0.

    int32_t GetAttr(int32_t index, int32_t subIndex) const;
    int32_t GetCurAttr(int32_t index) const;
    void UpdateSkillAttr(int32_t index, int32_t subIndex, int32_t newValue);

    // Times, in milliseconds at the configured pace.

    int32_t GetSkillTime() const;
    /// How long the phase's timer waits, which is a frame less than the row says.
    int32_t GetSkillPhaseTime(LFightSkillPhase phaseId) const;
    /// The variable through which a cast's script can change that wait.
    static std::string_view GetSkillPhaseTimeVarName(LFightSkillPhase phaseId);

    // Casts, by their keys.

    /// Stops the casts that are still winding up, and answers the key of a new one, now the current cast.
    int32_t RebuildCurrSkillItem(LFightObject* targetObj);
    /// Null if there is none.
    std::shared_ptr<LFightSkillItem> GetSkillItem(int32_t itemKey) const;
    std::shared_ptr<LFightSkillItem> GetCurrSkillItem() const { return GetSkillItem(m_currItemKey); }
    int32_t GetItemsCount() const { return static_cast<int32_t>(m_skillItemList.Count()); }
    int32_t GetItemScriptKey(int32_t itemKey) const;
    /// SKILL_PHASE_PRE for a cast that there is not.
    LFightSkillPhase GetItemPhase(int32_t itemKey) const;
    /// Plays the cast's start effect. Ignores a cast that is gone, as that of a script that ended at once is.
    void SetItemScriptKey(int32_t itemKey, int32_t scriptKey);
    bool SetPhaseEnd(int32_t skillItemKey, LFightSkillPhase phaseId);
    /// Stops the cast. Without `force` it spares one that is striking or recovering, and answers false.
    bool RemoveSkillItem(int32_t itemKey, bool force);
    bool StopCurrItem(bool force);
    /// The cast's script has ended. Ignores a cast that is gone.
    void RemoveItem(int32_t itemKey);

private:
    const Config::CfgSkill& Row() const;
    bool HasAttr(int32_t index) const;
    bool CheckAttrTable() const;

    LHolder& m_holder;
    std::shared_ptr<LFightObject> m_owner;
    Config::RowPtr<Config::CfgSkill> m_cfgSkill;
    int32_t m_skillId = 0;
    LSkillIndex m_skillIndex = LSkillIndex::INDEX_TYPE_GENERAL;
    int32_t m_skillLevel = 0;
    Config::ECSkillType m_skillType{};
    int32_t m_lastUsedTimeMS = 0;
    bool m_isActive = false;
    bool m_bLock = false;
    std::optional<LFightSkillAttr::Table> m_skillAttr;
    XMap<int32_t, std::shared_ptr<LFightSkillItem>> m_skillItemList;
    int32_t m_currItemKey = 0;  ///< May outlast a cast that was stopped.
};

}  // namespace Zorlo
