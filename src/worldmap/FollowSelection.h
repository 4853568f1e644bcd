/// Keeps an interface element over a point of the world map, as the main camera shows it.
#pragma once

#include "engine/graphics/Camera.h"
#include "framework/core/facades/XBehaviour.h"

namespace Zorlo {

namespace Engine {
class RectTransform;
}

class FollowSelection final : public XBehaviour {
public:
    /// The element stands `offset` canvas units from where `worldOffset` away from the point shows.
    void SetWorldPosition(const Engine::Vector3& worldPosition, const Engine::Vector2& offset,
                          const Engine::Vector3& worldOffset);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

    Handle<Engine::RectTransform> rect;
    Handle<Engine::RectTransform> m_canvasRect;
    Engine::Vector2 m_uiOffset{0};
    Engine::Vector3 m_worldOffset{0};
    bool m_begin = false;
    Engine::Vector3 m_world{0};
    Handle<Engine::Camera> m_camera;
    Engine::Vector2 m_calc{0};
};

}  // namespace Zorlo
