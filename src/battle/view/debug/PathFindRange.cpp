/*
 * Draws two debug overlays in the scene, both behind the same range switch. The unit overlay takes
 * its type and colour when a view is assigned, then reads the unit's attributes afresh on each
 * drawing pass, so a range that changes in battle shows its new size. It holds the view weakly, so
 * once the view is gone or dead the drawing stops by itself.
 */
#include "battle/view/debug/PathFindRange.h"

#include "battle/units/attributes/LObjectAttr.h"
#include "battle/view/objects/UIFightObject.h"
#include "framework/core/facades/GameConst.h"
#include "math/MathX.h"

namespace Zorlo {

namespace {

constexpr Engine::Color kBody{1, 0.95f, 0, 1};
constexpr Engine::Color kFound{0, 1, 0, 1};
constexpr int32_t kCentimetresPerMetre = 100;

/// Whole metres of a centimetre attribute.
float WholeMetres(Fix64 centimetres) {
    // The ball has no finer step than a metre: 300 centimetres give a radius of 3, and a length
    // between two whole metres is not shown exactly.
    return static_cast<float>((centimetres / Fix64(kCentimetresPerMetre)).ToInt());
}

}  // namespace

void PathFindRange::SetUiFightObj(std::shared_ptr<UIFightObject> view) {
    m_uiFightObj = view;
    // A null view is accepted: the type falls back to its zero value and the weak pointer stays
    // empty, so nothing is drawn.
    m_unitType = view ? view->GetUnitType() : Config::ECUnitType{};
    switch (m_unitType) {
        case Config::UtChief: m_color = {1, 0, 0, 1}; break;
        case Config::UtTower: m_color = {0, 0, 1, 1}; break;
        case Config::UtHero: m_color = {0, 1, 0, 1}; break;
        default: {
            const float red = MathX::Random();
            const float green = MathX::Random();
            m_color = {red, green, MathX::Random(), 1};
        }
    }
}

void PathFindRange::OnDrawGizmos(Engine::DebugDraw& draw) {
    const std::shared_ptr<UIFightObject> view = m_uiFightObj.lock();
    if (!GameConst::Current().IsShowRangeGizmos || !view || view->IsDeath())
        return;
    const Engine::Vector3 centre = GetTransform().Position();
    // A chief gets no search ball, just its body.
    if (m_unitType != Config::UtChief) {
        draw.color = m_color;
        draw.DrawWireSphere(centre, WholeMetres(view->GetCurrAttr(LObjectAttr::ATTR_SEARCH_RANGE)));
    }
    draw.color = kBody;
    draw.DrawSphere(centre, WholeMetres(view->GetCurrAttr(LObjectAttr::ATTR_COLLISION)));
}

void PathFindRange::OnDestroy() {
    m_unitType = Config::ECUnitType{};
    m_uiFightObj.reset();
}

void PathFindCollision::OnDrawGizmos(Engine::DebugDraw& draw) {
    if (!GameConst::Current().IsShowRangeGizmos || !m_bFound)
        return;
    draw.color = kFound;
    draw.DrawWireSphere(GetTransform().Position(), m_range);
}

}  // namespace Zorlo
