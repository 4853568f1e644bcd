/*
 * Turns placed boxes, spheres and meshes into a Detour navigation mesh by way of Recast's voxel
 * pipeline. Collect runs first and copies what the build needs: walkable sources and solid meshes
 * become triangles, unwalkable boxes and spheres become carvings. Build then checks the settings,
 * derives one TileConfig for the whole area and runs BuildTile for each cell of the grid, adding
 * the bytes it gets to the mesh. When a tile fails, the whole build gives null rather than a mesh
 * with a hole in it.
 */
#include "engine/navigation/NavMeshBuild.h"

#include <glm/geometric.hpp>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/graphics/Mesh.h"

namespace Zorlo::Engine::Navigation {

namespace {

// The voxel pipeline's own limits and tuning, in voxels unless said otherwise.
constexpr int kVerticesPerPolygon = 6;
constexpr int kTallestReach = 255;  ///< The compact heightfield counts free room in a byte.
constexpr float kLongestEdgeMetres = 12.0f;
constexpr float kContourError = 1.3f;
constexpr int kMergedRegionSide = 20;
constexpr int kBorderPadding = 3;
constexpr float kDetailSpacing = 6.0f;
constexpr float kDetailError = 1.0f;
constexpr int kQueryNodes = 2048;
constexpr int kRefBits = 22;
constexpr int kMostTileBits = 14;

// A sphere source is drawn as a ball of this many rings and slices.
constexpr int kSphereRings = 6;
constexpr int kSphereSlices = 12;

struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolysDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Area 1, negative areas and areas past 15 count as not walkable. The upper limit keeps 1 << area
// within a polygon's 16 flag bits.
bool IsWalkableArea(int32_t area) { return area >= 0 && area <= kNavLastArea && area != kNavAreaNotWalkable; }

/// Adds triangles whose winding faces away from `inside`, so that upward faces read as ground.
class TriangleSink {
public:
    explicit TriangleSink(BuildInput& input, unsigned char area) : m_input(input), m_area(area) {}

    // Compares the normal with the direction from `inside` to the triangle's centre and swaps two
    // corners when they oppose. This works for convex shapes and lets callers list corners in
    // either winding, even under a mirroring transform.
    void Add(Vector3 a, Vector3 b, Vector3 c, Vector3 inside) {
        const Vector3 normal = glm::cross(b - a, c - a);
        if (glm::dot(normal, (a + b + c) / 3.0f - inside) < 0)
            std::swap(b, c);
        AddAsGiven(a, b, c);
    }

    // Corners are not shared between triangles: with 6 vertices (18 floats) already there, the new
    // triangle is 6, 7, 8. One area goes in per triangle, and BuildTile takes its triangle count
    // from the areas.
    void AddAsGiven(Vector3 a, Vector3 b, Vector3 c) {
        const int first = static_cast<int>(m_input.vertices.size() / 3);
        for (const Vector3& v : {a, b, c})
            m_input.vertices.insert(m_input.vertices.end(), {v.x, v.y, v.z});
        m_input.triangles.insert(m_input.triangles.end(), {first, first + 1, first + 2});
        m_input.areas.push_back(m_area);
    }

private:
    BuildInput& m_input;
    unsigned char m_area;
};

Vector3 Place(const Matrix& transform, Vector3 local) { return Vector3(transform * glm::vec4(local, 1)); }

// The bits of a corner's index choose its side: bit 0 for x, bit 1 for y, bit 2 for z, so corner 5
// is +x, -y, +z. AddBox and CarvingOf pick corners by these numbers.
std::array<Vector3, 8> BoxCorners(const NavMeshBuildSource& source) {
    const Vector3 half = source.size / 2.0f;
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const Vector3 local((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                            (i & 4) ? half.z : -half.z);
        corners[i] = Place(source.transform, local);
    }
    return corners;
}

void AddBox(const NavMeshBuildSource& source, TriangleSink& sink) {
    const auto c = BoxCorners(source);
    const Vector3 middle = Place(source.transform, Vector3(0));
    // Each face by its four corners, in order round it.
    constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                  {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& face : kFaces) {
        sink.Add(c[face[0]], c[face[1]], c[face[2]], middle);
        sink.Add(c[face[0]], c[face[2]], c[face[3]], middle);
    }
}

Vector3 SpherePoint(const NavMeshBuildSource& source, int ring, int slice) {
    const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / kSphereRings;
    const float around = 2 * std::numbers::pi_v<float> * static_cast<float>(slice) / kSphereSlices;
    const Vector3 unit(std::sin(polar) * std::cos(around), std::cos(polar),
                       std::sin(polar) * std::sin(around));
    return Place(source.transform, unit * source.size / 2.0f);
}

void AddSphere(const NavMeshBuildSource& source, TriangleSink& sink) {
    const Vector3 middle = Place(source.transform, Vector3(0));
    for (int ring = 0; ring < kSphereRings; ++ring) {
        for (int slice = 0; slice < kSphereSlices; ++slice) {
            const Vector3 a = SpherePoint(source, ring, slice), b = SpherePoint(source, ring, slice + 1);
            const Vector3 c = SpherePoint(source, ring + 1, slice),
                          d = SpherePoint(source, ring + 1, slice + 1);
            // On the top ring a and b meet in the pole, and on the bottom ring c and d do, so the
            // triangle with no surface is left out there. That leaves 6 * 12 * 2 - 24 = 120
            // triangles.
            if (ring > 0)
                sink.Add(a, b, d, middle);
            if (ring < kSphereRings - 1)
                sink.Add(a, d, c, middle);
        }
    }
}

// A mesh keeps its own winding, as an arbitrary shape has no single inside point to turn its faces
// from. Triangles with an index outside the vertices are skipped, as are one or two leftover
// indices at the end.
void AddMesh(const NavMeshBuildSource& source, TriangleSink& sink) {
    if (!source.mesh)
        return;
    const Mesh& mesh = *source.mesh;
    const auto count = static_cast<int32_t>(mesh.vertices.size());
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int32_t a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count)
            continue;
        sink.AddAsGiven(Place(source.transform, mesh.vertices[a]), Place(source.transform, mesh.vertices[b]),
                        Place(source.transform, mesh.vertices[c]));
    }
}

