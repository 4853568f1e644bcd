/*
 * Compares the renderers of one drawing with those in view before it and tells their objects what
 * changed. BeginDrawing opens a new drawing number, Saw stamps it on a renderer and queues
 * newcomers, and SendNotices settles both groups before it calls receivers through Tell. All of
 * this works on one process-wide state, so a frame must call BeginDrawing first, then Saw, then
 * SendNotices.
 */
#include "engine/graphics/RendererVisibility.h"

#include <utility>

#include "engine/base/ProcessWide.h"
#include "engine/graphics/Renderers.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

namespace Zorlo::Engine {

namespace {

RendererVisibility& State() { return ProcessWide<RendererVisibility>(); }

}  // namespace

void RendererVisibility::BeginDrawing() {
    RendererVisibility& state = State();
    // Raised before use, so the first drawing is number 1 and the initial stamp of 0 on a new
    // renderer does not match it.
    ++state.m_drawing;
    state.m_isDrawn = true;
    state.m_arriving.clear();
}

// A renderer that several cameras draw is noted once.
void RendererVisibility::Saw(Renderer& renderer) {
    RendererVisibility& state = State();
    if (renderer.m_seenInDrawing == state.m_drawing)
        return;
    renderer.m_seenInDrawing = state.m_drawing;
    if (!renderer.m_isInView)
        state.m_arriving.emplace_back(renderer);
}

// Every renderer's state is settled before the first notice, because a notice may enable, disable or
// destroy anything.
void RendererVisibility::SendNotices() {
    RendererVisibility& state = State();
    if (!std::exchange(state.m_isDrawn, false))
        return;

    state.m_left.clear();
    // A stamp that differs from the current number means that no camera drew the renderer: one
    // last seen in drawing 7 leaves when drawing 8 is settled. The object comes from the entry
    // because the renderer itself may be gone. The predicate changes state, which works because
    // std::erase_if applies it once to each entry.
    std::erase_if(state.m_inView, [&](const InView& entry) {
        Renderer* renderer = entry.renderer.Get();
        if (renderer && renderer->m_seenInDrawing == state.m_drawing)
            return false;
        if (renderer)
            renderer->m_isInView = false;
        state.m_left.push_back(entry.object);
        return true;
    });
    state.m_came.clear();
    for (const Handle<Renderer> handle : state.m_arriving) {
        Renderer* renderer = handle.Get();
        if (!renderer || renderer->m_isInView || renderer->m_seenInDrawing != state.m_drawing)
            continue;
        renderer->m_isInView = true;
        state.m_inView.push_back({handle, renderer->Owner()});
        state.m_came.emplace_back(renderer->Owner());
    }
    state.m_arriving.clear();

    Tell(state.m_left, &VisibilityReceiver::OnBecameInvisible);
    Tell(state.m_came, &VisibilityReceiver::OnBecameVisible);
}

void RendererVisibility::Tell(const std::vector<Handle<SceneObject>>& objects,
                              void (VisibilityReceiver::*notice)()) {
    for (const Handle<SceneObject> handle : objects) {
        const SceneObject* object = handle.Get();
        if (!object || object->IsDying())
            continue;
        // Copied: a receiver may add or remove components. One that is destroyed is freed only at the
        // frame's end.
        const std::vector<Component*> components = object->Components();
        for (Component* component : components) {
            auto* receiver = dynamic_cast<VisibilityReceiver*>(component);
            // Tested just before each call, since a notice sent earlier in this loop may have
            // destroyed the component.
            if (receiver && !component->IsDying())
                Guarded([&] { (receiver->*notice)(); });
        }
    }
}

}  // namespace Zorlo::Engine
