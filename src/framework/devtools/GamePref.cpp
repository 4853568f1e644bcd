#include "framework/devtools/GamePref.h"

#include <asio/buffer.hpp>
#include <fmt/core.h>
#include <malloc.h>

#include <set>

#include "assets/ABMgr.h"
#include "assets/ABPath.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Renderers.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/facades/XObject.h"
#include "net/debug/DebugClient.h"
#include "ui/TextExt.h"

namespace Zorlo::DevTools {

namespace {

using namespace Engine;

constexpr Color kFpsColor{0, 1, 0, 1};
constexpr int32_t kFpsFontSize = 20;

/// The allocator's account stands in for the profiler's, which this engine does not have: the heap in use,
/// no managed or temporary heap, and what the allocator holds from the system, used and unused.
std::string MemoryCounters() {
    const struct mallinfo2 heap = mallinfo2();
    const size_t reserved = heap.arena + heap.hblkhd;
    return fmt::format("{},0,0,0,{},{},{}", heap.uordblks, heap.uordblks + heap.hblkhd, reserved,
                       heap.fordblks);
}

void CollectObjects(SceneObject& object, std::vector<SceneObject*>& found) {
    found.push_back(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i)
        CollectObjects(object.Child(i), found);
}

size_t TriangleIndices(const Handle<Mesh>& mesh) { return mesh ? mesh->triangles.size() : 0; }

struct RendererCounters {
    int32_t meshRenderers = 0, skinnedRenderers = 0, enabled = 0, visible = 0;
    size_t meshIndices = 0, skinnedIndices = 0, visibleIndices = 0;
    std::set<std::string> materials, shaders;

    void Count(const Renderer& renderer) {
        const bool shown = renderer.IsActiveAndEnabled();
        enabled += renderer.IsEnabled() ? 1 : 0;
        visible += shown ? 1 : 0;
        for (const Handle<Material>& material : renderer.sharedMaterials) {
            if (material) {
                materials.insert(material->Name());
                shaders.insert(material->shader);
            }
        }
        size_t indices = 0;
        if (renderer.Kind() == RendererKind::Mesh) {
            ++meshRenderers;
            const Handle<MeshFilter> filter = renderer.Owner().GetComponent<MeshFilter>();
            indices = filter ? TriangleIndices(filter->sharedMesh) : 0;
            meshIndices += indices;
        } else if (renderer.Kind() == RendererKind::SkinnedMesh) {
            ++skinnedRenderers;
            indices = TriangleIndices(static_cast<const SkinnedMeshRenderer&>(renderer).sharedMesh);
            skinnedIndices += indices;
        }
        visibleIndices += shown ? indices : 0;
    }

