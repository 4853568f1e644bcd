// The sample's world map dragged from one corner to the other with 200 marches on it. The client boots in the
// bench's own process as `zorlo --headless --mute --map` boots it, on the packed sample: the generated cell
// file and tile sets, the map manager with its terrain, shadow, fog, tile cache and view window, the map
// camera, the sample's hot-update map module and its art. The finger is the window's mouse: its presses,
// moves and releases go in as the window's events, stroke after stroke along the map's diagonal, and the
// camera follows them as it follows a player's drag. The 200 marches are real ones of the sample's art, each
// of them handed to the map manager as the hot-update layer hands one over, in server seconds; they lie along
// the diagonal from one end to the other, most of them at small angles to it, so that a view always holds
// several of their lines, and none arrives during the pan.
//
// Each timed frame is the main thread's whole frame, in one of three ways of drawing:
// - `DrawListOnly`: the frame's draw list is made (the cameras' culling, sorting and batches), and nothing
//   is handed to the graphics driver;
// - `HandedToDriver`: as the headless client draws, the list's vertices, indices and textures go to OpenGL
//   ES, and the screen's own passes are kept to be drawn when the screen is read, which is never;
// - `Rasterised`: the same, with one pixel of the screen read back after every frame, so that the software
//   driver draws every frame's screen and the main thread waits for it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "assets/ABPath.h"
#include "config/proto/WorldEnums.pb.h"
#include "engine/Loop.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/FrameDrawer.h"
#include "engine/graphics/ScreenCapture.h"
#include "engine/platform/Screen.h"
#include "framework/app/Client.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "hotfix/HotDomain.h"
#include "hotfix/HotfixImpl_Interpreter.h"
#include "support/LuaAllocationCounter.h"
#include "support/SampleClient.h"
#include "support/SampleWindows.h"
#include "support/TempFolder.h"
#include "worldmap/MapCamera.h"
#include "worldmap/MapFrames.h"
#include "worldmap/MapMgr.h"
#include "worldmap/MapTerrainMgr.h"
#include "worldmap/MapUtil.h"
#include "worldmap/MarchEntity.h"

