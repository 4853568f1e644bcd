/// A filled circle in the world: a fan of triangles around a centre, on a mesh of its own, tinted every
/// frame by `color`. At its start it draws a circle of radius 10 in 10 segments around the object.
#pragma once

#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Zorlo::Engine {
struct LineRenderer;
struct MeshRenderer;
}  // namespace Zorlo::Engine

namespace Zorlo::UI {

class Circle final : public Engine::Component {
public:
    static constexpr float kStartRadius = 10;
    static constexpr int32_t kStartSegments = 10;

    /// Adds a mesh filter and a mesh renderer to the object and gives them a new mesh: the centre, then
    /// `segments` points around it counterclockwise from the +x side, in the x-y plane. Each call adds a new
    /// pair.
    void DrawCircle(float radius, int32_t segments, Engine::Vector3 centerCircle);

    void VisitFields(Engine::FieldVisitor& visit) override;

    Handle<Engine::LineRenderer> line;  ///< Not used.
    int32_t n = 360;                    ///< Not used.
    int32_t r = 10;                     ///< Not used.
    Engine::Color color{1, 1, 1, 1};
    Handle<Engine::MeshRenderer> meshRenderer;

private:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace Zorlo::UI
