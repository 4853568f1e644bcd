// The shadow of the land that the player cannot see.
#include <algorithm>

#include "config/proto/WorldEnums.pb.h"
#include "engine/graphics/Mesh.h"
#include "worldmap/CellImages.h"
#include "worldmap/MapTerrainMgr.h"
#include "worldmap/MapTerrainSources.h"
#include "worldmap/MapUtil.h"
#include "worldmap/TileMappingCode.h"

namespace Zorlo {

namespace {

constexpr uint8_t kDarkCell = 1;
constexpr uint8_t kBrightCell = 0;
constexpr int32_t kCitySight = 6;
constexpr int32_t kStrongholdSight = 2;
constexpr int32_t kNoSight = -1;

/// The diagonal neighbours and their bits in a bright cell's mask.
constexpr std::pair<CellDirection, uint8_t> kDiagonals[] = {{CellDirection::BottomLeft, 1},
                                                            {CellDirection::TopRight, 2},
                                                            {CellDirection::BottomRight, 4},
                                                            {CellDirection::TopLeft, 8}};

/// How far a cell's tile record lets the player see: the cities and strongholds held by the player, their
/// allies and their vassals.
int32_t SightOf(Config::ECLandType type, Config::ECRelationShip relation) {
    using namespace Config;
    if (relation != ECRelationShip::Self && relation != ECRelationShip::Ally &&
        relation != ECRelationShip::Slave)
        return kNoSight;
    switch (type) {
        case ECLandType::CityArea:
        case ECLandType::PlayerArea: return kCitySight;
        case ECLandType::Fortress:
        case ECLandType::Playerfortress:
        case ECLandType::GhostHall:
        case ECLandType::LookoutTower: return kStrongholdSight;
        default: return kNoSight;
    }
}

}  // namespace

void MapTerrainMgr::RefreshShadow() { RefreshShadow(m_x, m_y); }

void MapTerrainMgr::RefreshShadow(int32_t x, int32_t y) {
    MapUtil::GetViewIndexesRef(x, y, m_newHashSet);
    m_originShadow.Clear();
    m_mergeShadow.Clear();
    for (const int32_t cell : m_newHashSet)
        m_originShadow.Add(cell, kDarkCell);
    MarkSightSources();
    MergeShadow();
    for (const auto& [cell, merged] : m_mergeShadow)
        m_originShadow[cell] = TileMappingCode::ShadowMapping(merged);
    if (m_bInit)
        DrawShadow(x, y);
}

// A box's cells outside the view are left alone.
void MapTerrainMgr::MarkSightSources() {
    if (!m_records)
        return;
    for (const int32_t cell : m_newHashSet) {
        Config::ECLandType type{};
        Config::ECRelationShip relation{};
        if (!m_records->FindTileRecord(cell, type, relation))
            continue;
        const int32_t sight = SightOf(type, relation);
        if (sight == kNoSight)
            continue;
        const std::span<XVector2> box =
            sight == kCitySight ? std::span<XVector2>(m_box6) : std::span<XVector2>(m_box2);
        const int32_t count = MapUtil::GetBoxIndexesByRadius(cell, sight, box);
        for (int32_t i = 0; i < count; ++i) {
            if (uint8_t* value = m_originShadow.Find(MapUtil::LogicToIndex(box[static_cast<size_t>(i)])))
                *value = kBrightCell;
        }
    }
}

// A neighbour off the map or out of the view counts as dark.
void MapTerrainMgr::MergeShadow() {
    for (const int32_t cell : m_newHashSet) {
        if (m_originShadow[cell] == kDarkCell) {
            m_mergeShadow.Add(cell, kDark);
            continue;
        }
        uint8_t mask = 0;
        for (const auto& [direction, bit] : kDiagonals) {
            XVector2 neighbour;
            const bool onMap = MapUtil::GetNeighborByLen(MapUtil::IndexToTile(cell), direction, 1, neighbour);
            const uint8_t* value = onMap ? m_originShadow.Find(MapUtil::LogicToIndex(neighbour)) : nullptr;
            if (!value || *value == kDarkCell)
                mask |= bit;
        }
        m_mergeShadow.Add(cell, mask);
    }
}

// Past the map's edge the shadow is full; the window's cells are those of the ground.
void MapTerrainMgr::DrawShadow(int32_t x, int32_t y) {
    std::ranges::fill(m_uvsShadow, glm::vec2(0));
    for (int32_t row = y - OffsetY; row < y + OffsetY; ++row) {
        for (int32_t column = x - OffsetX; column < x + OffsetX; ++column) {
            uint8_t code = kFullShadow;
            if (MapUtil::IsValidLogicPos(column, row)) {
                const uint8_t* found = m_originShadow.Find(MapUtil::LogicToIndex(column, row));
                code = found ? *found : 0;
            }
            if (code != 0)
                PutImage(m_uvsShadow, CellImages::ShadowEntry(code), x, y, column, row);
        }
    }
    m_meshShadow->SetUVs(0, m_uvsShadow);
}

bool MapTerrainMgr::IsBright(int32_t index) const {
    const uint8_t* merged = m_mergeShadow.Find(index);
    return merged && *merged != kDark;
}

}  // namespace Zorlo
