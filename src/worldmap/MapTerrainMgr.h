/// The terrain of the world map. It never draws all of the million cells: it keeps a window of 19 columns by
/// 43 rows of diamond cells around the camera and draws it with three meshes that share the window's
/// geometry: the ground, eight image layers a cell ("Layer0"); the mountains standing in the window
/// ("Layer1"); and the shadow of the land that the player cannot see ("Layer2"). The ground and shadow are
/// built once and afterwards only given new texture coordinates, in place; the mountains' mesh is filled
/// afresh at each refresh, in the space it had.
///
/// Window cell (column j 0 to 18, row i 0 to 42) owns vertices 4 (19 i + j) to 4 (19 i + j) + 3. A refresh
/// around (x, y), y even, moves the terrain node so that window cell (j, i) lies over map cell
/// (x - 9 + j, y - 22 + i), and writes rows i 1 to 42 and columns j 0 to 17: the cells x - 9 to x + 8 and
/// y - 21 to y + 20. Window row 0 and column 18 keep zero coordinates, which draw nothing.
///
/// The shadow covers every cell of the view except those around the cities and strongholds held by the
/// player, their allies and their vassals; its bright cells next to dark ones get soft edge pieces.
///
/// The cells of the view that have a land row carry tile views, made from the cell's record in the tile
/// cache when it has one, else from its land row; the hot-update layer replaces and restores single views
/// and surrounds castles with wall pieces. A land kind that no view shows is logged and its cell gets none.
///
/// A tile set comes from a file: an image that it lacks, or that has fewer than four coordinates, is not
/// drawn. Main thread only.
#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Transform.h"
#include "framework/core/containers/XMap.h"
#include "math/XVector2.h"
#include "worldmap/CellImages.h"
#include "worldmap/CellIndexSet.h"
#include "worldmap/TileBase.h"

namespace Zorlo::Config {
class CfgMapLand;
}
namespace Zorlo::Engine {
struct Mesh;
struct MeshFilter;
class SceneObject;
}  // namespace Zorlo::Engine

namespace Zorlo {

class MapData;
class MapTileRecords;
struct Tile;

class MapTerrainMgr {
public:
    static constexpr int32_t kColumns = 19;
    static constexpr int32_t kRows = 43;
    static constexpr int32_t kCells = kColumns * kRows;
    static constexpr int32_t kVertices = 4 * kCells;
    static constexpr int32_t kIndices = 6 * kCells;
    /// The refreshed area reaches this many columns left of the centre and one fewer right of it.
    static constexpr int32_t OffsetX = 9;
    /// The same for rows, above and below.
    static constexpr int32_t OffsetY = 21;
    /// Shadow codes: full shadow, and the value of a dark cell in the merged shadow.
    static constexpr uint8_t kFullShadow = 199;
    static constexpr uint8_t kDark = 16;

    /// A mountain found in the window: its map column and row, and its image id.
    struct meshMountain {
        int32_t x = 0;
        int32_t y = 0;
        int32_t img = 0;

        /// Its window cell for a window refreshed around (ox, oy).
        constexpr int32_t GetLocalIndex(int32_t ox, int32_t oy) const {
            return (y - oy) * kColumns + (x - ox) + (OffsetY + 1) * kColumns + OffsetX;
        }
    };

    /// The terrain of the node `attach` (the map root's "GroundMesh"), drawn from the map's data. Without
    /// the tile cache's records no cell is a source of sight.
    MapTerrainMgr(Engine::Transform& attach, const MapData& data, const MapTileRecords* records = nullptr);
    ~MapTerrainMgr();
    MapTerrainMgr(const MapTerrainMgr&) = delete;
    MapTerrainMgr& operator=(const MapTerrainMgr&) = delete;

    /// The first of the children "Layer0", "Layer1" and "Layer2" that the node lacks; empty when it has all
    /// three, which the terrain is drawn on.
    static std::string_view MissingLayer(const Engine::Transform& node);
    /// Builds the meshes, once. A child "Layer0", "Layer1" or "Layer2" missing under the node is an error of
    /// the map root's asset, and throws.
    void InitMesh();
    /// Refreshes the window around cell (x, y), y even: the ground, the mountains, the node's place, then
    /// the displayed tiles and the shadow. Nothing before InitMesh. A centre whose column or row lies more
    /// than kCentreReach off the map is brought back to -kCentreReach or XLength + kCentreReach, whose
    /// window shows the same, no cell of the map, since it lies wholly past the mirror's reach.
    void RefreshMesh(int32_t x, int32_t y);
    /// How far a refresh's centre may lie past the map's edge, in columns and in rows; even, as the rows of
    /// the centres are.
    static constexpr int32_t kCentreReach = CellImages::kMirrorReach + 2 * OffsetY;
    /// Forgets the node, the built meshes' holders and the displayed views; the scene objects go with the map
    /// root.
    void Clear();

    // The displayed tiles.

