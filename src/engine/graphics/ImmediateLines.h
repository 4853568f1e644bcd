/// Lines that code draws straight after a camera has drawn its picture, from a component beside the camera
/// that implements PostRenderer. They are thin, one pixel, and recorded afresh every frame.
#pragma once

#include "engine/graphics/Color.h"
#include "engine/scene/Transform.h"

namespace Zorlo::Engine {

class Camera;
struct Material;
class FrameDrawer;

class ImmediateLines {
public:
    /// Starts a run of segments in one colour. Without a material they blend by alpha, are not hidden by
    /// what is nearer and leave the depth alone.
    void Begin(const Material* material, Color color);
    /// A segment between two world points, in the colour of the last Begin.
    void Add(Vector3 from, Vector3 to);

private:
    friend class FrameDrawer;
    explicit ImmediateLines(FrameDrawer& drawer) : m_drawer(drawer) {}

    FrameDrawer& m_drawer;
    const Material* m_material = nullptr;
    Color m_color{1, 1, 1, 1};
};

/// A component beside a camera that draws after it. An error it throws is logged and the frame goes on.
class PostRenderer {
public:
    virtual ~PostRenderer() = default;
    virtual void OnPostRender(const Camera& camera, ImmediateLines& lines) = 0;
};

}  // namespace Zorlo::Engine
