/// What one frame draws, in the order in which it is drawn, for a back end to hand to the graphics device.
/// A frame is a list of passes, one per camera and then one for the overlay canvases; each pass names its
/// target and how it starts, and holds batches; a batch is a run of indexed vertices drawn in one call with
/// one texture, one material and one way of blending. Positions are already in clip space, so a back end
/// needs nothing of the scene. A mesh drawn with one of the shaders of DeviceShaders.h is the exception: its
/// batch names the mesh and the transform into clip space, and the device draws it from its own copy.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/Object.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/PostProcessProfile.h"

namespace Zorlo::Engine {

struct Mesh;
struct Texture;

ZORLO_ENUM(Primitive, Triangles, Lines);

struct DrawVertex {
    /// Clip space: x, y and z over w run from -1 to 1 across the target, y up, z from near to far.
    glm::vec4 position{0, 0, 0, 1};
    /// Fractions of the texture's width and height, v counting down from its top row.
    glm::vec2 uv{0};
    glm::vec2 uv2{0};
    Color color{1, 1, 1, 1};
};

struct DrawBatch {
    /// The texture's object, which keys the device's copy; 0 draws plain white.
    ObjectId textureId = 0;
    /// Valid while the frame is drawn.
    const Texture* texture = nullptr;
    /// Null for the built-in shader of what is drawn.
    const Material* material = nullptr;
    BlendMode blend = BlendMode::Alpha;
    Primitive primitive = Primitive::Triangles;
    bool depthTest = false;
    bool depthWrite = false;
    /// Texture coordinates beyond 0 to 1 repeat the texture; otherwise its edges stretch.
    bool repeat = false;
    /// Multiplies every vertex colour: the material's tint.
    Color tint{1, 1, 1, 1};
    /// The fraction of the picture, from the texture's top row down, that is not drawn: the material's
    /// "_Offset", from 0 to 1.
    float cutTop = 0;
    /// The texture's red, green and blue become their mean before the colours multiply it: a grey picture.
    bool grey = false;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    /// When 0 or more, the batch draws that entry of the list's mesh draws, all of its triangles, and its
    /// indices are none of the list's. Such a batch joins no other.
    int32_t meshDraw = -1;
    /// When set, the batch draws only on the upright rectangle of the target from `clipLow` to `clipHigh`,
    /// in clip space x and y over w: the clip of the interface's masks.
    bool clips = false;
    glm::vec2 clipLow{-1};
    glm::vec2 clipHigh{1};

    /// Whether a batch drawn right after this one could join it.
    bool SharesStateWith(const DrawBatch& other) const;
};

struct DrawPass {
    /// The texture drawn into, or 0 and null for the screen.
    ObjectId targetId = 0;
    Texture* target = nullptr;
    /// The target's size in pixels.
    int32_t width = 0;
    int32_t height = 0;
    CameraClear clear = CameraClear::Nothing;
    Color background{0, 0, 0, 1};
    uint32_t firstBatch = 0;
    uint32_t batchCount = 0;
    /// A final pass over what the batches drew, when `hasFinalPass`.
    bool hasFinalPass = false;
    PostProcessSettings finalPass;
};

/// A mesh that the device draws from its own copy, sent again when the revision differs from the copy's.
struct MeshDraw {
    /// Valid while the frame is drawn.
    const Mesh* mesh = nullptr;
    ObjectId meshId = 0;
    /// The mesh's space to clip space.
    glm::mat4 toClip{1};
};

/// Cleared and refilled every frame; the lists keep their capacity, so that a frame like the last one
/// allocates nothing.
struct DrawList {
    std::vector<DrawPass> passes;
    std::vector<DrawBatch> batches;
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<MeshDraw> meshDraws;
    /// Game seconds when the frame was collected, for shaders whose pictures move.
    float time = 0;

    void Clear();
};

}  // namespace Zorlo::Engine
