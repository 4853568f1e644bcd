/// A surface made of triangles.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <span>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/resources/Asset.h"

namespace Zorlo::Engine {

struct Mesh final : Asset {
    /// Channels of texture coordinates that a mesh may carry.
    static constexpr int32_t kUvChannels = 8;

    void VisitFields(FieldVisitor& visit) override;
    void CheckFields() const override;

    /// A channel of texture coordinates; throws for one outside 0 to kUvChannels - 1.
    std::vector<glm::vec2>& Uvs(int32_t channel);
    const std::vector<glm::vec2>& Uvs(int32_t channel) const;
    /// Copies the coordinates into the channel, in the space that it already has, and raises the revision: a
    /// mesh refreshed with as many coordinates as before allocates nothing.
    void SetUVs(int32_t channel, std::span<const glm::vec2> coordinates);
    /// The same for the corners; the triangles are left as they are.
    void SetVertices(std::span<const glm::vec3> corners);
    void SetTriangles(std::span<const int32_t> indices);

    std::vector<glm::vec3> vertices;
    /// Texture coordinates, channel by channel, each one per vertex or none; v counts up from the texture's
    /// bottom row. The built-in shaders read channel 0; the shaders of DeviceShaders.h say which they read.
    /// A file names them "uv", "uv2" ... "uv8".
    std::array<std::vector<glm::vec2>, kUvChannels> uvs;
    /// Multiply the material's colour: one per vertex, or none (white).
    std::vector<Color> colors;
    /// Indices of vertices, three to a triangle.
    std::vector<int32_t> triangles;
    /// Whoever changes a mesh that may have been drawn raises it, so that a copy that the graphics device
    /// keeps of it is sent again; the setters above raise it.
    uint32_t revision = 0;
};

}  // namespace Zorlo::Engine