float StretchAlong(const Matrix& transform, int axis) { return glm::length(Vector3(transform[axis])); }

/// A box or sphere of the area that is not walked on cuts its footprint out, widened by the walker's radius
/// as solid ground is, with a climb's margin above and below so that a flat one still meets the ground it
/// lies on.
Carving CarvingOf(const NavMeshBuildSource& source, float margin, float widening) {
    Carving carving;
    if (source.shape == NavMeshBuildSourceShape::Sphere) {
        const Vector3 middle = Place(source.transform, Vector3(0));
        // The cylinder stands upright however the source is turned. With a height of 2 centred at
        // y = 1 and a margin of 0.75, the base lies at 1 - 1 - 0.75 = -0.75 and the height is 3.5,
        // so the top is at 2.75.
        const float height = source.size.y * StretchAlong(source.transform, 1);
        carving.isCylinder = true;
        carving.radius = source.size.x / 2 *
                             std::max(StretchAlong(source.transform, 0), StretchAlong(source.transform, 2)) +
                         widening;
        carving.height = height + 2 * margin;
        carving.base[0] = middle.x;
        carving.base[1] = middle.y - height / 2 - margin;
        carving.base[2] = middle.z;
        return carving;
    }
    const auto c = BoxCorners(source);
    carving.minHeight = carving.maxHeight = c[0].y;
    for (const Vector3& corner : c) {
        carving.minHeight = std::min(carving.minHeight, corner.y);
        carving.maxHeight = std::max(carving.maxHeight, corner.y);
    }
    carving.minHeight -= margin;
    carving.maxHeight += margin;
    std::vector<float> footprint;
    // These four corners are the lower face in the box's own space, in order round it. The cut's
    // heights come from all eight corners above, not from the y values stored here.
    for (const int i : {0, 1, 5, 4})
        footprint.insert(footprint.end(), {c[i].x, c[i].y, c[i].z});
    // A widened square gets a bevel at each corner.
    carving.footprint.resize(3 * 4 * 3);
    // With fewer than three corners there is no polygon to mark, so the footprint is used without
    // widening. Otherwise the buffer, sized for 12 corners, is cut to those written, since
    // BuildTile takes the corner count from its length.
    const int corners = rcOffsetPoly(footprint.data(), 4, widening, carving.footprint.data(), 4 * 3);
    if (corners < 3)
        carving.footprint = footprint;
    else
        carving.footprint.resize(3 * static_cast<size_t>(corners));
    return carving;
}

struct TileConfig {
    rcConfig config{};
    int tilesX = 0;
    int tilesZ = 0;
    float origin[3] = {0, 0, 0};
};

