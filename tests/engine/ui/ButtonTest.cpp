#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "support/Fixtures.h"

namespace Zorlo::Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Testing::Trace;

// The screen is 1280 x 720 at scale 1, so the button, 100 x 100 at the canvas's centre, lies under the screen
// point (640, 360).
class ButtonTest : public Testing::EngineTest {
protected:
    ButtonTest() {
        Screen().width = 1280;
        Screen().height = 720;
        SceneObject& canvas = SceneObject::CreateWith<RectTransform>("Canvas");
        canvas.AddComponent<Canvas>();
        m_input = &SceneObject::Create("Events").AddComponent<PointerInput>();

        m_object = &SceneObject::CreateWith<RectTransform>("Button");
        auto& rect = static_cast<RectTransform&>(m_object->GetTransform());
        rect.SetParent(canvas.GetTransform(), Transform::Keep::LocalPlacement);
        rect.SetSizeDelta({100, 100});
        m_object->AddComponent<Image>();
        m_button = &m_object->AddComponent<Button>();
    }

    void Tap() {
        m_input->Feed({0, TouchPhase::Began, {640, 360}});
        m_input->Feed({0, TouchPhase::Ended, {640, 360}});
    }
    Action Note(std::string text) {
        return [this, text] { m_trace.push_back(text); };
    }
    Trace TakeTrace() { return std::exchange(m_trace, {}); }

    PointerInput* m_input;
    SceneObject* m_object;
    Button* m_button;
    Trace m_trace;
};

TEST_F(ButtonTest, AClickRunsTheListenersInTheOrderTheyCame) {
    const Action first = Note("first");
    m_button->AddClickListener(first);
    m_button->AddClickListener(Note("second"));
    m_button->AddClickListener(first);
    Tap();
    EXPECT_THAT(TakeTrace(), ElementsAre("first", "second", "first"));

    // Removal takes one copy at a time, found by equality.
    m_button->RemoveClickListener(Action(first));
    Tap();
    EXPECT_THAT(TakeTrace(), ElementsAre("second", "first"));
    m_button->RemoveAllClickListeners();
    Tap();
    EXPECT_THAT(TakeTrace(), IsEmpty());
}

TEST_F(ButtonTest, AListenerMayChangeTheListenersWhileTheClickRuns) {
    Action once;
    const Action later = Note("later");
    once = [&] {
        m_trace.push_back("once");
        m_button->RemoveClickListener(once);
        m_button->RemoveClickListener(later);
        m_button->AddClickListener(Note("added"));
    };
    m_button->AddClickListener(once);
    m_button->AddClickListener(Note("stays"));
    m_button->AddClickListener(later);

    // What is added waits for the next click; what is removed does not run.
    Tap();
    EXPECT_THAT(TakeTrace(), ElementsAre("once", "stays"));
    Tap();
    EXPECT_THAT(TakeTrace(), ElementsAre("stays", "added"));
}

TEST_F(ButtonTest, AListenerMayDestroyTheButton) {
    const Handle<Button> button = *m_button;
    m_button->AddClickListener([&] {
        m_trace.push_back("closing");
        Destroy(Handle<Object>(*m_object));
    });
    m_button->AddClickListener(Note("after"));

    // Destroyed at the frame's end, the button finishes the click and takes no more.
    Tap();
    EXPECT_THAT(TakeTrace(), ElementsAre("closing", "after"));
    StepFrames();
    EXPECT_FALSE(button);
    Tap();
    EXPECT_THAT(TakeTrace(), IsEmpty());
}

TEST_F(ButtonTest, AButtonDestroyedAtOnceRunsNoMoreListeners) {
    const Handle<Button> button = *m_button;
    m_button->AddClickListener([&] {
        m_trace.push_back("closing");
        m_object->DestroyNow();
    });
    m_button->AddClickListener(Note("after"));
    Tap();
    EXPECT_THAT(TakeTrace(), ElementsAre("closing"));
    EXPECT_FALSE(button);
    StepFrames();
}

TEST_F(ButtonTest, ADisabledButtonIgnoresClicks) {
    m_button->AddClickListener(Note("clicked"));
    m_button->SetEnabled(false);
    Tap();
    EXPECT_THAT(TakeTrace(), IsEmpty());
    m_button->SetEnabled(true);
    Tap();
    EXPECT_THAT(TakeTrace(), ElementsAre("clicked"));
}

// The look follows the finger: pressed while a finger that went down on the button is over it, at rest once
// it slides off or lifts, grey while the button is disabled whatever the finger does.
TEST_F(ButtonTest, TheButtonLooksPressedWhileTheFingerThatWentDownOnItIsOverIt) {
    const ButtonLook rest;
    const ButtonLook pressed{.tint = m_button->pressedColor, .scale = m_button->pressedScale};
    const ButtonLook disabled{.tint = m_button->disabledColor, .grey = true};
    EXPECT_EQ(m_button->Look(), rest);
    const struct {
        TouchPhase phase;
        Vector2 at;
        ButtonLook look;
    } steps[] = {{TouchPhase::Began, {640, 360}, pressed}, {TouchPhase::Stationary, {640, 360}, pressed},
                 {TouchPhase::Moved, {900, 360}, rest},    {TouchPhase::Moved, {660, 370}, pressed},
                 {TouchPhase::Ended, {660, 370}, rest},    {TouchPhase::Moved, {640, 360}, rest},
                 {TouchPhase::Began, {900, 360}, rest},    {TouchPhase::Moved, {640, 360}, rest},
                 {TouchPhase::Ended, {640, 360}, rest}};
    for (const auto& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.phase));
        m_input->Feed({0, step.phase, step.at});
        EXPECT_EQ(m_button->Look(), step.look);
    }

    // Two fingers: the button stays pressed for as long as either that went down on it is over it.
    m_input->Feed({0, TouchPhase::Began, {640, 360}});
    m_input->Feed({1, TouchPhase::Began, {650, 360}});
    m_input->Feed({0, TouchPhase::Ended, {640, 360}});
    EXPECT_EQ(m_button->Look(), pressed);
    m_input->Feed({1, TouchPhase::Moved, {900, 360}});
    EXPECT_EQ(m_button->Look(), rest);
    m_input->Feed({1, TouchPhase::Ended, {900, 360}});

    m_button->SetEnabled(false);
    EXPECT_EQ(m_button->Look(), disabled);
    m_input->Feed({0, TouchPhase::Began, {640, 360}});
    EXPECT_EQ(m_button->Look(), disabled);
    // Switched on again in the middle of that press, it waits for a press of its own.
    m_button->SetEnabled(true);
    EXPECT_EQ(m_button->Look(), rest);
    m_input->Feed({0, TouchPhase::Ended, {640, 360}});
    m_input->Feed({0, TouchPhase::Began, {640, 360}});
    EXPECT_EQ(m_button->Look(), pressed);
    m_button->SetEnabled(false);
    m_button->SetEnabled(true);
    EXPECT_EQ(m_button->Look(), rest) << "a press cut by the switch is over";
}

}  // namespace
}  // namespace Zorlo::Engine
