/// A frame of a displayed battle: two sides of five armies of 60 sprite soldiers facing each other, each with
/// a shadow, each army with a bar of three tiled sprites, ten looping particle effects and ten trails, seen
/// by a battle camera. Once through the frame drawing alone, once as a whole frame of the engine handed to
/// OpenGL ES offscreen, where the screen is drawn only when it is read and nothing reads it here. `batches`
/// is the draw calls of the frame; both should allocate nothing.
#include <memory>

#include "engine/Loop.h"
#include "engine/base/ScopeExit.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/FrameDrawer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Time.h"
#include "engine/scene/SceneObject.h"
#include "support/AllocationCounter.h"
#include "support/OffscreenFrames.h"

namespace Zorlo::Engine {
namespace {

constexpr int32_t kSoldiersPerArmy = 60;
constexpr int32_t kSoldiersPerRow = 10;
/// Frames for the particle effects to reach the number they keep.
constexpr int32_t kWarmUpFrames = 120;

class Battle {
public:
    Battle() {
        Screen() = {1334, 750};
        SceneObject& cameraObject = Root("BattleCamera");
        cameraObject.GetTransform().SetPosition({0, 14, -16});
        cameraObject.GetTransform().SetRotation(FromEulerDegrees({35, 0, 0}));
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.fieldOfView = 40;
        camera.clearFlags = CameraClear::Color;

        Sprite* atlases[4];
        for (Sprite*& atlas : atlases)
            atlas = &MakeSprite(64, 64);
        Sprite& shadow = MakeSprite(32, 16);
        Sprite& bar = MakeSprite(18, 8);
        Material& glow = Object::Create<Material>();
        glow.shader = "Transparent";
        glow.textures["_MainTex"] = MakeSprite(16, 16).texture;
        int32_t shadowOrder = -3;
        for (int32_t side = 0; side < 2; ++side) {
            for (int32_t army = 0; army < 5; ++army) {
                const float armyX = static_cast<float>(army - 2) * 6;
                const float frontZ = side == 0 ? 9.5f : 10.5f;
                const float away = side == 0 ? -1 : 1;
                for (int32_t soldier = 0; soldier < kSoldiersPerArmy; ++soldier) {
                    const int32_t row = soldier / kSoldiersPerRow;
                    const float jitter =
                        static_cast<float>((soldier * 7 + army * 13 + side * 5) % 11) / 20 - 0.25f;
                    const Vector3 at{armyX + static_cast<float>(soldier % kSoldiersPerRow) * 0.5f - 2.25f,
                                     0.32f, frontZ + away * static_cast<float>(row) * 0.6f + jitter};
                    AddSprite(*atlases[(army + side) % 4], at, 500 + row);
                    AddSprite(shadow, at - Vector3(0, 0.3f, 0), shadowOrder--);
                }
                for (int32_t part = 0; part < 3; ++part) {
                    SpriteRenderer& piece = AddSprite(bar, {armyX, 2.5f, frontZ + away * 3}, 600 + part);
                    piece.drawMode = SpriteDrawMode::Tiled;
                    piece.size = {0.18f * 6, 0.08f};
                }
                AddEffect(glow, {armyX, 1, frontZ + away});
            }
        }
    }

    ~Battle() {
        for (const Handle<SceneObject>& root : m_roots) {
            if (root)
                root->DestroyNow();
        }
        Object::FreeDestroyed();
    }

private:
    SceneObject& Root(std::string name) {
        SceneObject& object = SceneObject::Create(std::move(name));
        m_roots.emplace_back(object);
        return object;
    }

    static Sprite& MakeSprite(int32_t width, int32_t height) {
        Texture& texture = Object::Create<Texture>();
        texture.width = width;
        texture.height = height;
        texture.pixels.assign(static_cast<size_t>(width) * height * Texture::kBytesPerPixel, 200);
        Sprite& sprite = Object::Create<Sprite>();
        sprite.texture = texture;
        sprite.rect = {0, 0, width, height};
        return sprite;
    }

    SpriteRenderer& AddSprite(Sprite& sprite, Vector3 position, int32_t order) {
        SceneObject& object = Root("Sprite");
        object.GetTransform().SetPosition(position);
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = sprite;
        renderer.sortingOrder = order;
        return renderer;
    }

    /// A looping spray of about fifty particles, and a trail beside it.
    void AddEffect(Material& material, Vector3 position) {
        SceneObject& object = Root("Effect");
        object.GetTransform().SetPosition(position);
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        system.rateOverTime = 50;
        system.startLifetime = {0.8f, 1.2f};
        system.startSpeed = {1, 2};
        system.startSize = {0.2f, 0.4f};
        system.colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 0.5f, 0, 0}}};
        object.AddComponent<ParticleRenderer>().sharedMaterials = {material};
        SceneObject& trailObject = Root("Trail");
        trailObject.GetTransform().SetPosition(position + Vector3(1, 0, 0));
        trailObject.AddComponent<TrailRenderer>();
    }

    std::vector<Handle<SceneObject>> m_roots;
};

void BattleFrame_Collect(benchmark::State& state) {
    Time::SetClock(std::make_unique<SteppedClock>());
    const ScopeExit realTime([] { Time::SetClock(std::make_unique<RealClock>()); });
    const Battle battle;
    for (int i = 0; i < kWarmUpFrames; ++i)
        Loop::Step();
    FrameDrawer drawer;
    DrawList list;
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
BENCHMARK(BattleFrame_Collect)->Unit(benchmark::kMicrosecond);

void BattleFrame_DrawnOffscreen(benchmark::State& state) {
    Bench::OffscreenFrames frames(state);
    if (!frames.IsOpen())
        return;
    const Battle battle;
    Settings().antiAliasing = 0;
    frames.Step(kWarmUpFrames);
    frames.Time(state);
}
// Frames per second of the wall clock.
BENCHMARK(BattleFrame_DrawnOffscreen)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace Zorlo::Engine
