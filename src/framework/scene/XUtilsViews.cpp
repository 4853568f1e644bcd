/*
 * Converts points between cameras, greys interface elements, adds a press effect and computes
 * shapes on the ground. The conversions share one path: a source camera turns a world point into a
 * screen point, and a target camera turns that back into its own world, with depth replaced where
 * a canvas or window sets it. SetGray and ResetGray work as a pair through GrayContent, which
 * recognises text that GrayText has wrapped. The hexagon's angle is the one value kept for the
 * whole process.
 */
#include "framework/scene/XUtilsViews.h"

#include <memory>
#include <optional>

#include "engine/base/ProcessWide.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/text/Regex.h"
#include "framework/scene/LookRotation.h"
#include "math/MathX.h"
#include "math/SaturatingCast.h"
#include "ui/BtnTriggerListener.h"
#include "ui/ColdWindow.h"
#include "ui/WindowMgr.h"

namespace Zorlo::XUtils {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHexagonLift = 0.1f;
constexpr Engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Engine::Color kWhite{1, 1, 1, 1};
constexpr Engine::Vector3 kPressedScale{1.05f, 1.05f, 1};
constexpr float kPressSeconds = 0.1f;
constexpr float kReleaseSeconds = 0.05f;

struct Hexagon {
    // A third of pi, or 60 degrees, which makes the hexagon regular.
    float angle = 1.0471976f;
};

/// The content inside a greyed text's colour tag, when the text carries one.
std::optional<std::string> GrayContent(std::string_view text) {
    // Static, so the pattern is compiled on the first call and not for each text.
    static const Regex pattern(GameConst::STR_REGEXPATTERN);
    const std::vector<Regex::Groups> matches = pattern.Matches(text);
    if (matches.empty())
        return std::nullopt;
    return std::string(matches.front().at(1));
}

/// The format's one placeholder takes the content as it stands, braces and all.
std::string GrayText(std::string_view content) {
    const std::string_view format = GameConst::GrayColorFormat;
    const size_t at = format.find("{0}");
    // Joined by hand because a formatting call could take braces in the content for placeholders.
    // The 3 is the length of "{0}", which the format must contain.
    return std::string(format.substr(0, at)) + std::string(content) + std::string(format.substr(at + 3));
}

/// The anchored position with the local depth.
Engine::Vector3 AnchoredPosition3D(const Engine::RectTransform& rect) {
    const Engine::Vector2 anchored = rect.AnchoredPosition();
    return {anchored.x, anchored.y, rect.LocalPosition().z};
}

// Turns a missing camera into an error that names it. The reference is good only as long as the
// camera lives.
const Engine::Camera& Required(const Handle<Engine::Camera>& camera, const char* which) {
    if (!camera)
        throw NullError(std::string("There is no ") + which + " camera.");
    return *camera;
}

}  // namespace

float& HexagonAngle() { return ProcessWide<Hexagon>().angle; }

Engine::Vector3 TransPosBetweenCamers(const Engine::Camera& camSrc, const Engine::Camera& dest,
                                      Engine::Vector3 pos) {
    // The screen point is handed on whole, its z included, so the depth seen by `camSrc` is the
    // depth used in `dest`.
    return dest.ScreenToWorldPoint(camSrc.WorldToScreenPoint(pos));
}

Engine::Vector3 GetTransformForward(const Engine::Transform* trans) {
    if (!trans)
        return Engine::Vector3(0);
    const Engine::Vector3 position = trans->Position();
    // The result is a point, not a direction, and its height is 0 whatever the object's own. A
    // turn of 90 degrees gives sine 1 and cosine 0, so the point is (x + 1, 0, z).
    const float angle = Engine::ToEulerDegrees(trans->Rotation()).y * kPi / 180;
    return {position.x + MathX::Sin(angle), 0, position.z + MathX::Cos(angle)};
}

void ChangeTransBetweenCameras(const Engine::Camera& camSrc, const Engine::Camera& dest,
                               Engine::Transform& trans) {
    // Must be taken before SetPosition, since it is worked out from the old position. LookAt comes
    // last because it turns the object from its new place.
    const Engine::Vector3 forward = GetTransformForward(&trans);
    trans.SetPosition(TransPosBetweenCamers(camSrc, dest, trans.Position()));
    LookAt(trans, TransPosBetweenCamers(camSrc, dest, forward));
}

Engine::Vector3 WorldToUIPoint(const Engine::Canvas& canvas, Engine::Vector3 worldPos) {
    const Handle<Engine::Camera> main = Engine::Camera::Main();
    if (!main)
        return Engine::Vector3(0);
    Engine::Vector3 point =
        Required(canvas.worldCamera, "canvas").ScreenToWorldPoint(main->WorldToScreenPoint(worldPos));
    // The depth left by the conversion is that of the world point, so the canvas's own replaces
    // it.
    point.z = AnchoredPosition3D(canvas.Rect()).z;
    return point;
}

Engine::Vector3 UIPointToWorld(const Engine::Canvas& canvas, Engine::Vector3 uiPos) {
    // The z of `uiPos` is dropped: the point is taken to lie on the canvas.
    const Engine::Vector3 onCanvas{uiPos.x, uiPos.y, AnchoredPosition3D(canvas.Rect()).z};
    const Engine::Vector3 screen = Required(canvas.worldCamera, "canvas").WorldToScreenPoint(onCanvas);
    return Required(Engine::Camera::Main(), "main").ScreenToWorldPoint(screen);
}

