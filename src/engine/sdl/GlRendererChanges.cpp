// Whether a frame would draw the picture that the last one drew, so that a screen where nothing moves is
// not drawn again sixty times a second.
#include <algorithm>
#include <type_traits>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/sdl/GlRenderer.h"

namespace Zorlo::Engine::Sdl {

namespace {

// The vertices go into the key as they lie in memory, so they must hold no padding, whose bytes are
// indeterminate.
static_assert(sizeof(DrawVertex) == (4 + 2 + 2 + 4) * sizeof(float));

/// Appends values field by field; a float's bytes, not its value, so that a change of sign of a zero counts
/// as a change, which only costs a frame.
class KeyWriter {
public:
    explicit KeyWriter(std::vector<std::byte>& key) : m_key(key) { m_key.clear(); }

    template <typename T>
    requires std::is_trivially_copyable_v<T>
    void Add(const T& value) {
        const auto* bytes = reinterpret_cast<const std::byte*>(&value);
        m_key.insert(m_key.end(), bytes, bytes + sizeof(T));
    }

    template <typename T>
    void AddAll(const std::vector<T>& values) {
        Add(values.size());
        const auto* bytes = reinterpret_cast<const std::byte*>(values.data());
        m_key.insert(m_key.end(), bytes, bytes + values.size() * sizeof(T));
    }

    void AddTexture(const Texture* texture) {
        Add(texture ? texture->Id() : ObjectId{});
        if (!texture)
            return;
        Add(texture->revision);
        Add(texture->width);
        Add(texture->height);
        Add(texture->pixels.size());
    }

private:
    std::vector<std::byte>& m_key;
};

void AddPass(KeyWriter& key, const DrawPass& pass) {
    key.Add(pass.targetId);
    key.Add(pass.width);
    key.Add(pass.height);
    key.Add(pass.clear);
    key.Add(pass.background);
    key.Add(pass.firstBatch);
    key.Add(pass.batchCount);
    key.Add(pass.hasFinalPass);
    if (!pass.hasFinalPass)
        return;
    const ColorGrading& grading = pass.finalPass.colorGrading;
    key.Add(grading.enabled);
    key.Add(grading.postExposure);
    key.Add(grading.contrast);
    key.Add(grading.saturation);
    key.Add(grading.colorFilter);
    const Vignette& vignette = pass.finalPass.vignette;
    key.Add(vignette.enabled);
    key.Add(vignette.color);
    key.Add(vignette.center);
    key.Add(vignette.intensity);
    key.Add(vignette.smoothness);
}

void AddBatch(KeyWriter& key, const DrawBatch& batch) {
    key.AddTexture(batch.textureId == 0 ? nullptr : batch.texture);
    key.Add(batch.material != nullptr);
    key.Add(batch.blend);
    key.Add(batch.primitive);
    key.Add(batch.depthTest);
    key.Add(batch.depthWrite);
    key.Add(batch.repeat);
    key.Add(batch.tint);
    key.Add(batch.cutTop);
    key.Add(batch.firstIndex);
    key.Add(batch.indexCount);
    key.Add(batch.meshDraw);
    key.Add(batch.clips);
    key.Add(batch.clipLow);
    key.Add(batch.clipHigh);
}

// What the device draws from a mesh's copy: the copy, which follows the mesh's revision and sizes, where it
// stands, and what its program reads of the material and of the clock.
void AddMesh(KeyWriter& key, const std::vector<MeshProgram>& programs, const DrawList& list,
             const DrawBatch& batch) {
    if (batch.meshDraw >= std::ssize(list.meshDraws) || !batch.material)
        return;
    const MeshDraw& draw = list.meshDraws[static_cast<size_t>(batch.meshDraw)];
    const MeshProgram* program = nullptr;
    for (const MeshProgram& candidate : programs) {
        if (candidate.shader == batch.material->shader)
            program = &candidate;
    }
    key.Add(program ? program->program : 0u);
    key.Add(draw.mesh ? draw.meshId : ObjectId{});
    if (!program || !draw.mesh)
        return;
    const Mesh& mesh = *draw.mesh;
    key.Add(mesh.revision);
    key.Add(mesh.vertices.size());
    key.Add(mesh.triangles.size());
    key.Add(mesh.colors.size());
    for (const std::vector<glm::vec2>& channel : mesh.uvs)
        key.Add(channel.size());
    key.Add(draw.toClip);
    if (program->timeLocation >= 0)
        key.Add(list.time);
    const Material& material = *batch.material;
    for (const ProgramProperty& property : program->properties) {
        if (property.kind == ProgramProperty::Kind::Texture)
            key.AddTexture(material.GetTexture(property.name).Get());
        else
            key.Add(MeshProgram::ValueOf(material, property));
    }
}

}  // namespace

bool GlRenderer::DrawsAsBefore(const DrawList& list) {
    KeyWriter key(m_key);
    const ScreenSize& screen = Screen();
    key.Add(screen.width);
    key.Add(screen.height);
    key.Add(Settings().antiAliasing);
    // A pass into a texture that keeps its colours draws over what it drew the frame before.
    bool accumulates = false;
    bool drawsIntoTextures = false;
    key.Add(list.passes.size());
    for (const DrawPass& pass : list.passes) {
        AddPass(key, pass);
        drawsIntoTextures = drawsIntoTextures || pass.target;
        accumulates = accumulates || (pass.target && pass.clear != CameraClear::Color);
    }
    key.Add(list.batches.size());
    for (const DrawBatch& batch : list.batches) {
        AddBatch(key, batch);
        if (batch.meshDraw >= 0)
            AddMesh(key, m_meshPrograms, list, batch);
    }
    key.AddAll(list.vertices);
    key.AddAll(list.indices);

    // A frame may draw with what a camera drew into its texture the frame before, so after a change the
    // textures settle only in the frame after the one that drew them anew.
    constexpr int32_t kMostFramesToSettle = 2;
    const int32_t framesToSettle = drawsIntoTextures ? kMostFramesToSettle : 1;
    const bool isSame = m_hasDrawn && m_key == m_lastKey;
    std::swap(m_key, m_lastKey);
    m_framesAsBefore = isSame ? std::min(m_framesAsBefore + 1, kMostFramesToSettle) : 0;
    return isSame && !accumulates && m_framesAsBefore >= framesToSettle;
}

}  // namespace Zorlo::Engine::Sdl
