/*
 * Turns the owner's position into the four ends that are sorted along x and z, and measures how
 * deep two boxes' circles overlap.
 */
#include "battle/units/targets/LScopeBox.h"

#include "battle/units/objects/LFightObject.h"

namespace Zorlo {

LScopeBox::LScopeBox(int32_t boxKey, LFightObject& owner, LBoxType boxType, int32_t radius)
    : m_boxKey(boxKey),
      m_radius(radius),
      m_battleSide(owner.GetBattleSide()),
      m_boxType(boxType),
      m_ownerObject(Shared(owner)) {}

// Ends go stale as soon as the owner moves. Centre x 1000 with radius 300 gives 700 and 1300.
void LScopeBox::Refresh() {
    m_ownerCouldPush = m_ownerObject->CanPush();
    const XVector3 center = m_ownerObject->GetPosition();
    m_xBegin.value = center.x - m_radius;
    m_xEnd.value = center.x + m_radius;
    m_zBegin.value = center.z - m_radius;
    m_zEnd.value = center.z + m_radius;
}

// The root of the difference of squares, not reach minus distance: reach 50 at distance 30 gives
// 40, not 20.
float LScopeBox::CollisionDepth(const LScopeBox& otherBox) const {
    const int64_t overlap = SquareOverlap(otherBox);
    return overlap > 0 ? MathX::Sqrt(static_cast<float>(overlap)) : 0;
}

bool LScopeBox::NeedDestroy() const { return m_ownerObject->IsDeath(); }

}  // namespace Zorlo