    /// Releases the views of the cells that left the view around (x, y) and makes views for those that came
    /// into it and have a land row.
    void RefreshBuildLand(int32_t x, int32_t y);
    /// The displayed view of the cell, or null.
    TilePtr GetLand(int32_t index) const;
    /// From the cell's record in the tile cache when it has one, else from `cfgMapLand`.
    TilePtr FillEntrance(int32_t index, const Config::CfgMapLand& cfgMapLand);
    /// A placed view for the record; null without a land row for its upperReferId, or for a land kind that
    /// no view shows (logged).
    TilePtr FillByTileData(int32_t index, const Tile& tile);
    /// A placed view for the land row, without colour; null for a land kind that no view shows (logged).
    TilePtr FillByOriginCfg(int32_t index, const Config::CfgMapLand& cfgMapLand);
    /// Puts `newTb` in place of the cell's displayed view, if it has one, keeping the old one's cell or
    /// relation as asked.
    void ReplaceTileBaseWithValue(int32_t index, TilePtr newTb, bool keepIndex, bool keepRelation);
    /// Gives the displayed neighbours of a castle the wall piece of their direction.
    void SetCastleNeighborLands(int32_t center);
    /// Restores the land rows' views: of the nine cells around the centre for grid 9, of the centre alone
    /// for grid 1.
    void RevertCastleNeighborLands(int32_t center, int32_t grid);
    /// The land row's view in place of the cell's displayed one.
    void RevertOrigin(int32_t index, bool keepRelation);
    /// The record's view in place of the cell's displayed one.
    void ReplaceLandByGivenTile(int32_t index, const Tile& tile);
    /// The view of the cell's record, else of its land row, in place of its displayed one.
    void ReplaceLandByTile(int32_t index);
    const XMap<int32_t, TilePtr>& DisplayedTiles() const { return m_currentDic; }

    /// Recomputes and redraws the shadow around cell (x, y), or around the last refresh's centre.
    void RefreshShadow(int32_t x, int32_t y);
    void RefreshShadow();
    /// Whether the cell is a bright cell of the last shadow's view.
    bool IsBright(int32_t index) const;
    /// For each cell of the last shadow's view: 16 when dark, else the mask of its dark diagonal neighbours
    /// (1 BottomLeft, 2 TopRight, 4 BottomRight, 8 TopLeft).
    const XMap<int32_t, uint8_t>& GetMergeShadow() const { return m_mergeShadow; }

    bool IsInit() const { return m_bInit; }
    /// The centre of the last refresh.
    int32_t X() const { return m_x; }
    int32_t Y() const { return m_y; }
    /// Where the last refresh put the terrain node.
    Engine::Vector3 MeshPosition() const { return m_meshPos; }
    Handle<Engine::Mesh> GroundMesh() const { return m_meshGround; }
    Handle<Engine::Mesh> ShadowMesh() const { return m_meshShadow; }
    Handle<Engine::Mesh> MountainMesh() const { return m_meshMountain; }
    const std::vector<meshMountain>& Mountains() const { return m_mountainLs; }
    /// The code of each view cell in the last shadow: 0, or 191 to 199 (image code - 1 of the 200 x 100 set).
    const XMap<int32_t, uint8_t>& OriginShadow() const { return m_originShadow; }

private:
    void RefreshGround(int32_t x, int32_t y);
    void RefreshMountains(int32_t x, int32_t y);
    void PlaceNode(int32_t x, int32_t y);
    /// The cell that the ground and the mountains show at a map column and row (see MirroredIndex).
    MapCell ShownCell(int32_t column, int32_t row) const;
    /// Writes entry `entry` of the 200 x 100 set into the window cell over map cell (column, row) of a
    /// window around (x, y); nothing for an entry that the set lacks.
    void PutImage(std::vector<glm::vec2>& uvs, int32_t entry, int32_t x, int32_t y, int32_t column,
                  int32_t row) const;
    // The shadow's steps.
    void MarkSightSources();
    void MergeShadow();
    void DrawShadow(int32_t x, int32_t y);
    // The tiles' steps.
    const Config::CfgMapLand* LandRowOf(int32_t index) const;
    void LogNoView(int32_t index, int32_t type);
    std::string BuildingNameOf(int32_t index, const Config::CfgMapLand& cfgMapLand) const;
    /// Releases the cell's displayed view and forgets it; false when it had none.
    bool ReleaseLand(int32_t index);
    void StoreLand(int32_t index, TilePtr view);

    std::vector<meshMountain> m_mountainLs;
    std::vector<Engine::Vector3> vtBuff;
    std::vector<int32_t> trBuff;
    Handle<Engine::Mesh> m_meshMountain;
    Handle<Engine::SceneObject> m_mountainGo;
    Handle<Engine::MeshFilter> m_mountainFilter;
    Handle<Engine::Transform> transform;
    Engine::Vector3 m_meshPos{0};
    Handle<Engine::Mesh> m_meshGround;
    std::array<std::vector<glm::vec2>, 8> m_uvsGround;
    Handle<Engine::Mesh> m_meshShadow;
    std::vector<glm::vec2> m_uvsShadow;
    bool m_bInit = false;
    int32_t m_x = 0;
    int32_t m_y = 0;
    std::array<XVector2, 169> m_box6{};
    std::array<XVector2, 25> m_box2{};
    CellIndexSet m_newHashSet;
    XMap<int32_t, uint8_t> m_originShadow;
    XMap<int32_t, uint8_t> m_mergeShadow;
    XMap<int32_t, TilePtr> m_currentDic;
    std::vector<int32_t> m_removeList;
    // The cells whose land kind no view shows, with the kind that was logged for each.
    XMap<int32_t, int32_t> m_loggedNoView;

    const MapData& m_data;
    const MapTileRecords* m_records;
};

}  // namespace Zorlo
