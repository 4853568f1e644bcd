// The screen capture that covers the client while it restarts, and the developer's button.

#include "battle/units/attributes/LObjectConst.h"
#include "engine/graphics/ScreenCapture.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Screen.h"
#include "engine/resources/BuiltinResources.h"
#include "engine/resources/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/core/facades/XObject.h"
#include "ui/EmptyRaycast.h"
#include "ui/WindowMgr.h"

namespace Zorlo {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;

/// The waiting overlay drawn over the picture, from the application's own resources.
constexpr std::string_view kCushionMaskTemplate = "Cusion/CusionMask";
const std::string kScreenName = std::string(WindowMgr::SCREEN_CAPTURE_PREFIX) + "screen";
const std::string kCushionMaskName = std::string(WindowMgr::SCREEN_CAPTURE_PREFIX) + "_cusionMask";

constexpr uint8_t kOpaque = 255;

// The developer's button, at the top edge of the topmost layer.
constexpr Engine::Vector2 kGMButtonSize{152.3f, 56};
constexpr Engine::Vector2 kGMButtonPosition{236, -28};

/// Covers its parent, whatever the parent's size, one unit larger each way.
void PlaceOverParent(Engine::Transform& node) {
    node.SetLocalPosition(Engine::Vector3(0));
    node.SetLocalScale(Engine::Vector3(1));
    node.SetLocalRotation(Engine::kNoRotation);
    if (auto* rect = dynamic_cast<RectTransform*>(&node)) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({1, 1});
    }
}

SceneObject& CreateRect(std::string name, Handle<Engine::Transform> parent) {
    SceneObject& go = SceneObject::CreateWith<RectTransform>(std::move(name));
    go.GetTransform().SetParent(parent, Engine::Transform::Keep::LocalPlacement);
    go.SetLayer(LObjectConst::LAYER_UI);
    return go;
}

/// The screen as it stands, as a picture without transparency.
Handle<Engine::Sprite> ReadScreen() {
    const Engine::ScreenSize screen = Engine::Screen();
    auto& texture = Engine::Object::Create<Engine::Texture>();
    texture.width = screen.width;
    texture.height = screen.height;
    texture.format = Engine::TextureFormat::Rgb24;
    texture.pixels = Engine::ReadScreenPixels(0, 0, screen.width, screen.height);
    for (size_t alpha = Engine::Texture::kBytesPerPixel - 1; alpha < texture.pixels.size();
         alpha += Engine::Texture::kBytesPerPixel)
        texture.pixels[alpha] = kOpaque;

    auto& sprite = Engine::Object::Create<Engine::Sprite>();
    sprite.texture = texture;
    sprite.rect = {0, 0, screen.width, screen.height};
    return sprite;
}

/// The first child of each generation takes the prefix and its depth, so that the restart finds them.
void NameMaskChildren(SceneObject& mask) {
    if (mask.ChildCount() == 0)
        return;
    SceneObject& child = mask.Child(0);
    child.SetName(std::string(WindowMgr::SCREEN_CAPTURE_PREFIX) + "0");
    if (child.ChildCount() > 0)
        child.Child(0).SetName(std::string(WindowMgr::SCREEN_CAPTURE_PREFIX) + "1");
}

}  // namespace

Task WindowMgr::Capture() { return CaptureTask(); }

// The manager lives for the whole process; the task reaches it through its instance, not through this.
Task WindowMgr::CaptureTask() {
    co_yield Wait::EndOfFrame();
    const Handle<Engine::Sprite> picture = ReadScreen();

    const Handle<SceneObject> root = WindowMgr::instance().FindCaptureRoot();
    SceneObject& screen = CreateRect(kScreenName, root->GetTransform());
    PlaceOverParent(screen.GetTransform());
    screen.AddComponent<Engine::Image>().sprite = picture;

    if (const Handle<SceneObject> original =
            Engine::BuiltinResources::Load<SceneObject>(kCushionMaskTemplate)) {
        SceneObject& mask = Engine::Instantiate(*original, root->GetTransform());
        mask.SetName(kCushionMaskName);
        PlaceOverParent(mask.GetTransform());
        NameMaskChildren(mask);
    }
}

Handle<SceneObject> WindowMgr::FindCaptureRoot() const {
    if (const Handle<SceneObject> found = Engine::Scene::Find(SCREEN_CAPTURE_ROOT_NAME))
        return found;
    SceneObject& root = CreateRect(std::string(SCREEN_CAPTURE_ROOT_NAME), GetWindowParent(WindowType::GUIDE));
    PlaceOverParent(root.GetTransform());
    return root;
}

void WindowMgr::CloseCapture() {
    if (const Handle<SceneObject> found = Engine::Scene::Find(SCREEN_CAPTURE_ROOT_NAME))
        XObject::DestroyImmediate(found);
}

void WindowMgr::InitGMBtn() {
    if (m_isInitGMBtn)
        return;
    m_isInitGMBtn = true;
    SceneObject& button = CreateRect("GMButton", GetWindowParent(WindowType::TOPPEST));
    button.SetLayer(Engine::NameToLayer("UI"));
    auto& rect = static_cast<RectTransform&>(button.GetTransform());
    // Hung from the parent's top edge.
    rect.SetAnchorMin({rect.AnchorMin().x, 1});
    rect.SetAnchorMax({rect.AnchorMax().x, 1});
    rect.SetSizeDelta(kGMButtonSize);
    rect.SetAnchoredPosition(kGMButtonPosition);
    rect.SetLocalScale(Engine::Vector3(1));
    button.AddComponent<EmptyRaycast>();
    button.AddComponent<Engine::Button>().AddClickListener([] {
        WindowMgr& windows = WindowMgr::instance();
        if (const WindowPtr window = windows.FindWindow(WindowConst::WINDOW_GM_COMMOND))
            windows.CloseWindow(window, CloseFlag::Destroy);
        else
            windows.OpenWindow(WindowConst::WINDOW_GM_COMMOND);
    });
}

}  // namespace Zorlo
