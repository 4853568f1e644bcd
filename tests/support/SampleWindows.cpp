/*
 * Looks up windows by id and their controls by name, and plays the pointer on them by setting the
 * touches and stepping the main loop. A tap on a control goes from the lookup to the control's
 * middle on the screen and from there to two frames of touch input. The lookups read the state of
 * the moment and wait for nothing, so a test steps frames until a window is shown before it taps.
 */
#include "support/SampleWindows.h"

#include <stdexcept>

#include "engine/Loop.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/utils/SceneSearch.h"
#include "ui/ColdWindow.h"

namespace Zorlo::Testing {

bool IsWindowShown(int32_t winId) {
    const WindowPtr window = ColdWindow::FindWindow(winId);
    return window && !window->IsDestroyed() && window->GetWindowSceneObject()->IsActiveInHierarchy();
}

bool IsLoginWindowShown() { return IsWindowShown(kLoginWindow) && !IsWindowShown(kLoadingWindow); }

// The window must be registered, since the lookup's result is dereferenced. Callers that allow for
// a missing control test the handle.
Handle<Engine::Transform> Control(int32_t winId, std::string_view name) {
    return XUtils::FindChild(ColdWindow::FindWindow(winId)->GetWindowSceneObject()->GetTransform(), name);
}

bool IsShown(int32_t winId, std::string_view name) {
    const WindowPtr window = ColdWindow::FindWindow(winId);
    // Control dereferences the window, so an unregistered one has to be answered here.
    if (!window)
        return false;
    const Handle<Engine::Transform> control = Control(winId, name);
    return control && control->Owner().IsActiveInHierarchy();
}

std::string TextOf(int32_t winId, std::string_view name) {
    return Control(winId, name)->Owner().GetComponent<Engine::Text>()->text;
}

Engine::Vector2 MiddleOf(const Engine::Transform& control) {
    const Engine::Canvas& canvas = *Engine::Canvas::Of(control);
    // Three sampled points give the whole affine mapping: the image of (0, 0), and the steps that
    // one pixel right and one pixel up the y axis make in the control's space. The control must
    // lie on a canvas.
    const Engine::Vector2 origin = canvas.ScreenToLocal(control, {0, 0});
    const Engine::Vector2 x = canvas.ScreenToLocal(control, {1, 0}) - origin;
    const Engine::Vector2 y = canvas.ScreenToLocal(control, {0, 1}) - origin;
    const Engine::Rect rect = control.Owner().GetComponent<Engine::RectTransform>()->GetRect();
    const Engine::Vector2 to = rect.min + rect.size * 0.5f - origin;
    const float determinant = x.x * y.y - y.x * x.y;
    // Cramer's rule solves to = a * x + b * y for the screen point (a, b). With origin (-100,
    // -50), x = (0.5, 0), y = (0, 0.5) and the rectangle's middle at (0, 0), `to` is (100, 50),
    // the determinant 0.25 and the answer (200, 100).
    return {(to.x * y.y - y.x * to.y) / determinant, (x.x * to.y - to.x * x.y) / determinant};
}

void TapAt(Engine::Vector2 point) {
    // Both phases carry the touch id 0, so they read as one finger, and each needs its own Step
    // because the next assignment overwrites the list. Clearing it afterwards keeps the ended
    // touch out of later frames.
    Engine::Input().touches = {{0, Engine::TouchPhase::Began, point}};
    Engine::Loop::Step();
    Engine::Input().touches = {{0, Engine::TouchPhase::Ended, point}};
    Engine::Loop::Step();
    Engine::Input().touches.clear();
}

void Tap(int32_t winId, std::string_view name) {
    const Handle<Engine::Transform> control = Control(winId, name);
    if (!control)
        throw std::invalid_argument("the window has no control " + std::string(name));
    TapAt(MiddleOf(*control));
}

}  // namespace Zorlo::Testing
