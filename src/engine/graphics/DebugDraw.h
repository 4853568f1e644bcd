/// Shapes for developers: grid cells, ranges and markers that components draw each frame and the camera
/// shows as thin lines over its picture. A component that implements DebugDrawn is asked by every
/// DebugDrawRenderer, which sits beside a camera; shapes are recorded afresh every frame.
#pragma once

#include <vector>

#include "engine/graphics/Color.h"
#include "engine/graphics/ImmediateLines.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Zorlo::Engine {

class DebugDraw {
public:
    struct Line {
        Vector3 from;
        Vector3 to;
        Color color;
    };

    /// For the shapes that follow; each draw starts white, in world space.
    Color color{1, 1, 1, 1};
    Matrix matrix{1};

    void DrawLine(Vector3 from, Vector3 to);
    void DrawWireCube(Vector3 center, Vector3 size);
    /// Its edges, and each face crossed so that it reads as filled.
    void DrawCube(Vector3 center, Vector3 size);
    /// Three great circles.
    void DrawWireSphere(Vector3 center, float radius);
    /// Circles of latitude and longitude.
    void DrawSphere(Vector3 center, float radius);

    const std::vector<Line>& Lines() const { return m_lines; }
    void Clear();

private:
    void Circle(Vector3 center, Vector3 axisA, Vector3 axisB, float radius);
    std::vector<Line> m_lines;
};

/// A component that has something to show.
class DebugDrawn {
public:
    virtual ~DebugDrawn() = default;
    virtual void OnDrawGizmos(DebugDraw& draw) = 0;
    /// For the object a developer has picked; nothing picks here.
    virtual void OnDrawGizmosSelected(DebugDraw& /*draw*/) {}
};

/// Beside a camera: draws what every active DebugDrawn of the scene records.
class DebugDrawRenderer final : public Component, public PostRenderer {
public:
    void OnPostRender(const Camera& camera, ImmediateLines& lines) override;

    /// Asks every active and enabled DebugDrawn in the scene.
    static void Collect(DebugDraw& draw);

private:
    DebugDraw m_draw;
};

}  // namespace Zorlo::Engine
