#include <gmock/gmock.h>

#include "engine/base/Files.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/devtools/ShownInterface.h"
#include "support/Fixtures.h"
#include "support/TempFolder.h"
#include "ui/IWindowBase.h"
#include "ui/WindowBehaviour.h"

namespace Zorlo::DevTools {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Json = nlohmann::ordered_json;

/// A window as the manager would have made it, with nothing behind it but its id.
class StandingWindow final : public IWindowBase {
public:
    StandingWindow(int32_t id, Handle<SceneObject> object) : m_id(id), m_object(object) {}

    int32_t windowId() const override { return m_id; }
    void AddUiBase(std::shared_ptr<UIBase> /*uiBase*/) override {}
    bool RemoveUiBase(const std::shared_ptr<UIBase>& /*uiBase*/) override { return false; }
    void DoInitWindow(Handle<SceneObject> /*go*/, const std::string& /*className*/,
                      int32_t /*winId*/) override {}
    void DoParams(const std::any& /*openParam*/) override {}
    void DoOpen() override {}
    void DoUpdate() override {}
    void DoClose() override {}
    void DoDestroyOnlyFromWindowMgr() override { m_isDestroyed = true; }
    void DoVisible(bool /*bVisible*/) override {}
    void DoDisable() override {}
    void DoEnable() override {}
    void Show() override {}
    void Hide() override {}
    bool IsDestroyed() const override { return m_isDestroyed; }
    Handle<SceneObject> GetWindowSceneObject() const override { return m_object; }

private:
    int32_t m_id;
    Handle<SceneObject> m_object;
    bool m_isDestroyed = false;
};

// The screen is 1280 x 720 at scale 1, so the canvas point (x, y) lies under the pixel (640 + x, 360 + y)
// from the bottom left, and (640 + x, 360 - y) from the top left.
class ShownInterfaceTest : public Testing::FrameworkTest {
protected:
    ShownInterfaceTest() {
        Engine::Screen().width = 1280;
        Engine::Screen().height = 720;
        SceneObject& canvas = SceneObject::CreateWith<Engine::RectTransform>("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        m_canvas = &canvas;
    }

    /// A window object over the whole canvas, known to its behaviour as the window `id`.
    SceneObject& Window(int32_t id) {
        SceneObject& object = Child("Wnd" + std::to_string(id), *m_canvas, {0, 0}, {1280, 720});
        auto window = std::make_shared<StandingWindow>(id, &object);
        object.AddComponent<WindowBehaviour>().SetMasterWindow(window);
        m_windows.push_back(window);
        return object;
    }

    /// A rectangle of that size, centred on the point of its parent's middle.
    static SceneObject& Child(std::string name, SceneObject& parent, Vector2 centre, Vector2 size) {
        SceneObject& object = SceneObject::CreateWith<Engine::RectTransform>(std::move(name));
        auto& rect = static_cast<Engine::RectTransform&>(object.GetTransform());
        rect.SetParent(parent.GetTransform(), Engine::Transform::Keep::LocalPlacement);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(centre);
        return object;
    }

    /// A button with its label, as the sample's templates make one.
    static SceneObject& Button(std::string name, SceneObject& window, Vector2 centre, std::string label) {
        SceneObject& button = Child(name, window, centre, {200, 100});
        button.AddComponent<Engine::Image>();
        button.AddComponent<Engine::Button>();
        SceneObject& text = Child(name + "Label", button, {0, 0}, {200, 100});
        text.AddComponent<Engine::Text>().text = std::move(label);
        text.GetComponent<Engine::Text>()->raycastTarget = false;
        return button;
    }

    Json Look() {
        StepFrames();
        return m_shown.Look();
    }

    static Json Names(const Json& window) {
        Json names = Json::array();
        for (const Json& control : window["controls"])
            names.push_back(control["name"]);
        return names;
    }

    SceneObject* m_canvas = nullptr;
    std::vector<std::shared_ptr<StandingWindow>> m_windows;
    ShownInterface m_shown;
};

TEST_F(ShownInterfaceTest, TellsTheShownWindowsTheirTextsAndWhereTheirButtonsAre) {
    SceneObject& login = Window(1004);
    Button("Start", login, {100, 200}, "Start");
    SceneObject& chat = Button("Chat", login, {-400, -300}, "Chat");
    chat.GetComponent<Engine::Button>()->SetEnabled(false);
    Child("Hidden", login, {0, 0}, {10, 10}).AddComponent<Engine::Text>().text = "unseen";
    login.GetTransform().Find("Hidden")->Owner().SetActive(false);
    Child("Blank", login, {0, 0}, {10, 10}).AddComponent<Engine::Text>();
    Child("Hand", login, {-100, 0}, {50, 60}).AddComponent<Engine::Image>();
    Child("Holder", login, {0, 0}, {10, 10});
    SceneObject& closed = Window(1401);
    Button("Close", closed, {0, 0}, "Close");
    closed.SetActive(false);
    Window(1006);

    const Json look = Look();
    EXPECT_EQ(look["screen"], Json::parse("[1280, 720]"));
    EXPECT_TRUE(look["state"].is_string());
    EXPECT_FALSE(look.contains("battle"));
    // In drawing order, the closed window and the control that is switched off left out, and so are a text
    // that says nothing and an object that draws nothing; a picture is there.
    ASSERT_EQ(look["windows"].size(), 2);
    const Json& shown = look["windows"][0];
    EXPECT_EQ(shown["id"], 1004);
    EXPECT_EQ(Names(shown), Json::parse(R"(["Start", "StartLabel", "Chat", "ChatLabel", "Hand"])"));
    EXPECT_EQ(shown["controls"][0], Json::parse(R"({"name": "Start", "rect": [640, 110, 200, 100],
                                                    "button": {"interactable": true, "pressed": false}})"));
    EXPECT_EQ(shown["controls"][1], Json::parse(R"({"name": "StartLabel", "rect": [640, 110, 200, 100],
                                                    "text": "Start"})"));
    EXPECT_EQ(shown["controls"][2]["rect"], Json::parse("[140, 610, 200, 100]"));
    EXPECT_EQ(shown["controls"][2]["button"]["interactable"], false);
    EXPECT_EQ(shown["controls"][4], Json::parse(R"({"name": "Hand", "rect": [515, 330, 50, 60]})"));
    EXPECT_EQ(look["windows"][1]["id"], 1006);

    // A destroyed window is gone, whatever is left of its object.
    m_windows.back()->DoDestroyOnlyFromWindowMgr();
    EXPECT_EQ(Look()["windows"].size(), 1);
}

TEST_F(ShownInterfaceTest, AButtonIsPressedWhileAFingerIsDownOverItOrWhatItHolds) {
    SceneObject& window = Window(1101);
    Button("Send", window, {0, 0}, "Send");
    Button("Camp", window, {300, 0}, "Camp");
    const auto pressed = [&](const std::string& name) {
        const Json look = m_shown.Look();
        for (const Json& control : look["windows"][0]["controls"])
            if (control["name"] == name)
                return control["button"]["pressed"].get<bool>();
        throw std::logic_error("no control " + name);
    };
    StepFrames();

    Engine::Input().touches = {{0, Engine::TouchPhase::Stationary, {650, 360}}};
    EXPECT_TRUE(pressed("Send"));
    EXPECT_FALSE(pressed("Camp"));
    // Off every button, and once the finger is lifted, nothing is pressed.
    Engine::Input().touches = {{0, Engine::TouchPhase::Moved, {10, 10}}};
    EXPECT_FALSE(pressed("Send"));
    Engine::Input().touches = {{0, Engine::TouchPhase::Ended, {650, 360}}};
    EXPECT_FALSE(pressed("Send"));
    // A button that takes no tap is not pressed either.
    Engine::Input().touches = {{0, Engine::TouchPhase::Began, {950, 360}}};
    EXPECT_TRUE(pressed("Camp"));
    window.GetTransform().Find("Camp")->Owner().GetComponent<Engine::Button>()->SetEnabled(false);
    EXPECT_FALSE(pressed("Camp"));
    Engine::Input().touches.clear();
}

TEST_F(ShownInterfaceTest, TheFileIsReplacedOnlyWhenWhatIsShownChanges) {
    Testing::TempFolder folder;
    const std::string path = folder.Path() + "/shown.json";
    SceneObject& window = Window(1004);
    Button("Start", window, {0, 0}, "Start");
    ShownInterfaceFile file(path);
    StepFrames();

    file.Refresh();
    const Bytes written = Files::Read(path);
    EXPECT_EQ(Json::parse(written)["windows"][0]["id"], 1004);
    // The same screen again leaves the file as it is: a reader's copy stands.
    Files::Replace(path, Bytes{'{', '}'});
    StepFrames();
    file.Refresh();
    EXPECT_EQ(Files::Read(path), (Bytes{'{', '}'}));

    window.GetTransform().Find("Start/StartLabel")->Owner().GetComponent<Engine::Text>()->text = "Welcome";
    StepFrames();
    file.Refresh();
    EXPECT_EQ(Json::parse(Files::Read(path))["windows"][0]["controls"][1]["text"], "Welcome");
}

}  // namespace
}  // namespace Zorlo::DevTools
