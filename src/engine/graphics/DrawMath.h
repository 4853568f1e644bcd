#pragma once
// What the frame drawer's parts share: exact matrix arithmetic and a mesh renderer's mesh.
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Zorlo::Engine {

/// A matrix times a vector, added up in the same order as glm's product, which the compiler leaves as a call,
/// as it does glm's vector times a number.
[[gnu::always_inline]] inline glm::vec4 Apply(const glm::mat4& matrix, glm::vec4 vector) {
    glm::vec4 product;
    for (int row = 0; row < 4; ++row)
        product[row] = (matrix[0][row] * vector.x + matrix[1][row] * vector.y) +
                       (matrix[2][row] * vector.z + matrix[3][row] * vector.w);
    return product;
}

/// A point of an object's space in the world, as Transform::TransformPoint gives it.
[[gnu::always_inline]] inline Vector3 ToWorld(const glm::mat4& toWorld, Vector3 local) {
    return Apply(toWorld, glm::vec4(local, 1));
}

/// The mesh of the filter beside a mesh renderer, or null.
inline const Mesh* MeshOf(const MeshRenderer& renderer) {
    const Handle<MeshFilter> filter = renderer.Owner().GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh.Get() : nullptr;
}

}  // namespace Zorlo::Engine
