#include "pack/WorldMapGenerator.h"

#include <fmt/core.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/resources/FieldVisitor.h"
#include "worldmap/CellImages.h"
#include "worldmap/MapSerializer.h"
#include "worldmap/MapUtil.h"

namespace Zorlo::Pack {

namespace {

using Cells = MapCellList::Cells;
constexpr int32_t kSide = MapCellList::kSide;

/// A point of the ground in world units.
struct Place {
    double x = 0;
    double z = 0;

    Place operator+(Place other) const { return {x + other.x, z + other.z}; }
    double SquaredDistance(Place other) const {
        return (x - other.x) * (x - other.x) + (z - other.z) * (z - other.z);
    }
};

Place CentreOf(int32_t x, int32_t y) {
    const MapUtil::Vector3 centre = MapUtil::TileToWorldPosRef(x, y);
    return {static_cast<double>(centre.x), static_cast<double>(centre.z)};
}

XVector2 CellAt(Place place) {
    return MapUtil::WorldToTilePosRef({static_cast<float>(place.x), 0, static_cast<float>(place.z)});
}

// ---- Numbers from the seed. Only integer and plain floating-point arithmetic, which every machine does
// alike, so that one seed gives one map.

constexpr uint64_t Mix(uint64_t z) {
    z += 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

/// What each question about the map draws on: its own stream of numbers for each salt.
enum Salt : uint64_t {
    kHeight = 1,
    kRidge,
    kMoisture,
    kMountain,
    kMountainImage,
    kCity,
    kCityLevel,
    kResourceDensity,
    kResource,
    kDecal,
    kArea,
};

class Dice {
public:
    explicit Dice(uint64_t seed) : m_seed(Mix(seed)) {}

    uint64_t Of(Salt salt, int64_t a, int64_t b = 0) const {
        return Mix(m_seed ^ Mix(salt * 0xD6E8FEB86659FD93u ^ static_cast<uint64_t>(a) * 0xA0761D6478BD642Fu ^
                                static_cast<uint64_t>(b) * 0xE7037ED1A0B428DBu));
    }
    /// From 0 up to 1.
    double Unit(Salt salt, int64_t a, int64_t b = 0) const {
        return static_cast<double>(Of(salt, a, b) >> 11) * 0x1p-53;
    }
    int32_t Below(int32_t count, Salt salt, int64_t a, int64_t b = 0) const {
        return static_cast<int32_t>(Of(salt, a, b) % static_cast<uint64_t>(count));
    }

private:
    uint64_t m_seed;
};

double Smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

/// Value noise from 0 to 1, with a lattice of one unit.
double ValueNoise(const Dice& dice, Salt salt, double x, double z) {
    const double fx = std::floor(x);
    const double fz = std::floor(z);
    const auto ix = static_cast<int64_t>(fx);
    const auto iz = static_cast<int64_t>(fz);
    const double u = Smooth(x - fx);
    const double v = Smooth(z - fz);
    const double a = dice.Unit(salt, ix, iz);
    const double b = dice.Unit(salt, ix + 1, iz);
    const double c = dice.Unit(salt, ix, iz + 1);
    const double d = dice.Unit(salt, ix + 1, iz + 1);
    const double top = a + (b - a) * u;
    const double bottom = c + (d - c) * u;
    return top + (bottom - top) * v;
}

/// Octaves of value noise, each half the wavelength and half the weight of the one before; 0 to 1.
double Fractal(const Dice& dice, Salt salt, double x, double z, double wavelength, int32_t octaves) {
    double total = 0;
    double weight = 0;
    double amplitude = 1;
    for (int32_t octave = 0; octave < octaves; ++octave) {
        // Each octave its own lattice, shifted so that their corners do not line up.
        const auto octaveSalt = static_cast<Salt>(salt * 16 + static_cast<uint64_t>(octave));
        total += amplitude * ValueNoise(dice, octaveSalt, x / wavelength + octave * 0.37, z / wavelength);
        weight += amplitude;
        amplitude *= 0.5;
        wavelength *= 0.5;
    }
    return total / weight;
}

// ---- The ground at the corners of the cells

enum class Ground : uint8_t { Deep, Shallow, Sand, Land, Rock, Snow };
enum class Biome : uint8_t { Meadow, Steppe, Forest };

struct Corner {
    Ground ground = Ground::Deep;
    Biome biome = Biome::Meadow;
    float height = 0;
    float moisture = 0;
};

// Heights, where the sea lies at 0.
constexpr double kShallowFrom = -0.09;
constexpr double kSandFrom = 0;
constexpr double kLandFrom = 0.035;
constexpr double kRockFrom = 0.52;
constexpr double kSnowFrom = 0.72;
// The highest ground on which a city stands.
constexpr double kCityHighest = 0.36;
constexpr double kMapWidth = static_cast<double>(MapUtil::MapWidth);
constexpr double kMapHeight = static_cast<double>(MapUtil::MapHeight);

class Relief {
public:
    explicit Relief(const Dice& dice) : m_dice(dice) {}

    /// World units across the map: the sea closes in toward its edges, which the drawing mirrors, and ridges
    /// rise into ranges of mountains.
    double Height(double x, double z) const {
        const double shape = Fractal(m_dice, kHeight, x, z, 320, 7);
        const double edge = std::min({x, kMapWidth - x, -z, kMapHeight + z});
        const double open = Smooth((edge - 6) / 80);
        const double ridge = 1 - std::abs(Fractal(m_dice, kRidge, x, z, 140, 4) * 2 - 1);
        const double base = (shape - 0.5) * 2.4 + 0.02 - (1 - open) * 0.9;
        return base + (base > kLandFrom ? 0.45 * Smooth((ridge - 0.9) / 0.08) : 0);
    }

    double Moisture(double x, double z) const { return Fractal(m_dice, kMoisture, x, z, 110, 5); }

    Corner At(double x, double z) const { return Classify(Height(x, z), Moisture(x, z)); }

    static Corner Classify(double height, double moisture) {
        Corner corner{.height = static_cast<float>(height), .moisture = static_cast<float>(moisture)};
        corner.ground = height >= kSnowFrom      ? Ground::Snow
                        : height >= kRockFrom    ? Ground::Rock
                        : height >= kLandFrom    ? Ground::Land
                        : height >= kSandFrom    ? Ground::Sand
                        : height >= kShallowFrom ? Ground::Shallow
                                                 : Ground::Deep;
        corner.biome = moisture > 0.56 ? Biome::Forest : moisture < 0.42 ? Biome::Steppe : Biome::Meadow;
        return corner;
    }

private:
    const Dice& m_dice;
};

/// The corners of all cells: on line k (world z = -k / 2) at the x for which x + k is odd.
class CornerGrid {
public:
    static constexpr int32_t kColumns = 2 * kSide + 2;
    static constexpr int32_t kLines = kSide + 2;

    explicit CornerGrid(const Relief& relief) : m_corners(static_cast<size_t>(kColumns) * kLines) {
        for (int32_t k = 0; k < kLines; ++k) {
            for (int32_t x = (k + 1) % 2; x < kColumns; x += 2)
                m_corners[Place(x, k)] = relief.At(x, -0.5 * k);
        }
    }

    /// Top, right, bottom and left, the order of a mask's bits.
    std::array<Corner, 4> Of(int32_t x, int32_t y) const {
        const int32_t centre = 2 * x + (y & 1) + 1;
        return {m_corners[Place(centre, y)], m_corners[Place(centre + 1, y + 1)],
                m_corners[Place(centre, y + 2)], m_corners[Place(centre - 1, y + 1)]};
    }

private:
    static size_t Place(int32_t x, int32_t k) {
        return static_cast<size_t>(k) * kColumns + static_cast<size_t>(x);
    }

    std::vector<Corner> m_corners;
};

// ---- The ground layers

/// What covers a corner on each layer, from the bottom: deep water under everything, then each terrain
/// over the ones before it.
struct LayerRule {
    const char* terrain;
    bool (*covers)(const Corner&);
};

constexpr LayerRule kLayers[CellImages::kGroundLayerCount] = {
    {"water", [](const Corner&) { return true; }},
    {"shallow", [](const Corner& c) { return c.ground >= Ground::Shallow; }},
    {"sand", [](const Corner& c) { return c.ground >= Ground::Sand; }},
    {"meadow", [](const Corner& c) { return c.ground >= Ground::Land; }},
    {"steppe", [](const Corner& c) { return c.ground == Ground::Land && c.biome == Biome::Steppe; }},
    {"forest", [](const Corner& c) { return c.ground == Ground::Land && c.biome == Biome::Forest; }},
    {"rock", [](const Corner& c) { return c.ground >= Ground::Rock; }},
    {"snow", [](const Corner& c) { return c.ground >= Ground::Snow; }},
};
constexpr int32_t kFullMask = 15;

/// The ground ids of every layer and mask, found once.
class GroundTable {
public:
    explicit GroundTable(const WorldMapArt& art) {
        for (size_t layer = 0; layer < std::size(kLayers); ++layer) {
            for (int32_t mask = layer == 0 ? kFullMask : 1; mask <= kFullMask; ++mask)
                m_ids[layer][static_cast<size_t>(mask)] =
                    art.GroundId(fmt::format("{}_{}", kLayers[layer].terrain, mask));
        }
        for (const auto& [name, id] : art.groundIds) {
            if (name.starts_with("decal_open_"))
                m_openDecals.push_back(id);
            else if (name.starts_with("decal_forest_"))
                m_forestDecals.push_back(id);
        }
        if (m_openDecals.empty() || m_forestDecals.empty())
            throw std::invalid_argument(
                "the ground atlas needs images named decal_open_... and decal_forest_...");
    }

    int32_t Id(size_t layer, int32_t mask) const { return m_ids[layer][static_cast<size_t>(mask)]; }
    /// Small things for open ground, and for forests.
    const std::vector<int32_t>& Decals(bool forest) const { return forest ? m_forestDecals : m_openDecals; }

private:
    std::array<std::array<int32_t, kFullMask + 1>, CellImages::kGroundLayerCount> m_ids{};
    std::vector<int32_t> m_openDecals;
    std::vector<int32_t> m_forestDecals;
};

int32_t MaskOf(const std::array<Corner, 4>& corners, const LayerRule& rule) {
    int32_t mask = 0;
    for (size_t bit = 0; bit < corners.size(); ++bit)
        mask |= rule.covers(corners[bit]) ? 1 << bit : 0;
    return mask;
}

// ---- The map

/// What the placing of mountains, cities and fields knows of a cell.
struct CellFacts {
    bool isLand = false;
    /// Under a mountain or a city, or where a mountain's picture would hide a tile.
    bool isTaken = false;
    bool isHidden = false;
    /// Open meadow or steppe, or forest, with no rock or snow over it: the top layer is free for a decal.
    bool isOpen = false;
    bool isForest = false;
    /// Within sight of a city's walls, where the land stays open.
    bool isNearCity = false;
    double height = 0;
    Biome biome = Biome::Meadow;
};

class MapMaker {
public:
    MapMaker(uint64_t seed, const WorldMapLands& lands, const WorldMapArt& art)
        : m_dice(seed),
          m_relief(m_dice),
          m_lands(lands),
          m_art(art),
          m_ground(art),
          m_cells(std::make_unique<Cells>()),
          m_facts(static_cast<size_t>(MapCellList::kCellCount)) {}

    std::unique_ptr<Cells> Make() {
        LayGround();
        RaiseMountains();
        FoundCities();
        SpreadResources();
        ScatterDecals();
        DrawAreas();
        return std::move(m_cells);
    }

private:
    static constexpr int32_t kCities = 64;
    static constexpr double kCitySpacing = 44;
    /// No field lies in this ellipse around a city, in world units across (and half of it down).
    static constexpr double kCityClearing = 3.5;
    /// A mountain's picture stands on its cell, 3 cells wide and 4 tall; its body covers this ellipse, in
    /// world units from the cell's centre.
    static constexpr double kBodyX = 2.0;
    static constexpr double kBodyZ = 1.0;
    static constexpr double kBodyRadiusX = 2.2;
    static constexpr double kBodyRadiusZ = 1.1;

    MapCell& Cell(int32_t x, int32_t y) {
        return (*m_cells)[static_cast<size_t>(MapUtil::LogicToIndex(x, y))];
    }
    CellFacts& Facts(int32_t x, int32_t y) {
        return m_facts[static_cast<size_t>(MapUtil::LogicToIndex(x, y))];
    }

    void LayGround() {
        const CornerGrid corners(m_relief);
        for (int32_t y = 0; y < kSide; ++y) {
            for (int32_t x = 0; x < kSide; ++x) {
                const std::array<Corner, 4> around = corners.Of(x, y);
                std::array<int32_t, CellImages::kGroundLayerCount> ids{};
                for (size_t layer = 0; layer < ids.size(); ++layer) {
                    const int32_t mask = MaskOf(around, kLayers[layer]);
                    if (mask == 0)
                        continue;
                    // A whole cell of a terrain hides everything under it.
                    if (mask == kFullMask)
                        std::fill(ids.begin(), ids.begin() + static_cast<ptrdiff_t>(layer), 0);
                    ids[layer] = m_ground.Id(layer, mask);
                }
                Cell(x, y) = {0, 0, Word(ids, 0), Word(ids, 4), 0};

                // The centre takes the mean of the corners.
                CellFacts& facts = Facts(x, y);
                const int32_t landCorners = static_cast<int32_t>(
                    std::ranges::count_if(around, [](const Corner& c) { return c.ground >= Ground::Sand; }));
                double height = 0;
                double moisture = 0;
                for (const Corner& corner : around) {
                    height += static_cast<double>(corner.height) / 4;
                    moisture += static_cast<double>(corner.moisture) / 4;
                }
                facts.height = height;
                facts.isLand = landCorners >= 3 || (landCorners == 2 && facts.height >= kSandFrom);
                facts.biome = Relief::Classify(height, moisture).biome;
                const bool clear = MaskOf(around, kLayers[6]) == 0 && MaskOf(around, kLayers[7]) == 0;
                facts.isForest = clear && MaskOf(around, kLayers[5]) == kFullMask;
                facts.isOpen =
                    clear && MaskOf(around, kLayers[3]) == kFullMask && MaskOf(around, kLayers[5]) == 0;
                if (facts.isLand)
                    Cell(x, y).ReferId = static_cast<uint16_t>(m_lands.plain);
            }
        }
    }

    static int32_t Word(const std::array<int32_t, CellImages::kGroundLayerCount>& ids, size_t first) {
        uint32_t word = 0;
        for (size_t layer = first; layer < first + 4; ++layer)
            word = word << 8 | static_cast<uint32_t>(ids[layer]);
        return static_cast<int32_t>(word);
    }

    /// Calls visit(x, y) for the cells on the map whose centres lie within the ellipse.
    template <class Visit>
    static void ForEachWithin(Place centre, double radiusX, double radiusZ, Visit visit) {
        const XVector2 middle = CellAt(centre);
        const auto rows = static_cast<int32_t>(std::ceil(radiusZ * 2)) + 1;
        const auto columns = static_cast<int32_t>(std::ceil(radiusX / 2)) + 1;
        for (int32_t y = middle.y - rows; y <= middle.y + rows; ++y) {
            for (int32_t x = middle.x - columns; x <= middle.x + columns; ++x) {
                if (!MapUtil::IsValidLogicPos(x, y))
                    continue;
                const Place at = CentreOf(x, y);
                const double dx = (at.x - centre.x) / radiusX;
                const double dz = (at.z - centre.z) / radiusZ;
                if (dx * dx + dz * dz <= 1)
                    visit(x, y);
            }
        }
    }

    /// Where the ground rises to rock, each mountain's body on cells that no other has.
    void RaiseMountains() {
        if (m_art.mountainCount <= 0)
            throw std::invalid_argument("the mountain atlas has no image");
        for (int32_t y = 0; y < kSide; ++y) {
            for (int32_t x = 0; x < kSide; ++x) {
                if (m_dice.Unit(kMountain, x, y) < 0.2 && MountainFits(x, y))
                    RaiseMountain(x, y);
            }
        }
    }

    static Place BodyCentre(int32_t x, int32_t y) { return CentreOf(x, y) + Place{kBodyX, kBodyZ}; }

    bool MountainFits(int32_t x, int32_t y) {
        const Place body = BodyCentre(x, y);
        const XVector2 middle = CellAt(body);
        if (!MapUtil::IsValidLogicPos(middle.x, middle.y) || m_relief.Height(body.x, body.z) < kRockFrom)
            return false;
        bool fits = true;
        int32_t cells = 0;
        ForEachWithin(body, kBodyRadiusX, kBodyRadiusZ, [&](int32_t cx, int32_t cy) {
            const CellFacts& facts = Facts(cx, cy);
            fits = fits && facts.isLand && !facts.isTaken;
            ++cells;
        });
        return fits && cells > 0;
    }

    void RaiseMountain(int32_t x, int32_t y) {
        Cell(x, y).Mountain = static_cast<uint8_t>(CellImages::kFirstMountainId +
                                                   m_dice.Below(m_art.mountainCount, kMountainImage, x, y));
        ForEachWithin(BodyCentre(x, y), kBodyRadiusX, kBodyRadiusZ, [&](int32_t cx, int32_t cy) {
            Facts(cx, cy).isTaken = true;
            Cell(cx, cy).ReferId = static_cast<uint16_t>(m_lands.mountain);
        });
        // The picture reaches from the cell's left and bottom corners 6 units right and 4 up.
        ForEachWithin(CentreOf(x, y) + Place{2, 1.5}, 3.2, 2.2,
                      [&](int32_t cx, int32_t cy) { Facts(cx, cy).isHidden = true; });
    }

    bool CityFits(XVector2 place) {
        const CellFacts& facts = Facts(place.x, place.y);
        if (!facts.isLand || facts.isTaken || facts.isHidden || facts.height > kCityHighest ||
            facts.height < kLandFrom)
            return false;
        for (const CellDirection direction : EnumMembersOf()) {
            const XVector2 next = MapUtil::GetNeighbor(place, direction);
            if (!MapUtil::IsValidLogicPos(next.x, next.y))
                return false;
            const CellFacts& around = Facts(next.x, next.y);
            if (!around.isLand || around.isTaken || around.isHidden)
                return false;
        }
        const Place centre = CentreOf(place.x, place.y);
        return std::ranges::none_of(m_cityCentres, [&](const Place& other) {
            return other.SquaredDistance(centre) < kCitySpacing * kCitySpacing;
        });
    }

    static std::array<CellDirection, 9> EnumMembersOf() {
        return {CellDirection::Top,      CellDirection::TopLeft,     CellDirection::Left,
                CellDirection::TopRight, CellDirection::Origin,      CellDirection::BottomLeft,
                CellDirection::Right,    CellDirection::BottomRight, CellDirection::Bottom};
    }

    /// Few great cities and many small ones, each with its walls on the eight cells around it.
    void FoundCities() {
        constexpr int32_t kTries = 60'000;
        constexpr int32_t kMargin = 12;
        constexpr std::array kLevelWeights = {40, 28, 18, 9, 5};
        for (int32_t attempt = 0; attempt < kTries && std::ssize(m_cityCentres) < kCities; ++attempt) {
            const XVector2 place(kMargin + m_dice.Below(kSide - 2 * kMargin, kCity, attempt, 0),
                                 kMargin + m_dice.Below(kSide - 2 * kMargin, kCity, attempt, 1));
            if (!CityFits(place))
                continue;
            int32_t draw = m_dice.Below(100, kCityLevel, attempt);
            size_t level = 0;
            while (level + 1 < kLevelWeights.size() && draw >= kLevelWeights[level])
                draw -= kLevelWeights[level++];
            level = std::min(level, m_lands.cities.size() - 1);
            for (const CellDirection direction : EnumMembersOf()) {
                const XVector2 cell = MapUtil::GetNeighbor(place, direction);
                Facts(cell.x, cell.y).isTaken = true;
                Cell(cell.x, cell.y).ReferId = static_cast<uint16_t>(
                    direction == CellDirection::Origin ? m_lands.cities[level] : m_lands.cityWall);
            }
            m_cityCentres.push_back(CentreOf(place.x, place.y));
            ForEachWithin(CentreOf(place.x, place.y), kCityClearing, kCityClearing / 2,
                          [&](int32_t cx, int32_t cy) { Facts(cx, cy).isNearCity = true; });
        }
    }

    /// Fields in loose clusters, of the kind that the ground gives, most of them of low levels; a few lie
    /// alone between the clusters, and none beside a city.
    void SpreadResources() {
        for (int32_t y = 0; y < kSide; ++y) {
            for (int32_t x = 0; x < kSide; ++x) {
                const CellFacts& facts = Facts(x, y);
                if (!facts.isLand || facts.isTaken || facts.isHidden || facts.isNearCity ||
                    facts.height < kLandFrom)
                    continue;
                const Place centre = CentreOf(x, y);
                const double density = Fractal(m_dice, kResourceDensity, centre.x, centre.z, 36, 3);
                if (m_dice.Unit(kResource, x, y) >= 0.008 + 0.12 * Smooth((density - 0.5) / 0.2))
                    continue;
                const double pick = m_dice.Unit(kResource, y, x);
                const std::vector<int32_t>& kind =
                    facts.height >= 0.34           ? (pick < 0.6 ? m_lands.iron : m_lands.stone)
                    : facts.biome == Biome::Forest ? m_lands.wood
                    : facts.biome == Biome::Steppe ? (pick < 0.5 ? m_lands.stone : m_lands.iron)
                                                   : (pick < 0.85 ? m_lands.grain : m_lands.wood);
                const double level = m_dice.Unit(kResource, x + kSide, y);
                const auto step = static_cast<size_t>(level * level * static_cast<double>(kind.size()));
                Cell(x, y).ReferId = static_cast<uint16_t>(kind[std::min(step, kind.size() - 1)]);
            }
        }
    }

    /// Flowers, stones and tufts on open ground, and clumps of trees in forests, on the top layer.
    void ScatterDecals() {
        for (int32_t y = 0; y < kSide; ++y) {
            for (int32_t x = 0; x < kSide; ++x) {
                const CellFacts& facts = Facts(x, y);
                if (!(facts.isOpen || facts.isForest) || facts.isTaken ||
                    m_dice.Unit(kDecal, x, y) >= (facts.isForest ? 0.12 : 0.05))
                    continue;
                const std::vector<int32_t>& decals = m_ground.Decals(facts.isForest);
                const int32_t id = decals[static_cast<size_t>(
                    m_dice.Below(static_cast<int32_t>(decals.size()), kDecal, y, x))];
                Cell(x, y).Img2 = static_cast<int32_t>((static_cast<uint32_t>(Cell(x, y).Img2) & ~0xFFu) |
                                                       static_cast<uint32_t>(id));
            }
        }
    }

    /// Regions around sites spread over the map: each land cell belongs to the nearest.
    void DrawAreas() {
        constexpr int32_t kAcross = 5;
        constexpr int32_t kDown = 4;
        std::vector<Place> sites;
        for (int32_t row = 0; row < kDown; ++row) {
            for (int32_t column = 0; column < kAcross; ++column) {
                const double x = (column + 0.2 + 0.6 * m_dice.Unit(kArea, column, row)) * kMapWidth / kAcross;
                const double z = -(row + 0.2 + 0.6 * m_dice.Unit(kArea, row, column)) * kMapHeight / kDown;
                sites.push_back({x, z});
            }
        }
        for (int32_t y = 0; y < kSide; ++y) {
            for (int32_t x = 0; x < kSide; ++x) {
                if (!Facts(x, y).isLand)
                    continue;
                const Place at = CentreOf(x, y);
                const auto nearest = std::ranges::min_element(
                    sites, {}, [&](const Place& site) { return site.SquaredDistance(at); });
                Cell(x, y).AreaId = static_cast<uint16_t>(nearest - sites.begin() + 1);
            }
        }
    }

    Dice m_dice;
    Relief m_relief;
    const WorldMapLands& m_lands;
    const WorldMapArt& m_art;
    GroundTable m_ground;
    std::unique_ptr<Cells> m_cells;
    std::vector<CellFacts> m_facts;
    std::vector<Place> m_cityCentres;
};

void CheckLands(const WorldMapLands& lands) {
    for (const auto* list : {&lands.cities, &lands.wood, &lands.grain, &lands.stone, &lands.iron}) {
        if (list->empty())
            throw std::invalid_argument("lands: every list needs at least one row");
    }
}

}  // namespace

void WorldMapLands::VisitFields(Engine::FieldVisitor& visit) {
    visit("plain", plain);
    visit("mountain", mountain);
    visit("cityWall", cityWall);
    visit("cities", cities);
    visit("wood", wood);
    visit("grain", grain);
    visit("stone", stone);
    visit("iron", iron);
}

int32_t WorldMapArt::GroundId(const std::string& name) const {
    const auto found = groundIds.find(name);
    if (found == groundIds.end())
        throw std::invalid_argument("the ground atlas has no image named " + name);
    return found->second;
}

std::unique_ptr<Cells> GenerateWorldMap(uint64_t seed, const WorldMapLands& lands, const WorldMapArt& art) {
    CheckLands(lands);
    return MapMaker(seed, lands, art).Make();
}

Bytes CellFileOf(const Cells& cells) {
    Bytes records;
    records.reserve(cells.size() * static_cast<size_t>(MapSerializer::size));
    const auto put = [&](uint32_t value, int32_t bytes) {
        for (int32_t shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
            records.push_back(static_cast<uint8_t>(value >> shift));
    };
    for (const MapCell& cell : cells) {
        put(cell.AreaId, 2);
        put(cell.ReferId, 2);
        put(static_cast<uint32_t>(cell.Img1), 4);
        put(static_cast<uint32_t>(cell.Img2), 4);
        put(cell.Mountain, 1);
    }
    uLongf size = compressBound(static_cast<uLong>(records.size()));
    Bytes file(size);
    if (compress2(file.data(), &size, records.data(), static_cast<uLong>(records.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib could not compress the cell file");
    file.resize(size);
    return file;
}

}  // namespace Zorlo::Pack
