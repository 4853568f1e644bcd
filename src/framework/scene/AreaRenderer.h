/// Shows an object's renderers only while the object stands inside a box of the world.
#pragma once

#include <vector>

#include "engine/scene/Transform.h"
#include "framework/core/facades/XBehaviour.h"

namespace Zorlo {

namespace Engine {
struct Renderer;
}

class AreaRenderer final : public XBehaviour {
public:
    void VisitFields(Engine::FieldVisitor& visit) override;

    /// The box's centre and size.
    Engine::Vector3 Pos() const { return AreaMin + (AreaMax - AreaMin) * 0.5f; }
    Engine::Vector3 Size() const { return AreaMax - AreaMin; }

    /// Corners of the box, in metres of the world.
    Engine::Vector3 AreaMin{-10};
    Engine::Vector3 AreaMax{10};
    /// Those of the object and below it, as they were when it was created.
    std::vector<Handle<Engine::Renderer>> thisRenderers;
    bool IsRenderer = false;  ///< The renderers are shown.
    Handle<Engine::Transform> thisTransform;

private:
    void OnCreate() override;
    /// The engine has no physics step of its own, so the test runs every frame.
    void OnUpdate() override;
    void SetRenderersEnabled(bool enabled);
};

}  // namespace Zorlo
