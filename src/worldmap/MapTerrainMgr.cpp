/*
 * Builds the terrain window's meshes once and then, for each new centre, rewrites only what they
 * show and where their node stands. InitMesh must come first, since it sizes the coordinate arrays
 * and leaves in vtBuff the mountain quads that later refreshes copy. RefreshMesh then limits the
 * centre, stores it and passes the same values to every step, so that ground, mountains, node and
 * shadow agree on one window. Ground and mountains both read their cells through ShownCell, while
 * PutImage serves the ground and the shadow alike. Clear ends this cycle: with the node forgotten,
 * neither a refresh nor another InitMesh does anything.
 */
#include "worldmap/MapTerrainMgr.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "worldmap/CellImages.h"
#include "worldmap/MapData.h"
#include "worldmap/MapTerrainSources.h"
#include "worldmap/MapUtil.h"
#include "worldmap/proto/TileSet.pb.h"

namespace Zorlo {

namespace {

constexpr float kCellWidth = MapUtil::TileWidth;
constexpr float kCellHeight = MapUtil::TileHeight;
constexpr std::string_view kGroundChild = "Layer0";
constexpr std::string_view kMountainChild = "Layer1";
constexpr std::string_view kShadowChild = "Layer2";
/// From the centre of the refresh's cell to the terrain node, in world units: the window's nine columns to
/// the left, less the centre's own half cell, and its 22 rows above, less half a row.
constexpr float kNodeLeftOfCentre = 19;
constexpr float kNodeAboveCentre = 11 + 0.5f;

Engine::Transform& ChildOf(const Engine::Transform& node, std::string_view name) {
    const Handle<Engine::Transform> child = node.Find(name);
    if (!child)
        throw std::runtime_error("The terrain node " + node.Owner().Name() + " has no child " +
                                 std::string(name));
    return *child;
}

}  // namespace

std::string_view MapTerrainMgr::MissingLayer(const Engine::Transform& node) {
    // The names view constants, so the returned one stays valid after the call. A caller can ask
    // here first, as InitMesh throws for the same gap.
    for (const std::string_view layer : {kGroundChild, kMountainChild, kShadowChild}) {
        if (!node.Find(layer))
            return layer;
    }
    return {};
}

MapTerrainMgr::MapTerrainMgr(Engine::Transform& attach, const MapData& data, const MapTileRecords* records)
    : transform(attach), m_data(data), m_records(records) {}

MapTerrainMgr::~MapTerrainMgr() {
    // The handles are empty if InitMesh never ran. Clear leaves them set, so the meshes are still
    // destroyed here after it.
    for (const Handle<Engine::Mesh>& mesh : {m_meshGround, m_meshShadow, m_meshMountain}) {
        if (mesh)
            mesh->DestroyNow();
    }
}

void MapTerrainMgr::InitMesh() {
    if (m_bInit || !transform)
        return;
    // Both buffers are scratch space that each of the three mesh builds below receives in turn.
    vtBuff.assign(kVertices, Engine::Vector3(0));
    trBuff.assign(kIndices, 0);

    // The camera's click test casts its rays against the ground's box.
    Engine::Transform& ground = ChildOf(*transform, kGroundChild);
    m_meshGround = MapUtil::CreateMesh200x100(kColumns, kRows, vtBuff, trBuff, kCellWidth, kCellHeight);
    ground.Owner().GetOrAddComponent<Engine::MeshFilter>().sharedMesh = m_meshGround;
    ground.Owner().GetOrAddComponent<Engine::BoxCollider>().FitTo(*m_meshGround);

    Engine::Transform& shadow = ChildOf(*transform, kShadowChild);
    m_meshShadow = MapUtil::CreateMesh200x100(kColumns, kRows, vtBuff, trBuff, kCellWidth, kCellHeight);
    shadow.Owner().GetOrAddComponent<Engine::MeshFilter>().sharedMesh = m_meshShadow;

    // The mountains' quads stay in the vertex buffer, to be copied out at each refresh; their own mesh is
    // filled then.
    Engine::Transform& mountains = ChildOf(*transform, kMountainChild);
    m_mountainGo = mountains.Owner();
    m_mountainFilter = mountains.Owner().GetOrAddComponent<Engine::MeshFilter>();
    // This mesh is built only for the quads it writes into vtBuff. It has to be the last build: a
    // 200 x 100 one after it would leave ground quads there, and the mountains would be drawn with
    // the wrong shape.
    MapUtil::CreateMesh600x400(kColumns, kRows, vtBuff, trBuff, kCellWidth, kCellHeight)->DestroyNow();
    m_meshMountain = Engine::Object::Create<Engine::Mesh>();

    transform->SetRotation(Engine::kNoRotation);
    transform->SetPosition(Engine::Vector3(0));
    for (std::vector<glm::vec2>& layer : m_uvsGround)
        layer.assign(kVertices, glm::vec2(0));
    m_uvsShadow.assign(kVertices, glm::vec2(0));
    // Set last, so that a missing child, which throws above, leaves every refresh a no-op.
    m_bInit = true;
}

void MapTerrainMgr::RefreshMesh(int32_t x, int32_t y) {
    if (!m_bInit)
        return;
    x = std::clamp(x, -kCentreReach, MapUtil::XLength + kCentreReach);
    y = std::clamp(y, -kCentreReach, MapUtil::XLength + kCentreReach);
    // Stored after the limits are applied, because RefreshShadow without arguments reuses this
    // centre.
    m_x = x;
    m_y = y;
    RefreshGround(x, y);
    RefreshMountains(x, y);
    PlaceNode(x, y);
    RefreshBuildLand(x, y);
    RefreshShadow(x, y);
}

void MapTerrainMgr::Clear() {
    m_currentDic.Clear();
    transform = {};
    m_mountainGo = {};
    m_mountainFilter = {};
    m_bInit = false;
}

MapCell MapTerrainMgr::ShownCell(int32_t column, int32_t row) const {
    // A position that the mirror does not reach gives a default cell.
    const std::optional<int32_t> index = CellImages::MirroredIndex(column, row);
    return index ? m_data.GetCellData(*index) : MapCell{};
}

void MapTerrainMgr::PutImage(std::vector<glm::vec2>& uvs, int32_t entry, int32_t x, int32_t y, int32_t column,
                             int32_t row) const {
    const Server::Config::TileSetUVList* tileSet = m_data.TileSetUvList200x100();
    const Server::Config::TileSetUV* image = tileSet ? CellImages::TileSetEntry(*tileSet, entry) : nullptr;
    // Nothing is written here, so the corners keep the zeros that the caller filled in before.
    if (!image)
        return;
    // The added row skips window row 0. Around (100, 200), cell (91, 179) gives 1 * 19 + 0 = 19
    // and so vertices 76 to 79; the last cell, (108, 220), gives 42 * 19 + 17 = 815, within the
    // 817 cells. Positions outside the refresh loops' bounds must not be passed.
    const int32_t cell = (row - y + OffsetY + 1) * kColumns + (column - x + OffsetX);
    for (int32_t corner = 0; corner < CellImages::kUvCount; ++corner) {
        const Server::Config::FloatVector2& uv = image->uvs(corner);
        uvs[static_cast<size_t>(4 * cell + corner)] = {uv.x(), uv.y()};
    }
}

// Each position is read once for all eight layers; every layer starts from zero, so that two refreshes
// around one centre write the same coordinates.
void MapTerrainMgr::RefreshGround(int32_t x, int32_t y) {
    for (std::vector<glm::vec2>& layer : m_uvsGround)
        std::ranges::fill(layer, glm::vec2(0));
    for (int32_t row = y - OffsetY; row < y + OffsetY; ++row) {
        for (int32_t column = x - OffsetX; column < x + OffsetX; ++column) {
            const MapCell cell = ShownCell(column, row);
            for (int32_t layer = 0; layer < CellImages::kGroundLayerCount; ++layer) {
                // Id 0 means that the cell has no image in this layer.
                if (const int32_t id = CellImages::GroundId(cell, layer); id != 0)
                    PutImage(m_uvsGround[static_cast<size_t>(layer)], CellImages::GroundEntry(id), x, y,
                             column, row);
            }
        }
    }
    for (int32_t layer = 0; layer < CellImages::kGroundLayerCount; ++layer)
        m_meshGround->SetUVs(layer, m_uvsGround[static_cast<size_t>(layer)]);
}

// The list keeps every mountain found; the mesh only those that the 600 x 400 set can draw.
void MapTerrainMgr::RefreshMountains(int32_t x, int32_t y) {
    m_mountainLs.clear();
    for (int32_t row = y - OffsetY; row < y + OffsetY; ++row) {
        for (int32_t column = x - OffsetX; column < x + OffsetX; ++column) {
            const MapCell cell = ShownCell(column, row);
            if (cell.Mountain != 0)
                m_mountainLs.push_back({column, row, cell.Mountain});
        }
    }

    Engine::Mesh& mesh = *m_meshMountain;
    mesh.vertices.clear();
    mesh.triangles.clear();
    std::vector<glm::vec2>& uvs = mesh.uvs[0];
    uvs.clear();
    const Server::Config::TileSetUVList* tileSet = m_data.TileSetUvList600x400();
    for (const meshMountain& mountain : m_mountainLs) {
        const Server::Config::TileSetUV* image =
            tileSet ? CellImages::TileSetEntry(*tileSet, CellImages::MountainEntry(mountain.img)) : nullptr;
        if (!image)
            continue;
        // Counted from the quads already written, not from the list's position: if the second of
        // three mountains has no image, the third starts at vertex 4.
        const auto first = static_cast<int32_t>(mesh.vertices.size());
        // Around (100, 200), a mountain at (95, 190) lies in window row 12, column 4: index 232,
        // vertices 928 to 931. The quad is in the node's space, so it is right only once PlaceNode
        // has run for the same centre.
        const auto from = vtBuff.begin() + 4 * mountain.GetLocalIndex(x, y);
        mesh.vertices.insert(mesh.vertices.end(), from, from + 4);
        for (const int32_t corner : {1, 0, 2, 1, 2, 3})
            mesh.triangles.push_back(first + corner);
        for (int32_t corner = 0; corner < CellImages::kUvCount; ++corner)
            uvs.emplace_back(image->uvs(corner).x(), image->uvs(corner).y());
    }
    // The arrays were edited directly, so the revision is raised by hand.
    ++mesh.revision;
    const bool shows = !mesh.vertices.empty();
    if (shows && m_mountainFilter)
        m_mountainFilter->sharedMesh = m_meshMountain;
    // With no mountain to draw, the object is hidden and keeps its filter as it was.
    if (m_mountainGo)
        m_mountainGo->SetActive(shows);
}

void MapTerrainMgr::PlaceNode(int32_t x, int32_t y) {
    // An odd row is taken down to an even one, 7 to 6, because alternate rows of the diamond grid
    // are staggered and the fixed geometry fits only one parity.
    Engine::Vector3 position = MapUtil::TileToWorldPosRef(x, (y / 2) * 2);
    position.x -= kNodeLeftOfCentre;
    position.z += kNodeAboveCentre;
    m_meshPos = position;
    if (transform)
        transform->SetPosition(position);
}

}  // namespace Zorlo