// By default a voxel is 0.1667 wide and 0.0833 high, so a height of 2 becomes 24 voxels, a climb
// of 0.75 becomes 9 and a radius of 0.5 becomes 3. Height and radius round up while climb rounds
// down, so that rounding errs towards less ground.
TileConfig ConfigOf(const NavMeshBuildSettings& s, const NavMeshBounds& bounds) {
    TileConfig tiles;
    rcConfig& c = tiles.config;
    c.cs = s.VoxelWidth();
    c.ch = s.VoxelHeight();
    c.walkableSlopeAngle = s.agentSlope;
    c.walkableHeight = std::min(kTallestReach, static_cast<int>(std::ceil(s.agentHeight / c.ch)));
    c.walkableClimb = static_cast<int>(std::floor(s.agentClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(kLongestEdgeMetres / c.cs);
    c.maxSimplificationError = kContourError;
    c.minRegionArea = static_cast<int>(s.minRegionArea / (c.cs * c.cs));
    c.mergeRegionArea = kMergedRegionSide * kMergedRegionSide;
    c.maxVertsPerPoly = kVerticesPerPolygon;
    c.tileSize = s.TileVoxels();
    c.borderSize = c.walkableRadius + kBorderPadding;
    c.width = c.height = c.tileSize + 2 * c.borderSize;
    c.detailSampleDist = kDetailSpacing * c.cs;
    c.detailSampleMaxError = kDetailError * c.ch;
    const Vector3 low = bounds.center - bounds.size / 2.0f;
    tiles.origin[0] = low.x;
    tiles.origin[1] = low.y;
    tiles.origin[2] = low.z;
    const float tileMetres = static_cast<float>(c.tileSize) * c.cs;
    // A part of a tile needs a whole one: 100 metres over tiles of 42.67 is 2.34, so 3 tiles.
    tiles.tilesX = std::max(1, static_cast<int>(std::ceil(bounds.size.x / tileMetres)));
    tiles.tilesZ = std::max(1, static_cast<int>(std::ceil(bounds.size.z / tileMetres)));
    c.bmin[1] = low.y;
    c.bmax[1] = low.y + bounds.size.y;
    return tiles;
}

/// One tile's polygons, or no data when the tile has no ground. False when a step fails.
bool BuildTile(rcContext& context, const BuildInput& input, TileConfig tiles, int tx, int tz,
               std::vector<unsigned char>& data) {
    rcConfig c = tiles.config;
    const float tileMetres = static_cast<float>(c.tileSize) * c.cs;
    const float border = static_cast<float>(c.borderSize) * c.cs;
    // The border lets erosion and region building see the ground beyond the tile's edge. With
    // default settings and an origin at x = -50, tile 1 starts at -50 + 42.67 - 1 = -8.33 and ends
    // at 36.33.
    c.bmin[0] = tiles.origin[0] + static_cast<float>(tx) * tileMetres - border;
    c.bmin[2] = tiles.origin[2] + static_cast<float>(tz) * tileMetres - border;
    c.bmax[0] = c.bmin[0] + tileMetres + 2 * border;
    c.bmax[2] = c.bmin[2] + tileMetres + 2 * border;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
        return false;
    // Copied because the slope test clears areas in place and the input serves every tile. Faces
    // that are too steep or point down stay solid but are no longer ground.
    std::vector<unsigned char> areas = input.areas;
    const int vertexCount = static_cast<int>(input.vertices.size() / 3);
    const int triangleCount = static_cast<int>(areas.size());
    rcClearUnwalkableTriangles(&context, c.walkableSlopeAngle, input.vertices.data(), vertexCount,
                               input.triangles.data(), triangleCount, areas.data());
    if (triangleCount > 0 &&
        !rcRasterizeTriangles(&context, input.vertices.data(), vertexCount, input.triangles.data(),
                              areas.data(), triangleCount, *solid, c.walkableClimb))
        return false;
    // This filter has to run before the ledge filter, because it makes spans walkable again and
    // would undo what that one removed.
    rcFilterLowHangingWalkableObstacles(&context, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, c.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, c.walkableHeight, c.walkableClimb, *solid, *compact))
        return false;
    solid.reset();
    if (!rcErodeWalkableArea(&context, c.walkableRadius, *compact))
        return false;
    // Cut after the erosion, so the ground round a carving is not shrunk again; CarvingOf has
    // already widened it by the walker's radius. Cutting first would keep walkers about twice that
    // far away.
    for (const Carving& carving : input.carvings) {
        if (carving.isCylinder)
            rcMarkCylinderArea(&context, carving.base, carving.radius, carving.height, RC_NULL_AREA,
                               *compact);
        else
            rcMarkConvexPolyArea(&context, carving.footprint.data(),
                                 static_cast<int>(carving.footprint.size() / 3), carving.minHeight,
                                 carving.maxHeight, RC_NULL_AREA, *compact);
    }
    if (!rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, c.borderSize, c.minRegionArea, c.mergeRegionArea))
        return false;

    std::unique_ptr<rcContourSet, ContoursDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, c.maxSimplificationError, c.maxEdgeLen, *contours))
        return false;
    // No contours means no ground: a success with `data` left empty, which Build takes as a tile
    // to skip.
    if (contours->nconts == 0)
        return true;
    std::unique_ptr<rcPolyMesh, PolysDeleter> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&context, *contours, c.maxVertsPerPoly, *polys))
        return false;
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polys, *compact, c.detailSampleDist,
                                          c.detailSampleMaxError, *detail))
        return false;
    if (polys->npolys == 0)
        return true;

    // Undoes the +1 of VoxelArea, which keeps area 0 apart from Recast's null area. Voxel area 3
    // becomes area 2 again with flags 1 << 2 = 4, the bit that a query's area mask is tested
    // against.
    for (int i = 0; i < polys->npolys; ++i) {
        const int area = polys->areas[i] - 1;
        polys->areas[i] = static_cast<unsigned char>(area);
        polys->flags[i] = static_cast<unsigned short>(1u << area);
    }
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = input.settings.agentHeight;
    params.walkableRadius = input.settings.agentRadius;
    params.walkableClimb = input.settings.agentClimb;
    params.tileX = tx;
    params.tileY = tz;
    // Taken from the polygon mesh and not from the config, because Recast has already removed the
    // border from these bounds.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = c.cs;
    params.ch = c.ch;
    params.buildBvTree = true;
    unsigned char* bytes = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &bytes, &size))
        return false;
    data.assign(bytes, bytes + size);
    dtFree(bytes);
    return true;
}