namespace Zorlo::Bench {
namespace {

enum class Drawing { DrawListOnly, HandedToDriver, Rasterised };

constexpr int32_t kMarches = 200;
/// The pan's strokes: a press, moves of the same length, and a release where the last move ended.
constexpr int32_t kStrokes = 200;
constexpr int32_t kMovesAStroke = 22;
constexpr int32_t kFramesAStroke = kMovesAStroke + 2;
constexpr int32_t kPanFrames = kStrokes * kFramesAStroke;
/// Enough for the map to be built: a minute at sixty frames a second.
constexpr int32_t kMostBootFrames = 3600;
/// Two seconds for what the first frames with the marches load.
constexpr int32_t kSettlingFrames = 120;
/// The stroke may take this much of the screen's width or height.
constexpr float kMostOfTheScreen = 0.9f;
/// The strokes go a little farther than the corners, where the camera stops.
constexpr float kOvershoot = 1.01f;
/// The sample army's speed, in the march time's units.
constexpr float kArmySpeed = 300;
/// Beyond its march time at that speed, each march lasts an hour more, so that none arrives during the pan.
constexpr int32_t kSlack = 3600;

const Config::ECRelationShip kRelations[] = {Config::Self,       Config::Ally,      Config::Enemy,
                                             Config::AllyFriend, Config::AllyEnemy, Config::Master,
                                             Config::Slave,      Config::DummyAlly};

/// The map's corners as the camera's centre reaches them: its bounds.
Engine::Vector3 StartCorner() { return {MapCamera::kOuterBound.x, 0, MapCamera::kOuterBound.w}; }
Engine::Vector3 EndCorner() { return {MapCamera::kOuterBound.z, 0, MapCamera::kOuterBound.y}; }

int32_t Clamped(int32_t coordinate) { return std::clamp(coordinate, 0, 999); }

/// March k of the 200 crosses the diagonal at the k-th two-hundredth of its length, in one of eight
/// directions, most of them at small angles to it, and reaches 5 to 100 cells to either side. They go out,
/// come back and, one in five, turn back on the way; their runners are anywhere on their lines.
MarchValueObject MarchAcross(int32_t k, int32_t now) {
    const float along = (static_cast<float>(k) + 0.5f) / kMarches;
    const XVector2 middle = MapUtil::WorldToTilePosRef(StartCorner() + (EndCorner() - StartCorner()) * along);
    static constexpr int32_t kSteps[8][2] = {{1, 1}, {2, 1}, {1, 2}, {3, 2}, {1, 0}, {2, 3}, {0, 1}, {1, -1}};
    const int32_t reach = 5 + (k * 37) % 96;
    const int32_t dx = kSteps[k % 8][0] * reach;
    const int32_t dy = kSteps[k % 8][1] * reach;
    const int32_t from = MapUtil::LogicToIndex(Clamped(middle.x - dx), Clamped(middle.y - dy));
    const int32_t to = MapUtil::LogicToIndex(Clamped(middle.x + dx), Clamped(middle.y + dy));
    const int32_t total = MapUtil::CalcMarchTime(from, to, kArmySpeed) + kSlack;
    const MarchId id(2, k + 1);
    const Config::ECRelationShip relation = kRelations[k % 8];
    const int32_t walked = total * (k % 10) / 10;
    if (k % 5 == 4) {
        // Turned back 20 s ago, on its way home since, which it reaches well after the pan.
        const int32_t begin = now + 40 - (total - walked);
        return {id, relation, begin, begin + total, now - 20, MarchValueObject::kActRecall, from, to, false};
    }
    const int32_t act = k % 2 == 0 ? MarchValueObject::kActGo : MarchValueObject::kActReturn;
    return {id, relation, now - walked, now - walked + total, 0, act, from, to, false};
}

/// The window's mouse, as SDL reports it: points from the top left, which are the screen's pixels here.
void Mouse(Uint32 type, Engine::Vector2 screen) {
    SDL_Event event{};
    event.type = type;
    const int x = static_cast<int>(std::lround(screen.x));
    const int y = static_cast<int>(std::lround(static_cast<float>(Engine::Screen().height) - screen.y));
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

/// Strokes of the finger along one line of the screen, each from its start to its end, moving the camera
/// by the same step every frame in between.
class Strokes {
public:
    Strokes(Engine::Vector2 start, Engine::Vector2 end) : m_start(start), m_end(end) {}

    /// The window's events of the frame that follows `frame` frames of strokes.
    void Feed(int32_t frame) const {
        const int32_t step = frame % kFramesAStroke;
        if (step == 0) {
            Mouse(SDL_MOUSEMOTION, m_start);
            Mouse(SDL_MOUSEBUTTONDOWN, m_start);
        } else if (step <= kMovesAStroke) {
            Mouse(SDL_MOUSEMOTION, m_start + (m_end - m_start) * (static_cast<float>(step) / kMovesAStroke));
        } else {
            Mouse(SDL_MOUSEBUTTONUP, m_end);
        }
    }

private:
    Engine::Vector2 m_start;
    Engine::Vector2 m_end;
};

bool IsMapShown() {
    return MapMgr::instance().GetMapLogicCamera() && MapMgr::instance().Terrain() &&
           Testing::IsShown(Testing::kMapWindow, "Battle") &&
           !Testing::IsWindowShown(Testing::kLoadingWindow);
}

/// Whether the line from `from` to `to` crosses the rectangle of the ground around `centre`, by clipping it.
bool Crosses(Engine::Vector3 from, Engine::Vector3 to, Engine::Vector3 centre, Engine::Vector2 half) {
    float enter = 0;
    float leave = 1;
    const auto clip = [&](float start, float change, float low, float high) {
        if (change == 0)
            return start >= low && start <= high;
        float near = (low - start) / change;
        float far = (high - start) / change;
        if (near > far)
            std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        return enter <= leave;
    };
    return clip(from.x, to.x - from.x, centre.x - half.x, centre.x + half.x) &&
           clip(from.z, to.z - from.z, centre.z - half.y, centre.z + half.y);
}

/// How many of the marches the map's camera shows: their lines, and their runners.
struct InView {
    int32_t lines = 0;
    int32_t runners = 0;
};

InView MarchesInView(const Engine::Camera& camera) {
    const Engine::Vector3 centre = camera.GetTransform().Position();
    const Engine::Vector2 half(camera.orthographicSize * camera.Aspect(), camera.orthographicSize);
    InView seen;
    for (int32_t k = 0; k < kMarches; ++k) {
        const MarchEntity* march = MapMgr::instance().GetMarchEntity(MarchId(2, k + 1));
        if (!march || !march->RunnerTf())
            continue;
        const MarchValueObject& value = march->Value();
        seen.lines += Crosses(MapUtil::TileToWorldPosRef(value.From), MapUtil::TileToWorldPosRef(value.To),
                              centre, half)
                          ? 1
                          : 0;
        const Engine::Vector3 runner = camera.WorldToViewportPoint(march->RunnerTf()->Position());
        seen.runners += runner.x >= 0 && runner.x <= 1 && runner.y >= 0 && runner.y <= 1 ? 1 : 0;
    }
    return seen;
}

/// The sample's map shown as `zorlo --map` shows it, with the camera's centre at the first corner and the 200
/// marches on it.
class SampleMap {
public:
    explicit SampleMap(benchmark::State& state) {
        // The server build's boot sets the asset paths for the whole process, for good.
        if (ABPath::instance().inServer()) {
            state.SkipWithError("the server build has booted in this process: run the map's benches alone");
            return;
        }
        m_client = std::make_unique<RunningClient>(
            ParseClientOptions({"--headless", "--mute", "--map", "--home", m_home.Path()}));
        if (!m_client->IsReady() || !m_client->Window()) {
            state.SkipWithError("the client did not start, or draws nothing");
            return;
        }
        for (int32_t frame = 0; frame < kMostBootFrames && !IsMapShown(); ++frame)
            m_client->StepFrame();
        if (!IsMapShown()) {
            state.SkipWithError("the map did not show");
            return;
        }
        MapMgr& map = MapMgr::instance();
        map.GotoWorld(StartCorner());
        m_client->StepFrame();
        const int32_t now = XInterface::GameEngine().GetServerTimeNow();
        for (int32_t k = 0; k < kMarches; ++k)
            map.HandleMarchSingle(MarchAcross(k, now), true);
        // What the first frames of the marches load.
        Step(kSettlingFrames);
        m_isShown = true;
    }

    bool IsShown() const { return m_isShown; }
    RunningClient& Client() { return *m_client; }
    void Step(int32_t frames) {
        for (int32_t frame = 0; frame < frames; ++frame)
            m_client->StepFrame();
    }

private:
    const Testing::TempFolder m_home;
    std::unique_ptr<RunningClient> m_client;
    bool m_isShown = false;
};

void MapPan(benchmark::State& state, Drawing drawing) {
    SampleMap sample(state);
    if (!sample.IsShown())
        return;
    RunningClient& client = sample.Client();
    MapMgr& map = MapMgr::instance();
    const Handle<Engine::Camera> camera = map.GetMapCamera();

    // From the corner, stroke after stroke, the finger takes the camera to the other corner.
    const Engine::Vector3 centre = map.GetMapLogicCamera()->TargetPosition();
    const Engine::Vector3 stroke =
        (EndCorner() - StartCorner()) * (kOvershoot / static_cast<float>(kStrokes));
    // The ground under the finger stays there: the finger moves the other way.
    const Engine::Vector3 screenStart = camera->WorldToScreenPoint(centre + stroke * 0.5f);
    const Engine::Vector3 screenEnd = camera->WorldToScreenPoint(centre - stroke * 0.5f);
    const Engine::Vector2 middle(static_cast<float>(Engine::Screen().width) / 2,
                                 static_cast<float>(Engine::Screen().height) / 2);
    const Engine::Vector2 across = Engine::Vector2(screenEnd) - Engine::Vector2(screenStart);
    if (std::abs(across.x) > kMostOfTheScreen * static_cast<float>(Engine::Screen().width) ||
        std::abs(across.y) > kMostOfTheScreen * static_cast<float>(Engine::Screen().height)) {
        state.SkipWithError("a stroke would leave the screen");
        return;
    }
    const Strokes strokes(middle - across * 0.5f, middle + across * 0.5f);
    const Strokes back(middle + across * 0.5f, middle - across * 0.5f);

    // A drag's first strokes, there and back.
    for (int32_t frame = 0; frame < 2 * kFramesAStroke; ++frame) {
        (frame < kFramesAStroke ? strokes : back).Feed(frame);
        client.StepFrame();
    }

    auto* hotfix = dynamic_cast<HotfixImpl_Interpreter*>(XInterface::HotfixMgr().impl());
    if (!hotfix || !hotfix->Domain()) {
        state.SkipWithError("the hot-update layer runs in no interpreter");
        return;
    }
    Engine::FrameDrawer drawer;
    Engine::DrawList list;
    if (drawing == Drawing::DrawListOnly) {
        Engine::Loop::SetFrameDraw([&drawer, &list] { drawer.Collect(list); });
        sample.Step(kSettlingFrames);
    }

    const XVector2 startCell = map.GetCameraCenterLogic();
    std::vector<double> refreshMS;
    refreshMS.reserve(kPanFrames);
    uint64_t otherAllocations = 0;
    int64_t linesInView = 0;
    int64_t runnersInView = 0;
    int32_t fewestLinesInView = kMarches;
    {
        const LuaAllocationCounter luaCounter(state, hotfix->Domain()->State());
        FrameRecord record(state);
        int32_t frame = 0;
        for (auto _ : state) {
            strokes.Feed(frame++);
            const int32_t refreshedX = map.Terrain()->X();
            const int32_t refreshedY = map.Terrain()->Y();
            const FrameRecord::Frame took = record.Time([&client, drawing] {
                client.StepFrame();
                if (drawing == Drawing::Rasterised)
                    benchmark::DoNotOptimize(Engine::ReadScreenPixels(0, 0, 1, 1));
            });
            if (map.Terrain()->X() != refreshedX || map.Terrain()->Y() != refreshedY) {
                refreshMS.push_back(took.ms);
            } else {
                otherAllocations += took.allocations;
            }
            const InView seen = MarchesInView(*camera);
            linesInView += seen.lines;
            runnersInView += seen.runners;
            fewestLinesInView = std::min(fewestLinesInView, seen.lines);
        }
        record.Report(state);
    }
    const XVector2 endCell = map.GetCameraCenterLogic();
    if (map.RealMarchCount() != kMarches)
        state.SkipWithError("a march ended during the pan");
    if (drawing == Drawing::DrawListOnly)
        Engine::Loop::SetFrameDraw(nullptr);

    state.counters["from_x"] = startCell.x;
    state.counters["from_y"] = startCell.y;
    state.counters["to_x"] = endCell.x;
    state.counters["to_y"] = endCell.y;
    state.counters["refreshes"] = static_cast<double>(refreshMS.size());
    state.counters["refresh_p50_ms"] = Percentile(refreshMS, 0.5);
    state.counters["refresh_p99_ms"] = Percentile(refreshMS, 0.99);
    state.counters["allocs_without_refresh"] =
        static_cast<double>(otherAllocations) / static_cast<double>(kPanFrames - refreshMS.size());
    state.counters["lines_in_view"] = static_cast<double>(linesInView) / kPanFrames;
    state.counters["fewest_lines_in_view"] = fewestLinesInView;
    state.counters["runners_in_view"] = static_cast<double>(runnersInView) / kPanFrames;
}

BENCHMARK_CAPTURE(MapPan, DrawListOnly, Drawing::DrawListOnly)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kPanFrames);
BENCHMARK_CAPTURE(MapPan, HandedToDriver, Drawing::HandedToDriver)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kPanFrames);
BENCHMARK_CAPTURE(MapPan, Rasterised, Drawing::Rasterised)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kPanFrames);

