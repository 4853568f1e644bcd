/// An idle frame of the interface: three canvases drawn by the interface camera, with sixty images and
/// twenty texts that do not change. Once through the frame drawing alone, once as a whole frame of the
/// engine handed to OpenGL ES offscreen and shown, where the screen is drawn only when it is read and
/// nothing reads it here. Both should allocate nothing.
#include <memory>

#include "engine/Loop.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/FrameDrawer.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Time.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/AllocationCounter.h"
#include "support/OffscreenFrames.h"

namespace Zorlo::Engine {
namespace {

constexpr int32_t kImagesPerCanvas = 20;
constexpr int32_t kTextsPerCanvas = 7;

class IdleInterface {
public:
    IdleInterface() {
        Screen() = {1334, 750};
        m_font = Font::FromFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
        SceneObject& cameraObject = SceneObject::Create("UICamera");
        m_roots.emplace_back(cameraObject);
        cameraObject.SetLayer(NameToLayer("UI"));
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 1;
        camera.nearClip = -10;
        camera.farClip = 10;
        camera.clearFlags = CameraClear::Color;
        camera.cullingMask = LayerBit(NameToLayer("UI"));

        Texture& atlas = Object::Create<Texture>();
        atlas.width = atlas.height = 64;
        atlas.pixels.assign(64 * 64 * 4, 200);
        Sprite& sprite = Object::Create<Sprite>();
        sprite.texture = atlas;
        sprite.rect = {0, 0, 64, 64};
        sprite.border = {8, 8, 8, 8};

        const char* names[] = {"MapCanvas", "StaticCanvas", "DynaCanvas"};
        for (int32_t c = 0; c < 3; ++c) {
            SceneObject& object = SceneObject::CreateWith<RectTransform>(names[c]);
            m_roots.emplace_back(object);
            object.SetLayer(NameToLayer("UI"));
            auto& scaler = object.AddComponent<CanvasScaler>();
            scaler.scaleMode = ScaleMode::ScaleWithScreenSize;
            scaler.referenceResolution = {1334, 750};
            Canvas& canvas = object.AddComponent<Canvas>();
            canvas.renderMode = RenderMode::ScreenSpaceCamera;
            canvas.worldCamera = camera;
            canvas.planeDistance = static_cast<float>(c);
            canvas.SetSortingOrder(c - 1);
            for (int32_t i = 0; i < kImagesPerCanvas; ++i) {
                Image& image = Place(object, i).AddComponent<Image>();
                image.sprite = sprite;
                image.imageType = i % 2 == 0 ? ImageType::Sliced : ImageType::Simple;
            }
            for (int32_t i = 0; i < kTextsPerCanvas; ++i) {
                Text& text = Place(object, i).AddComponent<Text>();
                text.font = m_font.get();
                text.fontSize = 20;
                text.text = i % 2 == 0 ? "Gold 12,345" : "<color=#ffe050>金币</color> 678";
            }
        }
    }

    // The texts go before their font.
    ~IdleInterface() {
        for (const Handle<SceneObject>& root : m_roots) {
            if (root)
                root->DestroyNow();
        }
        Object::FreeDestroyed();
    }

private:
    static SceneObject& Place(SceneObject& canvas, int32_t index) {
        SceneObject& object = SceneObject::CreateWith<RectTransform>("Element");
        auto& rect = static_cast<RectTransform&>(object.GetTransform());
        rect.SetParent(canvas.GetTransform(), Transform::Keep::LocalPlacement);
        rect.SetSizeDelta({160, 40});
        rect.SetAnchoredPosition(
            {static_cast<float>(index % 5) * 170 - 340, static_cast<float>(index / 5) * 50});
        return object;
    }

    std::unique_ptr<Font> m_font;
    std::vector<Handle<SceneObject>> m_roots;
};

void IdleUiFrame_Collect(benchmark::State& state) {
    const IdleInterface interface;
    FrameDrawer drawer;
    DrawList list;
    Loop::Step();
    for (int i = 0; i < 3; ++i)
        drawer.Collect(list);
    {
        const Bench::AllocationCounter counter(state);
        for (auto _ : state) {
            drawer.Collect(list);
            benchmark::DoNotOptimize(list.vertices.data());
        }
    }
    state.counters["batches"] = static_cast<double>(list.batches.size());
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(IdleUiFrame_Collect);

void IdleUiFrame_DrawnOffscreen(benchmark::State& state) {
    Bench::OffscreenFrames frames(state);
    if (!frames.IsOpen())
        return;
    const IdleInterface interface;
    Settings().antiAliasing = static_cast<int32_t>(state.range(0));
    // The first frames lay the texts out and send the textures.
    frames.Step(3);
    frames.Time(state);
}
// Frames per second of the wall clock. The argument is the samples a pixel: none, and the engine's default.
BENCHMARK(IdleUiFrame_DrawnOffscreen)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace Zorlo::Engine
