/*
 * Turns the shapes that components ask for into coloured world-space segments and hands them to a
 * camera's line drawer. OnPostRender empties the renderer's own recorder, lets Collect walk the
 * scene so that each active DebugDrawn records into it, then replays the segments in the order
 * recorded. Every shape ends in DrawLine, which applies the matrix and colour set at that moment,
 * so both must be set before the shape they are meant for.
 */
#include "engine/graphics/DebugDraw.h"

#include <array>
#include <numbers>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Zorlo::Engine {

namespace {

constexpr int kCircleSegments = 24;
constexpr int kSphereRings = 5;

void CollectIn(const SceneObject& object, DebugDraw& draw) {
    if (!object.IsActiveInHierarchy())
        return;
    for (Component* component : object.Components()) {
        auto* drawn = dynamic_cast<DebugDrawn*>(component);
        if (!drawn || !component->IsActiveAndEnabled())
            continue;
        // Reset before each component, so that a colour or matrix left behind by one cannot reach
        // the next.
        draw.color = {1, 1, 1, 1};
        draw.matrix = Matrix(1);
        try {
            drawn->OnDrawGizmos(draw);
        } catch (const std::exception& error) {
            // A component that throws loses the rest of its own shapes; the segments it had
            // recorded stay and the walk goes on.
            Log::Exception(error);
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        CollectIn(object.Child(i), draw);
}

}  // namespace

void DebugDraw::DrawLine(Vector3 from, Vector3 to) {
    m_lines.push_back({Vector3(matrix * glm::vec4(from, 1)), Vector3(matrix * glm::vec4(to, 1)), color});
}

void DebugDraw::DrawWireCube(Vector3 center, Vector3 size) {
    const Vector3 h = size / 2.0f;
    std::array<Vector3, 8> c;
    // Bits 0, 1 and 2 of the index choose the high side in x, y and z: corner 5 is (+x, -y, +z).
    for (int i = 0; i < 8; ++i)
        c[i] = center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    // An edge joins two corners that differ in one bit; starting where that bit is clear gives
    // each of the 12 edges once.
    for (int i = 0; i < 8; ++i)
        for (const int bit : {1, 2, 4})
            if (!(i & bit))
                DrawLine(c[i], c[i | bit]);
}

void DebugDraw::DrawCube(Vector3 center, Vector3 size) {
    DrawWireCube(center, size);
    const Vector3 h = size / 2.0f;
    // The diagonals of the top and bottom faces, which are what a flat cell shows.
    for (const float y : {-h.y, h.y}) {
        DrawLine(center + Vector3(-h.x, y, -h.z), center + Vector3(h.x, y, h.z));
        DrawLine(center + Vector3(-h.x, y, h.z), center + Vector3(h.x, y, -h.z));
    }
}

void DebugDraw::Circle(Vector3 center, Vector3 axisA, Vector3 axisB, float radius) {
    const auto at = [&](int i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSegments;
        return center + (axisA * std::cos(angle) + axisB * std::sin(angle)) * radius;
    };
    for (int i = 0; i < kCircleSegments; ++i)
        DrawLine(at(i), at(i + 1));
}

void DebugDraw::DrawWireSphere(Vector3 center, float radius) {
    Circle(center, {1, 0, 0}, {0, 0, 1}, radius);
    Circle(center, {1, 0, 0}, {0, 1, 0}, radius);
    Circle(center, {0, 1, 0}, {0, 0, 1}, radius);
}

void DebugDraw::DrawSphere(Vector3 center, float radius) {
    // Rings 0 and 5 would be the poles, circles without radius, so only 1 to 4 are drawn, at 36,
    // 72, 108 and 144 degrees.
    for (int ring = 1; ring < kSphereRings; ++ring) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / kSphereRings;
        Circle(center + Vector3(0, radius * std::cos(polar), 0), {1, 0, 0}, {0, 0, 1},
               radius * std::sin(polar));
    }
    // Half a turn is enough, as each slice is a whole circle through both poles.
    for (int slice = 0; slice < kSphereRings; ++slice) {
        const float around = std::numbers::pi_v<float> * static_cast<float>(slice) / kSphereRings;
        Circle(center, {std::cos(around), 0, std::sin(around)}, {0, 1, 0}, radius);
    }
}

void DebugDraw::Clear() { m_lines.clear(); }

void DebugDrawRenderer::Collect(DebugDraw& draw) {
    for (const Handle<SceneObject>& root : Scene::Roots())
        if (root)
            CollectIn(*root, draw);
}

void DebugDrawRenderer::OnPostRender(const Camera& /*camera*/, ImmediateLines& lines) {
    m_draw.Clear();
    Collect(m_draw);
    for (const DebugDraw::Line& line : m_draw.Lines()) {
        lines.Begin(nullptr, line.color);
        lines.Add(line.from, line.to);
    }
}

}  // namespace Zorlo::Engine
