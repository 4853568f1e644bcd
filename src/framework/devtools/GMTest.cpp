/*
 * Binds a click on the child button to a static toggle, which asks ColdWindow each time whether
 * the window exists and so keeps no open flag of its own.
 */
#include "framework/devtools/GMTest.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "framework/core/facades/XObject.h"
#include "ui/ColdWindow.h"

namespace Zorlo::DevTools {

void GMTest::ToggleDeveloperWindow() {
    if (ColdWindow::FindWindow(kDeveloperWindowId))
        ColdWindow::CloseWindow(kDeveloperWindowId, CloseFlag::Destroy);
    else
        ColdWindow::OpenWindow(kDeveloperWindowId);
}

void GMTest::OnStart() {
    XObject::DontDestroyOnLoad(Owner());
    // A missing child or button component throws before the listener is bound; by then the owner
    // is already marked to survive scene loads.
    const Handle<Engine::Transform> button = GetTransform().Find("Button");
    if (!button)
        throw NullError("The developer switch has no child \"Button\"");
    const Handle<Engine::Button> clickable = button->Owner().GetComponent<Engine::Button>();
    if (!clickable)
        throw NullError("The developer switch's child \"Button\" is no button");
    clickable->AddClickListener(Bind<&ToggleDeveloperWindow>());
}

}  // namespace Zorlo::DevTools
