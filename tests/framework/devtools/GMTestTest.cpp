/*
 * Builds the developer button by hand, clicks it and checks that its window opens and closes
 * through the window manager.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/core/facades/XObject.h"
#include "framework/devtools/GMTest.h"
#include "support/Tables.h"
#include "support/WindowFixture.h"

namespace Zorlo::DevTools {
namespace {

using testing::ElementsAre;

class GMTestTest : public Testing::WindowTest {};

TEST_F(GMTestTest, TheButtonAsksTheWindowManagerForTheDeveloperWindow) {
    Engine::SceneObject& gm = Engine::SceneObject::Create("gm");
    Engine::SceneObject& button = Engine::SceneObject::Create("Button");
    // The button has to be in place below the object before the frames run, since the component
    // finds it there on its own.
    button.GetTransform().SetParent(gm.GetTransform());
    button.AddComponent<Engine::Button>();
    gm.AddComponent<GMTest>();
    StepFrames();
    EXPECT_TRUE(XObject::IsDontDestroyOnLoad(gm));

    Engine::Button& click = *button.GetComponent<Engine::Button>();
    click.OnPointer(Engine::PointerEventKind::Click, {});
    EXPECT_TRUE(Active(GMTest::kDeveloperWindowId));
    // The same click closes the window when it is open, and closing destroys it, as the recorded
    // steps confirm.
    click.OnPointer(Engine::PointerEventKind::Click, {});
    EXPECT_FALSE(Windows().IsOpen(GMTest::kDeveloperWindowId));
    // Other steps may be recorded as well, and their order is not checked here.
    EXPECT_THAT(Steps(), testing::IsSupersetOf({"WndGM.OnOpen", "WndGM.OnDestroy"}));

    // Without a row for it, the manager says so, as for any missing window.
    Testing::LoadConfig("");
    click.OnPointer(Engine::PointerEventKind::Click, {});
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(testing::EndsWith("WindowID not exist:1012")));
}

}  // namespace
}  // namespace Zorlo::DevTools