// Finds the fewest bits that can number `count` things: 9 gives 4, as 8 < 9 <= 16, and 1 gives 0.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count)
        ++bits;
    return bits;
}

}  // namespace

BuiltMesh::BuiltMesh() = default;

// The query points into the mesh, so it goes first. Either may be null after an early return from
// Build, which Detour's free calls accept.
BuiltMesh::~BuiltMesh() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

BuildInput Collect(const NavMeshBuildSettings& settings, std::span<const NavMeshBuildSource> sources,
                   const NavMeshBounds& bounds) {
    BuildInput input;
    input.settings = settings;
    input.bounds = bounds;
    for (const NavMeshBuildSource& source : sources) {
        const bool walkable = IsWalkableArea(source.area);
        // An unwalkable box or sphere only cuts ground away. An unwalkable mesh has no simple
        // footprint, so it goes in as solid triangles with the null area.
        if (!walkable && source.shape != NavMeshBuildSourceShape::Mesh) {
            input.carvings.push_back(CarvingOf(source, settings.agentClimb, settings.agentRadius));
            continue;
        }
        TriangleSink sink(input, walkable ? VoxelArea(source.area) : RC_NULL_AREA);
        switch (source.shape) {
            case NavMeshBuildSourceShape::Box: AddBox(source, sink); break;
            case NavMeshBuildSourceShape::Sphere: AddSphere(source, sink); break;
            case NavMeshBuildSourceShape::Mesh: AddMesh(source, sink); break;
        }
    }
    return input;
}

std::unique_ptr<BuiltMesh> Build(const BuildInput& input) {
    // This has to come before ConfigOf, which divides by the voxel sizes.
    if (!input.settings.ValidationReport(input.bounds).empty())
        return nullptr;
    const TileConfig tiles = ConfigOf(input.settings, input.bounds);
    const int tileBits = std::min(kMostTileBits, BitsFor(tiles.tilesX * tiles.tilesZ));

    auto built = std::make_unique<BuiltMesh>();
    built->mesh = dtAllocNavMesh();
    built->query = dtAllocNavMeshQuery();
    if (!built->mesh || !built->query)
        return nullptr;
    dtNavMeshParams params{};
    rcVcopy(params.orig, tiles.origin);
    params.tileWidth = params.tileHeight = static_cast<float>(tiles.config.tileSize) * tiles.config.cs;
    // Tile and polygon numbers share 22 bits. A 3 by 3 grid has 9 tiles, so 4 bits give 16 tile
    // slots and the other 18 allow 262144 polygons in each.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (kRefBits - tileBits);
    if (dtStatusFailed(built->mesh->init(&params)))
        return nullptr;

    rcContext context(false);
    std::vector<unsigned char> data;
    for (int tz = 0; tz < tiles.tilesZ; ++tz) {
        for (int tx = 0; tx < tiles.tilesX; ++tx) {
            data.clear();
            if (!BuildTile(context, input, tiles, tx, tz, data))
                return nullptr;
            if (data.empty())
                continue;
            auto* bytes = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
            std::copy(data.begin(), data.end(), bytes);
            // DT_TILE_FREE_DATA hands the buffer to the mesh, which releases it with dtFree, so it
            // must come from dtAlloc. When adding fails the mesh has not taken it, and it is freed
            // here.
            if (dtStatusFailed(built->mesh->addTile(bytes, static_cast<int>(data.size()), DT_TILE_FREE_DATA,
                                                    0, nullptr))) {
                dtFree(bytes);
                return nullptr;
            }
        }
    }
    if (dtStatusFailed(built->query->init(built->mesh, kQueryNodes)))
        return nullptr;
    return built;
}

}  // namespace Zorlo::Engine::Navigation
