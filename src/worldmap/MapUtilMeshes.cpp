/*
 * Fills vertex and index buffers with one flat quad for each cell of a staggered diamond grid,
 * then makes a mesh from them. Build checks the buffers, walks the rows and works out the centres,
 * while the two public functions differ only in the quad they lay around a centre. The buffers
 * belong to the caller and keep the written data afterwards.
 */
#include <stdexcept>
#include <string>

#include "engine/graphics/Mesh.h"
#include "worldmap/MapUtil.h"

namespace Zorlo::MapUtil {

namespace {

constexpr int64_t kVerticesACell = 4;
constexpr int64_t kIndicesACell = 6;

/// Runs `fill` with each cell's first vertex and the centre of its diamond, and makes the mesh.
template <class Fill>
Handle<Engine::Mesh> Build(int32_t xCount, int32_t zCount, std::span<Vector3> vertices,
                           std::span<int32_t> triangles, float perX, float perZ, Fill fill) {
    // Negative counts become 0, and the counts are multiplied in 64 bits, where their product
    // fits.
    const int64_t cells = int64_t{std::max(xCount, 0)} * std::max(zCount, 0);
    if (std::ssize(vertices) < cells * kVerticesACell || std::ssize(triangles) < cells * kIndicesACell)
        throw std::out_of_range(std::to_string(xCount) + " x " + std::to_string(zCount) +
                                " cells need more vertices or indices than those given");
    for (int32_t i = 0; i < zCount; ++i) {
        for (int32_t j = 0; j < xCount; ++j) {
            const int32_t cell = i * xCount + j;
            // Odd rows shift right by half a cell and rows lie half a cell apart in z, so the
            // diamonds interlock: with perX 2 and perZ 1, the first cell of row 0 is centred at
            // (1, -0.5) and that of row 1 at (2, -1).
            const float cx = perX / 2 + static_cast<float>(j) * perX + static_cast<float>(i % 2) * perX / 2;
            const float cz = -(perZ / 2 + static_cast<float>(i) * perZ / 2);
            fill(cell * static_cast<int32_t>(kVerticesACell),
                 &vertices[static_cast<size_t>(cell * kVerticesACell)],
                 &triangles[static_cast<size_t>(cell * kIndicesACell)], cx, cz);
        }
    }
    auto& mesh = Engine::Object::Create<Engine::Mesh>();
    // The whole spans are copied, so a buffer larger than the grid needs puts its tail in the mesh
    // too.
    mesh.vertices.assign(vertices.begin(), vertices.end());
    mesh.triangles.assign(triangles.begin(), triangles.end());
    return mesh;
}

}  // namespace

Handle<Engine::Mesh> CreateMesh200x100(int32_t xCount, int32_t zCount, std::span<Vector3> vertices,
                                       std::span<int32_t> triangles, float perX, float perZ) {
    return Build(xCount, zCount, vertices, triangles, perX, perZ,
                 [perX, perZ](int32_t q, Vector3* corner, int32_t* index, float cx, float cz) {
                     // Seen with x to the right and z upward, the corners go top, right, bottom,
                     // left and both triangles turn clockwise; reversing the indices would turn
                     // the faces over.
                     corner[0] = {cx, 0, cz + perZ / 2};
                     corner[1] = {cx + perX / 2, 0, cz};
                     corner[2] = {cx, 0, cz - perZ / 2};
                     corner[3] = {cx - perX / 2, 0, cz};
                     for (const int32_t offset : {0, 1, 2, 0, 2, 3})
                         *index++ = q + offset;
                 });
}

Handle<Engine::Mesh> CreateMesh600x400(int32_t xCount, int32_t zCount, std::span<Vector3> vertices,
                                       std::span<int32_t> triangles, float perX, float perZ) {
    return Build(xCount, zCount, vertices, triangles, perX, perZ,
                 [perX, perZ](int32_t q, Vector3* corner, int32_t* index, float cx, float cz) {
                     // The quad is 3 cells wide and 4 high with the cell's diamond in its lower
                     // left corner, so neighbouring quads overlap.
                     const float left = cx - perX / 2;
                     const float right = cx + 2.5f * perX;
                     const float bottom = cz - perZ / 2;
                     const float top = cz + 3.5f * perZ;
                     corner[0] = {left, 0, bottom};
                     corner[1] = {right, 0, bottom};
                     corner[2] = {left, 0, top};
                     corner[3] = {right, 0, top};
                     for (const int32_t offset : {1, 0, 2, 1, 2, 3})
                         *index++ = q + offset;
                 });
}

}  // namespace Zorlo::MapUtil
