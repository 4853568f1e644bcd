/// Shows a unit's search range as a wire ball and its body as a solid one, while the range switch is on.
/// The hero and monster views add it when they are set up with the switch on.
#pragma once

#include <memory>

#include "config/proto/BattleEnums.pb.h"
#include "engine/graphics/DebugDraw.h"
#include "framework/core/facades/XBehaviour.h"

namespace Zorlo {

class UIFightObject;

class PathFindRange final : public XBehaviour, public Engine::DebugDrawn {
public:
    /// The view owns this component's object, so it is only looked at, not held.
    std::shared_ptr<UIFightObject> uiFightObj() const { return m_uiFightObj.lock(); }
    /// Chiefs red, towers blue, heroes green, anything else a colour of chance.
    void SetUiFightObj(std::shared_ptr<UIFightObject> view);
    const Engine::Color& Color() const { return m_color; }

    void OnDrawGizmos(Engine::DebugDraw& draw) override;

private:
    void OnDestroy() override;

    Engine::Color m_color{1, 1, 1, 1};
    Config::ECUnitType m_unitType{};
    std::weak_ptr<UIFightObject> m_uiFightObj;
};

/// Shows, while the range switch is on, the range within which something was found.
class PathFindCollision final : public XBehaviour, public Engine::DebugDrawn {
public:
    float m_range = 0;  ///< Metres.
    bool m_bFound = false;

    void OnDrawGizmos(Engine::DebugDraw& draw) override;
};

}  // namespace Zorlo
