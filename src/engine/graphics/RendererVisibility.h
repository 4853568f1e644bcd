/// Whether each renderer is in view, and the notices that tell its object when that changes.
///
/// A renderer is in view while at least one camera draws it: its object is on a layer of the camera's mask
/// and something that it draws may fall inside the camera's view volume, into the screen or into a
/// texture. The frame drawer notes what each camera draws; after the frame's drawing the loop compares that
/// with the drawing before, and a renderer that came into view sends OnBecameVisible to the components of
/// its object, one that left sends OnBecameInvisible. A renderer that is disabled or destroyed, or whose
/// object is, has left. Without drawing nothing is noted and nothing is sent, so a program that draws
/// nothing pays nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Handle.h"

namespace Zorlo::Engine {

class SceneObject;
struct Renderer;

/// A component that wants to know when a renderer of its object comes into view or leaves it. Each
/// renderer of the object sends its own notices. They come on the main thread after the frame's drawing:
/// first the renderers that left, in the order in which they came into view, then those that came, in the
/// order in which they were drawn. An object that has gone inactive still hears that its renderers left.
class VisibilityReceiver {
public:
    virtual ~VisibilityReceiver() = default;
    virtual void OnBecameVisible() = 0;
    virtual void OnBecameInvisible() = 0;
};

class RendererVisibility {
public:
    /// The frame drawer, as it begins a frame's picture: what it notes from now on replaces what it noted
    /// before.
    static void BeginDrawing();
    /// The frame drawer, for each renderer that a camera draws.
    static void Saw(Renderer& renderer);
    /// Main thread, after the frame's drawing: sends the notices that it made due. Nothing when nothing was
    /// drawn since the last call.
    static void SendNotices();

private:
    struct InView {
        Handle<Renderer> renderer;
        /// Still reachable when the renderer has been destroyed.
        Handle<SceneObject> object;
    };

    static void Tell(const std::vector<Handle<SceneObject>>& objects, void (VisibilityReceiver::*notice)());

    /// Counts the drawings begun; a renderer notes the one that last drew it.
    uint64_t m_drawing = 0;
    bool m_isDrawn = false;
    /// Drawn in this drawing and not in view before it, in the order in which they were drawn.
    std::vector<Handle<Renderer>> m_arriving;
    /// In the order in which they came into view.
    std::vector<InView> m_inView;
    // Working lists, kept from frame to frame.
    std::vector<Handle<SceneObject>> m_left;
    std::vector<Handle<SceneObject>> m_came;
};

}  // namespace Zorlo::Engine
