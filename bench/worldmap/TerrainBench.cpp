/// The world map's terrain as the camera pans: a refresh of the ground, the mountains and the shadow around
/// a new centre, alone and as part of whole frames drawn offscreen. The map is made up: every cell with
/// ground on four layers, a mountain on one cell in 37, and the player's cities every 25 cells along the
/// panned row, lighting the shadow around them. After a first round of the centres has sized the buffers,
/// both should allocate nothing.
#include <memory>
#include <vector>

#include "config/proto/WorldEnums.pb.h"
#include "engine/Loop.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DeviceShaders.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/utils/Zlib.h"
#include "support/OffscreenFrames.h"
#include "worldmap/MapData.h"
#include "worldmap/MapFrames.h"
#include "worldmap/MapTerrainMgr.h"
#include "worldmap/MapTerrainSources.h"
#include "worldmap/MapUtil.h"
#include "worldmap/proto/TileSet.pb.h"

namespace Zorlo {
namespace {

using Engine::SceneObject;

constexpr int32_t kEntries = 250;
constexpr int32_t kCitySpacing = 25;
/// The centres of a pan along row 500, a column at a time, as the camera asks after moving 4 columns.
constexpr int32_t kCentres = 50;
constexpr int32_t kColumnStep = 5;

Bytes TileSet(int32_t entries) {
    Server::Config::TileSetUVList tileSet;
    for (int32_t entry = 0; entry < entries; ++entry) {
        Server::Config::TileSetUV& image = *tileSet.add_infos();
        for (int32_t corner = 0; corner < 4; ++corner) {
            Server::Config::FloatVector2& uv = *image.add_uvs();
            uv.set_x(static_cast<float>(entry % 16) / 16);
            uv.set_y(static_cast<float>(corner) / 4);
        }
    }
    return SerializeProto(tileSet);
}

class Cities final : public MapTileRecords {
public:
    bool FindTileRecord(int32_t index, Config::ECLandType& type,
                        Config::ECRelationShip& relation) const override {
        const XVector2 cell = MapUtil::IndexToTile(index);
        if (cell.y != 500 || cell.x % kCitySpacing != 0)
            return false;
        type = Config::ECLandType::CityArea;
        relation = Config::ECRelationShip::Self;
        return true;
    }
};

class PannedTerrain {
public:
    PannedTerrain() {
        m_data.LoadMap([](bool) {});
        auto& cells = *(m_data.MapCellConfigData()->Config = std::make_unique<MapCellList::Cells>());
        for (int32_t index = 0; index < MapCellList::kCellCount; ++index) {
            const int32_t ids = (1 + index % 40) << 24 | (41 + index % 7) << 16 | (60 + index % 3) << 8 | 90;
            cells[static_cast<size_t>(index)] = {0, 0, ids, 0,
                                                 static_cast<uint8_t>(index % 37 == 0 ? 201 : 0)};
        }
        m_root = SceneObject::Create("GroundMesh");
        for (const char* name : {"Layer0", "Layer1", "Layer2"}) {
            SceneObject& layer = SceneObject::Create(name);
            layer.GetTransform().SetParent(m_root->GetTransform());
            layer.AddComponent<Engine::MeshRenderer>();
        }
        m_terrain = std::make_unique<MapTerrainMgr>(m_root->GetTransform(), m_data, &m_cities);
        m_terrain->InitMesh();
    }

    ~PannedTerrain() {
        m_terrain.reset();
        if (m_root)
            m_root->DestroyNow();
        Engine::Object::FreeDestroyed();
    }

    /// Refreshes around the next centre of the pan.
    void Pan() {
        const int32_t column = 250 + kColumnStep * (m_step++ % kCentres);
        m_terrain->RefreshMesh(column, 500);
    }

    /// The ground and shadow drawn with the map's shaders, on an atlas of 16 by 1 pictures, and the camera
    /// looking straight down on the window.
    void Show() {
        Engine::Texture& atlas = Engine::Object::Create<Engine::Texture>();
        atlas.width = 64;
        atlas.height = 4;
        atlas.pixels.assign(64 * 4 * 4, 180);
        const auto materialOf = [&](std::string_view shader) -> Engine::Material& {
            Engine::Material& material = Engine::Object::Create<Engine::Material>();
            material.shader = std::string(shader);
            material.SetTexture(Engine::Material::kMainTexture, atlas);
            return material;
        };
        const auto layer = [&](std::string_view name) {
            return Handle<SceneObject>(m_root->GetTransform().Find(name)->Owner());
        };
        layer("Layer0")->GetComponent<Engine::MeshRenderer>()->sharedMaterials = {
            materialOf(Engine::DeviceShaders::kGround)};
        layer("Layer2")->GetComponent<Engine::MeshRenderer>()->sharedMaterials = {
            materialOf(Engine::DeviceShaders::kShadow)};
        layer("Layer1")->GetComponent<Engine::MeshRenderer>()->sharedMaterials = {materialOf("Transparent")};

        SceneObject& cameraObject = SceneObject::Create("Map camera");
        cameraObject.GetTransform().SetParent(m_root->GetTransform());
        cameraObject.GetTransform().SetPosition(MapUtil::TileToWorldPosRef(300, 500) +
                                                Engine::Vector3(0, 30, 0));
        cameraObject.GetTransform().SetRotation(MapUtil::LookRotation);
        Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 8;
        camera.clearFlags = Engine::CameraClear::Color;
        cameraObject.AddComponent<Panner>().terrain = this;
    }

private:
    /// Pans once a frame.
    struct Panner final : Engine::Component {
        void OnUpdate() override { terrain->Pan(); }
        PannedTerrain* terrain = nullptr;
    };

    MapData m_data{[](std::string_view fileName, MapData::FetchResult result) {
        result(fileName == MapData::kCellFile ? Zlib::Deflate({}) : TileSet(kEntries));
    }};
    Cities m_cities;
    Handle<SceneObject> m_root;
    std::unique_ptr<MapTerrainMgr> m_terrain;
    int32_t m_step = 0;
};

void TerrainRefresh(benchmark::State& state) {
    PannedTerrain terrain;
    Bench::TimeFrames(state, kCentres, [&terrain] { terrain.Pan(); });
}
BENCHMARK(TerrainRefresh)->Unit(benchmark::kMicrosecond);

void TerrainPanFrame_DrawnOffscreen(benchmark::State& state) {
    Bench::OffscreenFrames frames(state);
    if (!frames.IsOpen())
        return;
    Engine::Screen() = {1334, 750};
    PannedTerrain terrain;
    terrain.Show();
    Bench::TimeFrames(state, kCentres + 3, [&frames] { frames.Step(1); });
}
BENCHMARK(TerrainPanFrame_DrawnOffscreen)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace Zorlo
