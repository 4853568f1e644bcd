/// A surface made of triangles.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

#include "engine/graphics/Color.h"
#include "engine/resources/Asset.h"

namespace Zorlo::Engine {

struct Mesh final : Asset {
    void VisitFields(FieldVisitor& visit) override;
    void CheckFields() const override;

    std::vector<glm::vec3> vertices;
    /// Texture coordinates: one per vertex, or none. v counts up from the texture's bottom row.
    std::vector<glm::vec2> uv;
    /// A second channel of texture coordinates, for shaders that read one: one per vertex, or none.
    std::vector<glm::vec2> uv2;
    /// Multiply the material's colour: one per vertex, or none (white).
    std::vector<Color> colors;
    /// Indices of vertices, three to a triangle.
    std::vector<int32_t> triangles;
};

}  // namespace Zorlo::Engine