Engine::Vector3 WorldToWindow(Engine::Vector3 worldPos, int32_t windowId, Engine::Vector3 offset) {
    Engine::Vector3 screen = Required(Engine::Camera::Main(), "main").WorldToScreenPoint(worldPos);
    // Drops the world point's depth, so only the window's and the offset's z count in the
    // conversion below.
    screen.z = 0;
    if (const WindowPtr window = ColdWindow::FindWindow(windowId)) {
        if (const Handle<Engine::SceneObject> root = window->GetWindowSceneObject()) {
            // The window's root must have a RectTransform, or the cast throws std::bad_cast.
            // Without such a window or root the point is simply not shifted.
            screen += AnchoredPosition3D(dynamic_cast<const Engine::RectTransform&>(root->GetTransform()));
        }
    }
    screen += offset;
    Engine::Vector3 point =
        Required(WindowMgr::instance().uiCamera(), "interface").ScreenToWorldPoint(screen);
    point.z = 0;
    return point;
}

void SetRectTransWidth(Engine::RectTransform& trans, float width) {
    trans.SetSizeDelta({width, trans.SizeDelta().y});
}

void SetRectTransHeight(Engine::RectTransform& trans, float height) {
    trans.SetSizeDelta({trans.SizeDelta().x, height});
}

void SetGray(const Engine::Transform& trans) {
    for (const Handle<Engine::Image> image : trans.Owner().GetComponentsInChildren<Engine::Image>())
        image->color = kGrey;
    for (const Handle<Engine::Text> text : trans.Owner().GetComponentsInChildren<Engine::Text>()) {
        // The colour tag takes effect only in rich text; otherwise it would show as plain
        // characters.
        text->richText = true;
        // Text already wrapped is left alone, so a second call does not nest the tags and one
        // ResetGray is enough.
        if (!GrayContent(text->text))
            text->text = GrayText(text->text);
    }
}

void ResetGray(const Engine::Transform& trans) {
    for (const Handle<Engine::Image> image : trans.Owner().GetComponentsInChildren<Engine::Image>())
        image->color = kWhite;
    for (const Handle<Engine::Text> text : trans.Owner().GetComponentsInChildren<Engine::Text>()) {
        if (std::optional<std::string> content = GrayContent(text->text))
            text->text = std::move(*content);
    }
}

void ClickEnlarge(Engine::SceneObject& go) {
    UI::BtnTriggerListener& listener = UI::BtnTriggerListener::Get(go);
    // The handlers capture nothing and work on the object passed to them, which may be empty by
    // then.
    listener.onDown = [](UI::GameObject pressed) {
        if (!pressed)
            return;
        const Handle<Engine::Button> button = pressed->GetComponent<Engine::Button>();
        if (button && !button->IsEnabled())
            return;
        Engine::ScaleTo(pressed->GetTransform(), kPressedScale, kPressSeconds);
    };
    listener.onUp = [](UI::GameObject released) {
        // Returns to scale 1, not to the scale before the press. A disabled button is not excluded
        // here, so one disabled while held down still shrinks back.
        if (released)
            Engine::ScaleTo(released->GetTransform(), Engine::Vector3(1), kReleaseSeconds);
    };
}

// The field of view is the whole angle, not its half, as the view has always been measured.
bool GetViewPort(const Engine::Collider& collider, const Engine::Camera& camera, Engine::Vector3& center,
                 int32_t& width, int32_t& deep) {
    // Cleared first, so a miss leaves zeros and not the caller's old values.
    center = Engine::Vector3(0);
    width = 0;
    deep = 0;
    const Engine::Transform& eye = camera.GetTransform();
    const std::optional<Engine::RaycastHit> hit =
        collider.Raycast(Engine::Ray(eye.Position(), eye.Forward()));
    if (!hit)
        return false;
    center = hit->point;
    const float distance = glm::distance(eye.Position(), center);
    // Converted to whole metres before doubling, so the width is even. At distance 10 and 60
    // degrees, 17.32 becomes 17 and the width 34.
    width = 2 * SaturatingCast<int32_t>(distance * MathX::Tan(camera.fieldOfView * kPi / 180));
    const Engine::ScreenSize screen = Engine::Screen();
    // The width scaled by the screen's proportions: 34 on a 1920 × 1080 screen gives 19. The
    // product is taken in 64 bits against overflow, and a screen of width 0 would divide by zero.
    deep = screen.width == 0 ? 0 : static_cast<int32_t>(int64_t{width} * screen.height / screen.width);
    return true;
}

std::array<Engine::Vector3, 6> GetHexagon(Engine::Vector3 center, float radius) {
    // Read at each call, so a change made through HexagonAngle shows in the next outline.
    const float angle = HexagonAngle();
    const float side = MathX::Sin(angle) * radius;
    const float slant = MathX::Cos(angle) * radius;
    const float y = center.y + kHexagonLift;
    // The corners run in order round the outline, clockwise with x to the right and z up. At 60
    // degrees and radius 2, side is about 1.73 and slant 1.
    return {{{center.x - side, y, center.z + slant},
             {center.x, y, center.z + radius},
             {center.x + side, y, center.z + slant},
             {center.x + side, y, center.z - slant},
             {center.x, y, center.z - radius},
             {center.x - side, y, center.z - slant}}};
}

}  // namespace Zorlo::XUtils
