/// The unit that leads an army, made from a hero of the start record. It leaves the field when it dies. A
/// mirror, the short-lived copy of a hero, is one too.
#pragma once

#include "battle/units/objects/ILHeroObject.h"
#include "battle/units/objects/LFightObject.h"

namespace Zorlo {

struct HeroInfo;

class LHeroObject : public LFightObject, public virtual ILHeroObject {
public:
    explicit LHeroObject(LHolder& holder);

    /// After Init it no longer changes the range that the key comes from.
    void InitType(LObjectType objectType, Config::ECUnitType unitType);
    /// False, and logged, if the hero has no row. The skills are still locked and at level 1.
    virtual bool Init(int32_t userId, std::string heroName, XVector3 position, LBattleSide battleSide,
                      const HeroInfo& heroInfo);
    /// False without a record.
    bool InitAttrs(const Config::CfgUnit& cfgUnit, const HeroInfo* heroInfo);
    /// Gives the skills the record's levels and locks. Always true.
    bool InitSkill(const HeroInfo& heroInfo);
    using LFightObject::InitSkill;
    /// Applies the army's hero record to the skills, which exist only after Init.
    void SetArmyObject(LArmyObject& obj);
    void SetAiScriptName(std::string scriptName) { m_aiScriptName = std::move(scriptName); }

    bool IsHero() const final { return true; }
    int32_t GetHeroId() const final { return m_heroId; }
    const std::string& heroName() const { return m_heroName; }
    int32_t GetSkillIdByIndex(LSkillIndex skillIndex) const final {
        return LFightObject::GetSkillIdByIndex(skillIndex);
    }
    Fix64 GetHeroCurAnger() const final { return LFightObject::GetHeroCurAnger(); }

    int32_t CalcuDeathEndTime() const final { return GetAddupLivedTimeMS() + kBodyTimeMS; }
    /// A mirror does not come back.
    void DoRebirth(XVector3 birthPos);
    using LFightObject::DoRebirth;

private:
    void AfterDeath() final;

    std::string m_heroName;
    int32_t m_heroId = 0;
};

}  // namespace Zorlo
