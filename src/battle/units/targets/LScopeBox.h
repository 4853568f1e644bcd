/// The square around a unit by which the proximity sweep finds its neighbours. Radius and side stay as they
/// were when it was made.
#pragma once

#include <memory>

#include "battle/flow/LBattleSide.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/targets/LAxisPoint.h"
#include "battle/units/targets/LBoxType.h"

namespace Zorlo {

class LScopeBox {
public:
    LScopeBox(int32_t boxKey, LFightObject& owner, LBoxType boxType, int32_t radius);
    LScopeBox(const LScopeBox&) = delete;
    LScopeBox& operator=(const LScopeBox&) = delete;

    int32_t boxKey() const { return m_boxKey; }
    /// Never null.
    const std::shared_ptr<LFightObject>& ownerObject() const { return m_ownerObject; }
    LBoxType boxType() const { return m_boxType; }
    int32_t radius() const { return m_radius; }
    LBattleSide battleSide() const { return m_battleSide; }

    LAxisPoint& xBegin() { return m_xBegin; }
    LAxisPoint& xEnd() { return m_xEnd; }
    const LAxisPoint& xBegin() const { return m_xBegin; }
    const LAxisPoint& xEnd() const { return m_xEnd; }
    LAxisPoint& zBegin() { return m_zBegin; }
    LAxisPoint& zEnd() { return m_zEnd; }
    const LAxisPoint& zBegin() const { return m_zBegin; }
    const LAxisPoint& zEnd() const { return m_zEnd; }

    /// Follows the owner, and notes whether the owner can push now.
    void Refresh();
    /// As at the last Refresh.
    bool ownerCouldPush() const { return m_ownerCouldPush; }

    /// As circles on the ground; touching does not count.
    bool IsCollision(const LScopeBox& otherBox) const { return SquareOverlap(otherBox) > 0; }
    float CollisionDepth(const LScopeBox& otherBox) const;

    bool NeedDestroy() const;

private:
    /// Built where the sweep tests its pairs.
    int64_t SquareOverlap(const LScopeBox& other) const {
        const int64_t reach = int64_t{m_radius} + other.m_radius;
        return reach * reach -
               MathX::FlatSquareDistance(m_ownerObject->GetPosition(), other.m_ownerObject->GetPosition());
    }

    LAxisPoint m_xBegin{*this, true};
    LAxisPoint m_xEnd{*this, false};
    LAxisPoint m_zBegin{*this, true};
    LAxisPoint m_zEnd{*this, false};
    const int32_t m_boxKey;
    const int32_t m_radius;
    const LBattleSide m_battleSide;
    const LBoxType m_boxType;
    const std::shared_ptr<LFightObject> m_ownerObject;
    bool m_ownerCouldPush = false;
};

}  // namespace Zorlo
