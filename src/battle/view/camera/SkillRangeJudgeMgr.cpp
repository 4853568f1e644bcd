/*
 * Tests whether a drawn unit falls inside a skill's range. InSkillEffectiveScope picks the shape
 * from the skill row and counts the unit's own radius, working in whole centimetres through the
 * collision tools. The three position tests treat the unit as a point, scale metres to centimetres
 * themselves and ignore height. No test keeps anything between calls, so they can be called in any
 * order.
 */
#include "battle/view/camera/SkillRangeJudgeMgr.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "battle/view/objects/UIFightObject.h"
#include "config/proto/Skills.pb.h"
#include "config/proto/Units.pb.h"
#include "engine/scene/SceneObject.h"
#include "math/Collision2DTools.h"
#include "math/MathX.h"

namespace Zorlo {

namespace {

constexpr float kCentimetresPerMetre = 100;
constexpr float kDegreesPerRadian = 57.29578f;

// Drops the height, so lengths and angles are measured on the ground plane.
Engine::Vector3 OnGround(Engine::Vector3 vector) { return {vector.x, 0, vector.z}; }

}  // namespace

SkillRangeJudgeMgr& SkillRangeJudgeMgr::Instance() {
    static SkillRangeJudgeMgr instance;
    return instance;
}

bool SkillRangeJudgeMgr::InSkillEffectiveScope(const XVector3& signPos, const Config::CfgBattleSkill& skill,
                                               LBattleSide side, const UIFightObject* fightObj) const {
    if (!fightObj || !fightObj->GetCfgUnit() || !fightObj->sceneObject())
        return false;
    const Engine::Vector3 metres = fightObj->sceneObject()->GetTransform().Position();
    // The scene gives metres, while the sign position and the row's sizes are in centimetres: 2.5
    // m becomes 250.
    const XVector3 centre(MathX::FixToInt(metres.x * kCentimetresPerMetre),
                          MathX::FixToInt(metres.y * kCentimetresPerMetre),
                          MathX::FixToInt(metres.z * kCentimetresPerMetre));
    const int32_t radius = fightObj->GetCfgUnit()->radius();
    switch (static_cast<LSkillIncidence>(skill.incidencetype())) {
        case LSkillIncidence::Rectangle: {
            // Side A faces larger z, and every other side the opposite way.
            const XFVector3 ahead(0, 0, side == LBattleSide::ASide ? 1.0f : -1.0f);
            return Collision2DTools::TestRectangleCircleCollision2(
                signPos, ahead, static_cast<float>(skill.wide()), static_cast<float>(skill.length()), centre,
                static_cast<float>(radius));
        }
        case LSkillIncidence::Circle:
            return Collision2DTools::TestCircleCircleCollision(signPos, skill.radius(), centre, radius);
        // Sector and FullScreen end here too, so a caller has to handle these shapes itself.
        default: return false;
    }
}

bool SkillRangeJudgeMgr::IsInCircle(Engine::Vector3 rangePos, int32_t radius, Engine::Vector3 unitPos,
                                    int32_t /*gridRadius*/) const {
    const Engine::Vector3 range = rangePos * kCentimetresPerMetre;
    Engine::Vector3 unit = unitPos * kCentimetresPerMetre;
    // Levelling the unit with the range position keeps a height difference from adding to the
    // distance.
    unit.y = range.y;
    return radius >= MathX::FloorToInt(glm::distance(range, unit));
}

bool SkillRangeJudgeMgr::IsInRectangle(Engine::Vector3 rangePos, int32_t width, int32_t length,
                                       Engine::Vector3 unitPos, int32_t /*gridRadius*/) const {
    const Engine::Vector3 range = rangePos * kCentimetresPerMetre;
    const Engine::Vector3 unit = unitPos * kCentimetresPerMetre;
    // The integer division drops an odd centimetre: a width of 301 reaches 150 to each side.
    const auto halfWidth = static_cast<float>(width / 2);
    const auto halfLength = static_cast<float>(length / 2);
    return range.x - halfWidth <= unit.x && unit.x <= range.x + halfWidth && range.z - halfLength <= unit.z &&
           unit.z <= range.z + halfLength;
}

bool SkillRangeJudgeMgr::IsInSector(Engine::Vector3 rangePos, int32_t radius, int32_t point,
                                    Engine::Vector3 unitPos, Engine::Vector3 direction,
                                    int32_t /*gridRadius*/) const {
    const Engine::Vector3 offset = OnGround(unitPos - rangePos) * kCentimetresPerMetre;
    const float distance = glm::length(offset);
    if (MathX::FloorToInt(distance) > radius)
        return false;
    // Must precede the division by the distance, and the direction check as well: a unit exactly
    // on the range position is inside whatever the direction.
    if (distance == 0)
        return true;
    const Engine::Vector3 ahead = OnGround(direction);
    const float aheadLength = glm::length(ahead);
    if (aheadLength == 0)
        return false;
    // Rounding can push the quotient slightly past 1, for which acos gives NaN, and the comparison
    // below would then reject a unit straight ahead.
    const float cosine = std::clamp(glm::dot(offset, ahead) / (distance * aheadLength), -1.0f, 1.0f);
    // `point` is half the opening: 60 covers 120 degrees in all, so a unit 100 ahead and 100 to
    // the side, at 45 degrees, is inside.
    return std::acos(cosine) * kDegreesPerRadian <= static_cast<float>(point);
}

}  // namespace Zorlo
