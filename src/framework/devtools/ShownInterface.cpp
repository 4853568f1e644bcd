/*
 * Describes what the player sees as JSON: the game state, the screen size, the shown windows with
 * their controls, and a running battle with its big-skill casts. Look finds what the fingers
 * touch, then walks down from each canvas; AddWindows picks out the windows and WindowLook gathers
 * the controls of each. LookAtBattle compares each hero with the previous look, so its counts
 * depend on Look being called regularly. ShownInterfaceFile saves the text when it has changed.
 */
#include "framework/devtools/ShownInterface.h"

#include <glm/common.hpp>

#include <array>
#include <memory>
#include <vector>

#include "battle/flow/LBattleSide.h"
#include "battle/flow/LInterface.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/objects/LObjectType.h"
#include "battle/units/skills/LFightSkill.h"
#include "battle/units/skills/LSkillIndex.h"
#include "engine/base/Files.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "ui/WindowBehaviour.h"

namespace Zorlo::DevTools {

namespace {

using Json = nlohmann::ordered_json;
using Engine::SceneObject;
using Engine::Vector2;

/// The control's rectangle in whole pixels from the screen's top left: the bounds of its corners, mapped
/// back from the canvas's affine mapping of screen points into the control's space.
Json ScreenRect(const Engine::RectTransform& rect, const Engine::Canvas& canvas) {
    // Three screen points fix the affine mapping: where the screen's origin lands, and how far one
    // pixel to the side and one pixel up move in the control's space.
    const Vector2 origin = canvas.ScreenToLocal(rect, {0, 0});
    const Vector2 x = canvas.ScreenToLocal(rect, {1, 0}) - origin;
    const Vector2 y = canvas.ScreenToLocal(rect, {0, 1}) - origin;
    const float determinant = x.x * y.y - y.x * x.y;
    // A zero determinant means the mapping cannot be inverted; the empty rectangle avoids a
    // division by zero.
    if (determinant == 0)
        return Json::array({0, 0, 0, 0});
    // Solves for the pixel offsets by Cramer's rule. At two pixels to the unit, x is (0.5, 0), y
    // is (0, 0.5) and the determinant 0.25, so a local offset of (10, 4) gives (20, 8).
    const auto toScreen = [&](Vector2 local) {
        const Vector2 to = local - origin;
        return Vector2{(to.x * y.y - y.x * to.y) / determinant, (x.x * to.y - to.x * x.y) / determinant};
    };
    const Engine::Rect local = rect.GetRect();
    // All four corners are needed, since under a rotation the two opposite ones need not bound the
    // rectangle.
    const std::array corners{toScreen(local.min), toScreen(local.Max()),
                             toScreen({local.min.x, local.Max().y}), toScreen({local.Max().x, local.min.y})};
    // The bounds start from a real corner; starting from zero would stretch them to the screen's
    // origin.
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2 corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    const auto height = static_cast<float>(Engine::Screen().height);
    const auto whole = [](float value) { return static_cast<int32_t>(glm::round(value)); };
    // Screen points count y upwards, the result downwards: with a height of 1080, a control from y
    // 900 to 1000 gets top 80 and height 100.
    return Json::array({whole(low.x), whole(height - high.y), whole(high.x - low.x), whole(high.y - low.y)});
}

/// The objects under the fingers that are down now, as the pointer's ray cast finds them.
std::vector<Handle<SceneObject>> UnderFingers() {
    std::vector<Handle<SceneObject>> hits;
    for (const Engine::Touch& touch : Engine::Input().touches) {
        // A touch that ended or was canceled is still in the list but presses nothing any more.
        if (touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Canceled)
            continue;
        if (const Handle<Engine::Graphic> hit = Engine::PointerInput::Raycast(touch.position))
            hits.emplace_back(&hit->Owner());
    }
    return hits;
}

/// A press goes to the nearest button up from what is under the finger, as a click would.
bool IsPressed(const SceneObject& button, const std::vector<Handle<SceneObject>>& underFingers) {
    for (const Handle<SceneObject>& hit : underFingers) {
        // Climbs from the hit graphic through its parents. A disabled button is passed by, while
        // the first enabled one ends the climb for this finger, so a button further up does not
        // count as pressed.
        for (const SceneObject* object = hit.Get(); object;) {
            const Handle<Engine::Button> handler = object->GetComponent<Engine::Button>();
            if (handler && handler->IsActiveAndEnabled()) {
                if (object == &button)
                    return true;
                break;
            }
            const Handle<Engine::Transform> parent = object->GetTransform().Parent();
            object = parent ? &parent->Owner() : nullptr;
        }
    }
    return false;
}

/// An enabled graphic other than a text: an image, a shape. A text counts only for what it says.
bool DrawsPicture(const SceneObject& object) {
    for (Engine::Component* component : object.Components()) {
        const auto* graphic = dynamic_cast<const Engine::Graphic*>(component);
        if (graphic && graphic->IsActiveAndEnabled() && !dynamic_cast<const Engine::Text*>(graphic))
            return true;
    }
    return false;
}

struct WindowLook {
    const std::vector<Handle<SceneObject>>& underFingers;
    Json& controls;

    /// The shown controls below `object`, in drawing order: whatever draws something or takes a tap. A
    /// window inside the window is its own.
    void AddControls(const SceneObject& object) {
        for (size_t i = 0; i < object.ChildCount(); ++i) {
            const SceneObject& child = object.Child(i);
            // Skipping the child skips its whole subtree. A nested window is not lost, because
            // AddWindows goes through the same children itself.
            if (!child.IsActiveInHierarchy() || child.GetComponent<WindowBehaviour>())
                continue;
            AddControl(child);
            // Runs whether or not the child was listed, so a plain container is left out while its
            // contents still appear.
            AddControls(child);
        }
    }