    // This engine draws no shadows, batches nothing statically and has neither light probes nor motion
    // vectors: those counts are 0.
    std::string Text() const {
        return fmt::format("{},{},{},{},{},{},0,0,0,0,0,{},{},{},{}", meshRenderers, skinnedRenderers,
                           materials.size(), shaders.size(), enabled, visible, meshIndices, skinnedIndices,
                           meshIndices + skinnedIndices, visibleIndices);
    }
};

}  // namespace

void GamePref::OnCreate() {
    EngineSettings& settings = Settings();
    settings.runInBackground = true;
    settings.targetFrameRate = 60;
    settings.qualityLevel = 5;
    settings.vSyncCount = 0;
    settings.screenMaySleep = false;
    Init(Ip, Port);
    XObject::DontDestroyOnLoad(Owner());
    CreateFpsLabel();
}

void GamePref::CreateFpsLabel() {
    // Asked for where it is not, the font would be one more error of the asset manager's.
    if (!UI::TextExt::GlobalFont() && !ABMgr::instance().ParseAssetPath(UI::TextExt::kFontPath)) {
        Log::Write(LogKind::Warning, "The performance reporter has no font and shows no frame rate");
        return;
    }
    // A canvas without a scaler has one unit to the pixel; it stands below the reporter, so that it goes with
    // it and outlives scene loads with it.
    SceneObject& canvasObject = SceneObject::CreateWith<RectTransform>("FpsCanvas");
    canvasObject.GetTransform().SetParent(GetTransform(), Transform::Keep::LocalPlacement);
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::ScreenSpaceOverlay;
    canvas.SetSortingOrder(kLabelSortingOrder);
    canvas.Refresh();

    // The label's rectangle is (0, 0, 120, 32) with its origin at the screen's top left and y going down,
    // as a screen pass lays out: the rectangle hangs from the canvas's top-left corner by its own.
    SceneObject& labelObject = SceneObject::CreateWith<RectTransform>("Fps");
    auto& rect = static_cast<RectTransform&>(labelObject.GetTransform());
    rect.SetParent(canvasObject.GetTransform(), Transform::Keep::LocalPlacement);
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({kLabelWidth, kLabelHeight});
    rect.SetAnchoredPosition({0, 0});
    auto& label = labelObject.AddComponent<UI::TextExt>();
    label.ChangeFont();
    // A font that fails to load has had its fault logged by the loader.
    if (!label.font) {
        XObject::Destroy(canvasObject);
        return;
    }
    label.color = kFpsColor;
    label.fontSize = kFpsFontSize;
    label.text = std::to_string(Fps);
    m_fpsLabel = label;
}

void GamePref::Init(const std::string& ip, int32_t port) {
    RunId = DateTimeToUnixTimestamp(XUtils::LocalNow());
    asio::ip::udp::resolver resolver(m_context);
    const auto endpoints = resolver.resolve(asio::ip::udp::v4(), ip, std::to_string(port));
    client = std::make_unique<asio::ip::udp::socket>(m_context, asio::ip::udp::v4());
    client->connect(endpoints.begin()->endpoint());
    Send(DebugClient::DeviceLine(RunId, AppName, ABPath::instance().deviceID()));
}

void GamePref::Send(std::string_view msg) {
    if (!client)
        throw NullError("The performance reporter has no socket");
    client->send(asio::buffer(msg.data(), msg.size()));
}

int64_t GamePref::DateTimeToUnixTimestamp(LocalTime time) {
    return DebugClient::DateTimeToUnixTimestamp(time);
}

const LocalTime& GamePref::UnixStartTime() { return DebugClient::s_unixStartTime; }

LocalTime GamePref::UnixTimestampToDateTime(int64_t seconds) {
    return UnixStartTime() + std::chrono::seconds(seconds);
}

void GamePref::OnUpdate() {
    ++frames;
    m_unstepped += Time::DeltaSeconds();
    while (m_unstepped >= kFixedStepSeconds) {
        m_unstepped -= kFixedStepSeconds;
        FixedStep();
    }
    if (m_fpsLabel)
        m_fpsLabel->text = std::to_string(Fps);
}

void GamePref::FixedStep() {
    fpsTime -= kFixedStepSeconds;
    if (fpsTime <= 0) {
        const double now = Time::RealSeconds();
        Fps = static_cast<int32_t>(frames / (now - lastInterval));
        frames = 0;
        lastInterval = now;
        fpsTime = 1;
    }
    if (!IsRuning)
        return;
    UpLoadTime -= kFixedStepSeconds;
    if (UpLoadTime <= 0) {
        UpLoadTime = kUploadSeconds;
        Send(CounterLine());
    }
}

std::string GamePref::CounterLine() const {
    std::vector<SceneObject*> objects;
    for (const Handle<SceneObject>& root : Scene::Roots())
        CollectObjects(*root, objects);

    int32_t active = 0;
    size_t components = 0;
    int32_t systems = 0, emitting = 0, playing = 0, stopped = 0, particles = 0, maxParticles = 0;
    RendererCounters renderers;
    for (SceneObject* object : objects) {
        active += object->IsActiveInHierarchy() ? 1 : 0;
        components += object->Components().size();
        for (Component* component : object->Components()) {
            if (const auto* system = dynamic_cast<const ParticleSystem*>(component)) {
                ++systems;
                emitting += system->IsEmitting() ? 1 : 0;
                playing += system->IsPlaying() ? 1 : 0;
                stopped += system->IsPlaying() ? 0 : 1;
                particles += system->ParticleCount();
                maxParticles += system->maxParticles;
            } else if (const auto* renderer = dynamic_cast<const Renderer*>(component)) {
                renderers.Count(*renderer);
            }
        }
    }
    // Objects are never static here, and a particle system is never paused.
    return fmt::format("Total,{},{},{},{},{},{},{},{},{},0,{},{},{},0,{},{},{},{},{},{},{}", UserId, RunId,
                       Theme, Scene::Name(), DateTimeToUnixTimestamp(XUtils::LocalNow()), Fps,
                       MemoryCounters(), objects.size(), active, components, systems, emitting, playing,
                       stopped, particles, maxParticles, renderers.Text(), Ray, Batch);
}

}  // namespace Zorlo::DevTools
