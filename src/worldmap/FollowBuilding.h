/// Keeps an interface element over a point of the main city, as the main city's camera shows it, and
/// grows it as that camera zooms in.
#pragma once

#include "engine/graphics/Camera.h"
#include "framework/core/facades/XBehaviour.h"

namespace Zorlo {

namespace Engine {
class Canvas;
class RectTransform;
}  // namespace Engine

class FollowBuilding final : public XBehaviour {
public:
    /// The element keeps its own scale while the camera's size is `defalutOrthographicSize`; the two offsets
    /// are kept and do not move it.
    void SetWorldPosition(const Engine::Vector3& worldPosition, const Engine::Vector2& offset,
                          const Engine::Vector3& worldOffset, float defalutOrthographicSize);

    /// Every 10 units of camera size smaller adds 1 to the scale.
    static constexpr float kSizePerScale = 10;

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    Handle<Engine::RectTransform> rect;
    Handle<Engine::RectTransform> m_parentRect;
    Handle<Engine::Canvas> m_canvas;
    Handle<Engine::RectTransform> m_canvasRect;
    Engine::Vector2 m_uiOffset{0};
    Engine::Vector3 m_worldOffset{0};
    float m_defalutOrthographicSize = 0;
    Engine::Vector3 m_defalutScale{1};
    bool m_begin = false;
    Engine::Vector3 m_world{0};
    Engine::Vector2 localPos{0};
};

}  // namespace Zorlo