    void AddControl(const SceneObject& object) {
        const Handle<Engine::Text> text = object.GetComponent<Engine::Text>();
        const Handle<Engine::Button> button = object.GetComponent<Engine::Button>();
        const auto* rect = dynamic_cast<const Engine::RectTransform*>(&object.GetTransform());
        const Handle<Engine::Canvas> canvas = Engine::Canvas::Of(object.GetTransform());
        const bool hasText = text && text->IsActiveAndEnabled() && !text->text.empty();
        // A button is listed even when it draws nothing or is disabled. An object without a
        // RectTransform or a canvas has no rectangle to report and is dropped.
        if (!rect || !canvas || (!hasText && !button && !DrawsPicture(object)))
            return;
        Json control{{"name", object.Name()}, {"rect", ScreenRect(*rect, *canvas)}};
        if (hasText)
            control["text"] = text->text;
        if (button) {
            control["button"] = {{"interactable", button->IsEnabled()},
                                 {"pressed", button->IsEnabled() && IsPressed(object, underFingers)}};
        }
        controls.push_back(std::move(control));
    }
};

/// The shown windows below `object`, in drawing order.
void AddWindows(const SceneObject& object, const std::vector<Handle<SceneObject>>& underFingers,
                Json& windows) {
    if (!object.IsActiveInHierarchy())
        return;
    const Handle<WindowBehaviour> behaviour = object.GetComponent<WindowBehaviour>();
    const WindowPtr window = behaviour ? behaviour->MasterWindow() : nullptr;
    if (window && !window->IsDestroyed()) {
        Json controls = Json::array();
        WindowLook{underFingers, controls}.AddControls(object);
        windows.push_back(
            {{"id", window->windowId()}, {"name", object.Name()}, {"controls", std::move(controls)}});
    }
    // The search goes on below a window too, so a nested window gets its own entry after the one
    // around it.
    for (size_t i = 0; i < object.ChildCount(); ++i)
        AddWindows(object.Child(i), underFingers, windows);
}

}  // namespace

Json ShownInterface::Look() {
    // The ray casts are done once per look and shared by all windows.
    const std::vector<Handle<SceneObject>> underFingers = UnderFingers();
    Json windows = Json::array();
    for (const Handle<Engine::Canvas>& canvas : Engine::Canvas::InDrawingOrder())
        AddWindows(canvas->Owner(), underFingers, windows);
    Json look{{"state", EnumName(XInterface::GameEngine().CurrentState())},
              {"screen", {Engine::Screen().width, Engine::Screen().height}},
              {"windows", std::move(windows)}};
    // Outside a battle the result is null and the "battle" key is absent.
    if (Json battle = LookAtBattle(); !battle.is_null())
        look["battle"] = std::move(battle);
    return look;
}

// A hero begins its big skill when that becomes its current skill; a skill's end clears the current one, and
// every skill lasts longer than a frame.
Json ShownInterface::LookAtBattle() {
    const std::shared_ptr<RootHolder> holder = LInterface::FindHolder(0);
    const PlayerState location = holder ? holder->location() : PlayerState::Undefined;
    // The test relies on the order of PlayerState's values: each state between the two named here
    // counts as battle.
    const bool isOn = location >= PlayerState::PrepareBattle && location <= PlayerState::BattleRecReport;
    // With -1 stored while no battle is on, a next battle that starts at frame 0 is not taken for
    // a step back. A drop from frame 900 to 3 is, and clears the counts.
    const int32_t frame = isOn ? holder->LogicHolder().GetBattleFrame() : -1;
    // A battle that has ended, or one that began again without a frame between, counts from nothing.
    if (!isOn || frame < m_battleFrame) {
        m_isCasting.clear();
        m_castsA = m_castsB = 0;
    }
    m_battleFrame = frame;
    if (!isOn)
        return {};
    for (const std::shared_ptr<LFightObject>& unit :
         holder->LogicHolder().BattleServerMgr().GetAllSceneUnits(false)) {
        if (!unit || unit->GetObjectType() != LObjectType::TYPE_HERO)
            continue;
        const std::shared_ptr<LFightSkill>& skill = unit->currSkill();
        const bool isCasting = skill && skill->GetSkillIndex() == LSkillIndex::INDEX_TYPE_BIG;
        // A unit met for the first time starts as not casting, so one already in its big skill
        // counts at once.
        bool& wasCasting = m_isCasting[unit->GetObjectKey()];
        // Counts the change into the skill, not the frames it lasts: looks that see none, big,
        // big, none, big add two casts.
        if (isCasting && !wasCasting)
            ++(unit->GetBattleSide() == LBattleSide::ASide ? m_castsA : m_castsB);
        wasCasting = isCasting;
    }
    return {
        {"location", EnumName(location)}, {"frame", frame}, {"casts", {{"A", m_castsA}, {"B", m_castsB}}}};
}

// The text is compared without the newline that the file gets, which is why it is taken off again
// before being kept. It is remembered after the replacement, so if that throws, the next call
// tries again.
void ShownInterfaceFile::Refresh() {
    std::string described = m_interface.Look().dump();
    if (described == m_written)
        return;
    described += '\n';
    Files::Replace(m_path, ByteSpan(reinterpret_cast<const uint8_t*>(described.data()), described.size()));
    described.pop_back();
    m_written = std::move(described);
}

}  // namespace Zorlo::DevTools