/// The map's own steps of those frames alone, on the same map: the march pass of the 200 marches, with the
/// camera at the first corner; and the terrain's refresh around the next of the 200 centres along the
/// diagonal, 10 apart, whole (the ground, the mountains, the tiles of the view and the shadow), or only its
/// shadow, or whole around the same centre, where the view's tiles stay as they were.
enum class Work { MarchPass, Refresh, Shadow, RefreshInPlace };

void SampleMapStep(benchmark::State& state, Work work) {
    SampleMap sample(state);
    if (!sample.IsShown())
        return;
    MapMgr& map = MapMgr::instance();
    MapTerrainMgr& terrain = *map.Terrain();
    int32_t centre = 0;
    const auto next = [&centre] {
        const float along = static_cast<float>(centre++ % kMarches) / kMarches;
        const XVector2 cell =
            MapUtil::WorldToTilePosRef(StartCorner() + (EndCorner() - StartCorner()) * along);
        return XVector2(cell.x, cell.y / 2 * 2);
    };
    switch (work) {
        case Work::MarchPass:
            TimeFrames(state, kSettlingFrames, [&map] {
                map.OnRun();
                map.OnRunLater();
            });
            break;
        case Work::Refresh:
            TimeFrames(state, kMarches, [&] {
                const XVector2 cell = next();
                terrain.RefreshMesh(cell.x, cell.y);
            });
            break;
        case Work::Shadow:
            TimeFrames(state, kMarches, [&] {
                const XVector2 cell = next();
                terrain.RefreshShadow(cell.x, cell.y);
            });
            break;
        case Work::RefreshInPlace:
            TimeFrames(state, 2, [&terrain] { terrain.RefreshMesh(terrain.X(), terrain.Y()); });
            break;
    }
}

BENCHMARK_CAPTURE(SampleMapStep, MarchPass, Work::MarchPass)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SampleMapStep, Refresh, Work::Refresh)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SampleMapStep, Shadow, Work::Shadow)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SampleMapStep, RefreshInPlace, Work::RefreshInPlace)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Zorlo::Bench
