// The interface root: the canvases, the event object, the interface camera and the layer parents.

#include "battle/units/attributes/LObjectConst.h"
#include "engine/platform/Screen.h"
#include "engine/resources/ResourceTypes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PointerInput.h"
#include "framework/core/facades/XObject.h"
#include "framework/core/log/XLog.h"
#include "framework/core/utils/SceneSearch.h"
#include "ui/EmptyRaycast.h"
#include "ui/InterfaceTypes.h"
#include "ui/RectLayout.h"
#include "ui/SortOrderCtrl.h"
#include "ui/WindowMgr.h"

namespace Zorlo {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;

constexpr std::string_view kRootName = "UISystem";
constexpr std::string_view kTypeRootName = "TypeRoot";
constexpr Engine::Vector3 kRootPosition{0, 100, 0};

// The drawing orders of the map and the dynamic canvases, the static one keeping 0, and how far each stands
// in front of the interface camera, in metres.
constexpr int32_t kMapCanvasOrder = -1;
constexpr int32_t kDynaCanvasOrder = 1;
constexpr float kMapCanvasDistance = 0;
constexpr float kStaticCanvasDistance = 1;
constexpr float kDynaCanvasDistance = 2;

// The interface camera sees the interface layer alone, in a picture two units high.
constexpr float kCameraSize = 1;
constexpr float kCameraNear = -10;
constexpr float kCameraFar = 10;
constexpr float kCameraDepth = 10;

/// The layers up to TOPPEST hang under TypeRoot, the two map layers under the map canvas.
constexpr int32_t kLastStaticLayer = static_cast<int32_t>(WindowType::TOPPEST);

SceneObject& CreateChild(std::string name, Engine::Transform& parent) {
    SceneObject& child = SceneObject::CreateWith<RectTransform>(std::move(name));
    child.GetTransform().SetParent(parent, Engine::Transform::Keep::LocalPlacement);
    child.SetLayer(LObjectConst::LAYER_UI);
    return child;
}

void Stretch(SceneObject& go) {
    auto& rect = static_cast<RectTransform&>(go.GetTransform());
    RectLayout::Stretch(rect);
    rect.SetLocalPosition(Engine::Vector3(0));
    rect.SetLocalScale(Engine::Vector3(1));
}

/// A screen as wide as the reference one, in proportion, or wider keeps the height; a narrower one the width.
/// The window may change its shape later, so the scaler makes that choice again whenever it scales: the
/// match value records the choice for the screen at the start.
void ScaleWithScreen(SceneObject& canvas, Engine::Vector2 referenceResolution) {
    auto& scaler = canvas.AddComponent<Engine::CanvasScaler>();
    scaler.scaleMode = Engine::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = referenceResolution;
    const Engine::ScreenSize screen = Engine::Screen();
    const bool narrower = static_cast<float>(screen.width) / static_cast<float>(screen.height) <
                          referenceResolution.x / referenceResolution.y;
    scaler.matchWidthOrHeight = narrower ? 0.0f : 1.0f;
    scaler.screenMatchMode = Engine::ScreenMatchMode::Expand;
}

Handle<Engine::Canvas> CreateCanvas(std::string name, SceneObject& root, float planeDistance,
                                    int32_t sortingOrder) {
    SceneObject& go = CreateChild(std::move(name), root.GetTransform());
    auto& canvas = go.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::RenderMode::ScreenSpaceCamera;
    canvas.planeDistance = planeDistance;
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

}  // namespace

void WindowMgr::Init() {
    if (m_bInited)
        return;
    m_canScrollWheel = true;
    UI::RegisterInterfaceTypes();
    RebuildUIObject(m_goUIRoot, m_staticCanvas, ReferenceResolution, m_dynaCanvas, m_uiCamera, m_mapCanvas);
    InitWindowRoot();
    m_bInited = true;
}

void WindowMgr::RebuildUIObject(Handle<SceneObject>& goUIRoot, Handle<Engine::Canvas>& staticCanvas,
                                Engine::Vector2 referenceResolution, Handle<Engine::Canvas>& dynaCanvas,
                                Handle<Engine::Camera>& uiCamera, Handle<Engine::Canvas>& mapCanvas) {
    if (Engine::Scene::Find(kRootName))
        return;
    SceneObject& root = SceneObject::Create(std::string(kRootName));
    XObject::DontDestroyOnLoad(root);
    root.GetTransform().SetPosition(kRootPosition);
    root.SetLayer(LObjectConst::LAYER_UI);
    goUIRoot = root;

    mapCanvas = CreateCanvas("MapCanvas", root, kMapCanvasDistance, kMapCanvasOrder);
    ScaleWithScreen(mapCanvas->Owner(), referenceResolution);
    staticCanvas = CreateCanvas("StaticCanvas", root, kStaticCanvasDistance, 0);
    ScaleWithScreen(staticCanvas->Owner(), referenceResolution);
    dynaCanvas = CreateCanvas("DynaCanvas", root, kDynaCanvasDistance, kDynaCanvasOrder);
    dynaCanvas->Owner().AddComponent<Engine::CanvasScaler>();

    CreateChild("EventSystem", root.GetTransform()).AddComponent<Engine::PointerInput>();

    SceneObject& cameraObject = CreateChild("UICamera", root.GetTransform());
    cameraObject.GetTransform().SetLocalPosition(Engine::Vector3(0));
    cameraObject.GetTransform().SetLocalScale(Engine::Vector3(1));
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.clearFlags = Engine::CameraClear::DepthOnly;
    camera.cullingMask = Engine::LayerBit(LObjectConst::LAYER_UI);
    camera.orthographic = true;
    camera.orthographicSize = kCameraSize;
    camera.nearClip = kCameraNear;
    camera.farClip = kCameraFar;
    camera.depth = kCameraDepth;
    uiCamera = camera;
    for (const Handle<Engine::Canvas>& canvas : {mapCanvas, staticCanvas, dynaCanvas})
        canvas->worldCamera = camera;
}

void WindowMgr::InitWindowRoot() {
    if (!m_goUIRoot || !m_staticCanvas || !m_mapCanvas)
        return;
    if (XUtils::FindChild(m_goUIRoot->GetTransform(), kTypeRootName))
        return;
    SceneObject& typeRoot = CreateChild(std::string(kTypeRootName), m_staticCanvas->GetTransform());
    Stretch(typeRoot);
    for (const EnumMember& member : EnumMembers<WindowType>()) {
        if (member.value == static_cast<int32_t>(WindowType::WINTYPECOUNT))
            continue;
        Engine::Transform& parent =
            member.value <= kLastStaticLayer ? typeRoot.GetTransform() : m_mapCanvas->GetTransform();
        SceneObject& layer = CreateChild(std::string(member.name), parent);
        Stretch(layer);
        m_cacheWinParent.Set(member.value, static_cast<RectTransform&>(layer.GetTransform()));
    }
}

Handle<RectTransform> WindowMgr::GetWindowParent(WindowType windowType) const {
    const Handle<RectTransform>* parent = m_cacheWinParent.Find(static_cast<int32_t>(windowType));
    if (!parent || !*parent) {
        XLog::LogError("can't not find windowType = " + EnumName(windowType));
        return {};
    }
    return *parent;
}

void WindowMgr::SetCanvasOrderLayer(int32_t layer) {
    if (m_staticCanvas)
        m_staticCanvas->SetSortingOrder(layer);
}

}  // namespace Zorlo
