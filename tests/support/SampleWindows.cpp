#include "support/SampleWindows.h"

#include "engine/scene/SceneObject.h"
#include "ui/ColdWindow.h"

namespace Zorlo::Testing {

bool IsWindowShown(int32_t winId) {
    const WindowPtr window = ColdWindow::FindWindow(winId);
    return window && !window->IsDestroyed() && window->GetWindowSceneObject()->IsActiveInHierarchy();
}

bool IsLoginWindowShown() { return IsWindowShown(kLoginWindow) && !IsWindowShown(kLoadingWindow); }

}  // namespace Zorlo::Testing
