/// The pulse of the selection marker: its own material's alpha swings between 1 and EndAlpha while the
/// marker is enabled.
#pragma once

#include "framework/core/facades/XBehaviour.h"

namespace Zorlo {

namespace Engine {
class Tween;
struct Material;
struct Renderer;
}  // namespace Engine

namespace GameMap {

class Selection final : public XBehaviour {
public:
    void VisitFields(Engine::FieldVisitor& visit) override;

    /// Starts the pulse from full alpha; nothing without a material.
    void Tween();
    /// Stops the pulse where it is, then starts it again.
    void ReTween();

    float EndAlpha = 0.3f;
    /// Seconds of one swing.
    float Duration = 0.6f;
    Handle<Engine::Renderer> Renderer;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Stop();

    Handle<Engine::Material> m_material;
    Handle<Engine::Tween> tweener;
};

}  // namespace GameMap
}  // namespace Zorlo
