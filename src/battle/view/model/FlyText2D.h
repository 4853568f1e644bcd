/// A popup on the interface canvas that rises from a world point for one second and fades.
#pragma once

#include "engine/scene/Transform.h"
#include "framework/core/facades/XBehaviour.h"

namespace Zorlo {

namespace UI {
struct TextExt;
}
namespace Engine {
class Canvas;
struct Image;
}  // namespace Engine

class FlyText2D final : public XBehaviour {
public:
    static constexpr int32_t Num2A = 17;
    static constexpr int32_t Num2a = 49;
    /// Seconds after which the engine destroys the popup.
    static constexpr float kLifeSeconds = 1;

    /// Numbers and icons are laid out by the template or its creator, so these do nothing.
    void SetNum();
    void SetEffect();
    /// Hands the popup back to the battle's pool at once.
    void Destroy();

    // What the template or the creator sets.

    float m_moveSpeed = 0.05f;
    Handle<UI::TextExt> m_lbltext;
    Handle<Engine::Image> m_imgCrit;
    Engine::Vector3 m_orignPos{0};
    Handle<Engine::Canvas> m_canvas;
    Handle<Engine::Transform> m_transFont;

private:
    void OnStart() override;
    void OnLateUpdate() override;

    float m_time = 0;
    bool m_faded = false;
};

}  // namespace Zorlo
