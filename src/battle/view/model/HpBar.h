/// A bar on the interface's dynamic canvas that follows a target in the world and shows a fill share.
#pragma once

#include "engine/scene/Transform.h"
#include "framework/core/facades/XBehaviour.h"

namespace Zorlo {

namespace Engine {
class Canvas;
struct Image;
}  // namespace Engine

class HpBar final : public XBehaviour {
public:
    /// Follows target, offset by diffPos in the world.
    void Init(Handle<Engine::Transform> target, Engine::Vector3 diffPos);
    /// The fill amount of the "Value" image.
    void UpdateHp(float value);
    /// Moves to the screen point of the target plus the offset.
    void UpdatePos();

private:
    void OnCreate() override;
    void OnUpdate() override;

    Handle<Engine::Transform> m_transTarget;
    Handle<Engine::Image> m_imgHp;
    Engine::Vector3 m_diffPos{0};
    Handle<Engine::Canvas> m_canvas;
    bool m_bDead = false;
};

}  // namespace Zorlo
