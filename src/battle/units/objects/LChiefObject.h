/// A side's commander: a hero that never moves, takes no buffs, and may cast its cards' skills at any time.
#pragma once

#include "battle/units/objects/ILChiefObject.h"
#include "battle/units/objects/LHeroObject.h"

namespace Zorlo {

class LChiefObject final : public LHeroObject, public ILChiefObject {
public:
    /// Centimetres.
    static constexpr int32_t N_CENTER_OFFSET = 50000;

    explicit LChiefObject(LHolder& holder);

    /// Unlocks these skills, at level 1.
    void UpdateSkill(std::span<const int32_t> skillList);
    using LHeroObject::UpdateSkill;
    /// A chief has only the skills of its row, so this changes nothing.
    void AddChiefCommSkillList(std::span<const int32_t> /*chiefCommSkillList*/) override {}
    /// Moves its centre far back and widens its body by as much, so that its front is nearly a straight line.
    void ModifyCenterAndRadius();
};

}  // namespace Zorlo
