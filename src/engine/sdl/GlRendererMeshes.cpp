// The meshes that the device draws from copies of its own, with the world map's programs.
#include <GLES3/gl3.h>
#include <glm/common.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <limits>

#include "engine/graphics/Material.h"
#include "engine/graphics/Texture.h"
#include "engine/sdl/GlRenderer.h"

namespace Zorlo::Engine::Sdl {

namespace {

constexpr size_t kCornerBytes = sizeof(glm::vec3);
constexpr size_t kUvBytes = sizeof(glm::vec2);
// The stride of 0 in SendMesh makes the device step by four tightly packed floats, so a Color has
// to be exactly that: 16 bytes.
constexpr size_t kColorBytes = sizeof(Color);

// Bit n stands for channel n, so channels 0 and 1 together give 3. A channel counts only with one
// coordinate for each vertex, since a shorter list would let the device read past its block.
uint32_t ChannelsOf(const Mesh& mesh) {
    uint32_t channels = 0;
    for (int32_t channel = 0; channel < Mesh::kUvChannels; ++channel) {
        if (mesh.uvs[static_cast<size_t>(channel)].size() == mesh.vertices.size())
            channels |= 1u << channel;
    }
    return channels;
}

bool HasChannel(uint32_t channels, int32_t channel) { return (channels >> channel) & 1u; }

// Packs the smallest coordinates into x and y and the largest into z and w: (0.25, 0.5) and (0.75,
// 0.1) give (0.25, 0.1, 0.75, 0.5). An empty list leaves the starting values, with low above high.
glm::vec4 SpanOf(const std::vector<glm::vec2>& coordinates) {
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const glm::vec2& at : coordinates) {
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    return {low, high};
}

/// Grows the bound buffer to hold `bytes` when it holds less; what it held is lost.
void Reserve(GLenum target, size_t& capacity, size_t bytes) {
    // The capacity never shrinks, so a mesh that gets smaller keeps its storage. It has to be the
    // capacity of the very buffer that is bound to the target.
    if (bytes <= capacity)
        return;
    glBufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, GL_DYNAMIC_DRAW);
    capacity = bytes;
}

// Writes into storage that Reserve has already made large enough; an empty block is skipped.
void Put(GLenum target, size_t offset, size_t bytes, const void* data) {
    if (bytes > 0)
        glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
}

// With a buffer bound, OpenGL takes a byte offset into it through a pointer parameter.
const void* At(size_t offset) { return reinterpret_cast<const void*>(offset); }

}  // namespace

// Handles and capacities are cleared together: a capacity that outlived its buffer would make
// Reserve skip the storage of the next one.
void GlRenderer::Release(DeviceMesh& mesh) {
    if (mesh.vertexArray)
        glDeleteVertexArrays(1, &mesh.vertexArray);
    if (mesh.vertexBuffer)
        glDeleteBuffers(1, &mesh.vertexBuffer);
    if (mesh.indexBuffer)
        glDeleteBuffers(1, &mesh.indexBuffer);
    mesh = {};
}

// Gives the place of the new entry in m_takenMeshes, or -1 when the batch has no material, no mesh
// or no program for its shader. The entry holds copies of the matrix, time and material values, so
// DrawTakenMesh needs neither the list nor the material for them. It only points to the program,
// which has to stay where it is until the draw.
int32_t GlRenderer::TakeMesh(const DrawList& list, const DrawBatch& batch) {
    if (batch.meshDraw >= std::ssize(list.meshDraws) || !batch.material)
        return -1;
    const MeshDraw& draw = list.meshDraws[static_cast<size_t>(batch.meshDraw)];
    const MeshProgram* program = nullptr;
    for (const MeshProgram& candidate : m_meshPrograms) {
        if (candidate.shader == batch.material->shader)
            program = &candidate;
    }
    if (!program || !draw.mesh)
        return -1;

    // A mesh changed behind its revision's back is sent again too, when its sizes tell.
    const Mesh& mesh = *draw.mesh;
    // A mesh id met for the first time has no vertex array yet, and that alone makes the test
    // below send it.
    DeviceMesh& copy = m_meshes[draw.meshId];
    if (!copy.vertexArray || copy.revision != mesh.revision || copy.vertexCount != mesh.vertices.size() ||
        copy.indexCount != mesh.triangles.size() || copy.channels != ChannelsOf(mesh) ||
        copy.hasColors != (mesh.colors.size() == mesh.vertices.size()))
        SendMesh(mesh, copy);

    TakenMesh& taken = m_takenMeshes.emplace_back();
    taken.program = program;
    taken.vertexArray = copy.vertexArray;
    taken.indexCount = static_cast<int32_t>(copy.indexCount);
    taken.channels = copy.channels;
    taken.hasColors = copy.hasColors;
    taken.toClip = draw.toClip;
    taken.time = list.time;
    for (size_t span = 0; span < MeshProgram::kSpans; ++span)
        taken.spans[span] = copy.spans[span];
    const Material& material = *batch.material;
    // A value goes under its property's index and a texture under its unit; DrawTakenMesh looks
    // them up the same way, so both loops must walk the same property list.
    for (size_t i = 0; i < program->properties.size(); ++i) {
        const ProgramProperty& property = program->properties[i];
        if (property.kind == ProgramProperty::Kind::Texture)
            taken.textures[static_cast<size_t>(property.unit)] =
                TextureOf(material.GetTexture(property.name).Get());
        else
            taken.values[i] = MeshProgram::ValueOf(material, property);
    }
    return static_cast<int32_t>(m_takenMeshes.size() - 1);
}

// The vertex array keeps where each attribute lies; one that the mesh lacks reads the constant that drawing
// sets.
void GlRenderer::SendMesh(const Mesh& mesh, DeviceMesh& copy) {
    // The objects are made once and refilled by later sends.
    if (!copy.vertexArray) {
        glGenVertexArrays(1, &copy.vertexArray);
        glGenBuffers(1, &copy.vertexBuffer);
        glGenBuffers(1, &copy.indexBuffer);
    }
    const size_t count = mesh.vertices.size();
    // These are the facts that TakeMesh compares, so an unchanged mesh is not sent again.
    copy.revision = mesh.revision;
    copy.vertexCount = count;
    copy.indexCount = mesh.triangles.size();
    copy.channels = ChannelsOf(mesh);
    copy.hasColors = mesh.colors.size() == count;

    // The buffer holds whole blocks one after the other: positions, then each channel present,
    // then colors. With 100 vertices, one channel and no colors that is 1200 + 800 = 2000 bytes,
    // and the coordinates start at 1200. The sum must follow the same conditions as the writes
    // below.
    size_t bytes = count * kCornerBytes;
    for (int32_t channel = 0; channel < Mesh::kUvChannels; ++channel)
        bytes += HasChannel(copy.channels, channel) ? count * kUvBytes : 0;
    bytes += copy.hasColors ? count * kColorBytes : 0;

    // Bound before all else, because the attribute settings and the index buffer's binding below
    // are recorded in whichever vertex array is bound.
    glBindVertexArray(copy.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, copy.vertexBuffer);
    // Room for all blocks is made at once, before the first write, as growing later would lose the
    // blocks already written.
    Reserve(GL_ARRAY_BUFFER, copy.vertexBytes, bytes);
    size_t offset = 0;
    Put(GL_ARRAY_BUFFER, offset, count * kCornerBytes, mesh.vertices.data());
    glEnableVertexAttribArray(kPositionAttribute);
    glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, 0, At(offset));
    offset += count * kCornerBytes;
    for (int32_t channel = 0; channel < Mesh::kUvChannels; ++channel) {
        const auto attribute = kFirstUvAttribute + static_cast<uint32_t>(channel);
        const std::vector<glm::vec2>& coordinates = mesh.uvs[static_cast<size_t>(channel)];
        if (!HasChannel(copy.channels, channel)) {
            // An earlier send may have enabled this attribute, and the vertex array remembers
            // that; left on, it would read from a block that is no longer there.
            glDisableVertexAttribArray(attribute);
            copy.spans[static_cast<size_t>(channel)] = glm::vec4(0);
            continue;
        }
        Put(GL_ARRAY_BUFFER, offset, count * kUvBytes, coordinates.data());
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, 2, GL_FLOAT, GL_FALSE, 0, At(offset));
        offset += count * kUvBytes;
        copy.spans[static_cast<size_t>(channel)] = SpanOf(coordinates);
    }
    if (copy.hasColors) {
        Put(GL_ARRAY_BUFFER, offset, count * kColorBytes, mesh.colors.data());
        glEnableVertexAttribArray(kColorAttribute);
        glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, 0, At(offset));
    } else {
        glDisableVertexAttribArray(kColorAttribute);
    }

    // The frame drawer has checked that every index names a vertex, so none is negative.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indexBuffer);
    Reserve(GL_ELEMENT_ARRAY_BUFFER, copy.indexBytes, copy.indexCount * sizeof(int32_t));
    Put(GL_ELEMENT_ARRAY_BUFFER, 0, copy.indexCount * sizeof(int32_t), mesh.triangles.data());
    // With the renderer's own vertex array back, later attribute and index buffer calls cannot
    // change this mesh's copy.
    glBindVertexArray(m_vertexArray);
}

// Draws an entry that TakeMesh made, then puts back the renderer's program, vertex array and
// active texture unit. The textures and samplers stay bound on the units that were used.
void GlRenderer::DrawTakenMesh(const TakenMesh& taken, const DrawBatch& batch) {
    const MeshProgram& program = *taken.program;
    UseDrawState(batch);
    glUseProgram(program.program);
    glUniformMatrix4fv(program.toClipLocation, 1, GL_FALSE, glm::value_ptr(taken.toClip));
    // OpenGL gives the location -1 for a uniform that the program does not use.
    if (program.timeLocation >= 0)
        glUniform1f(program.timeLocation, taken.time);
    if (program.spansLocation >= 0)
        glUniform4fv(program.spansLocation, static_cast<GLsizei>(taken.spans.size()),
                     glm::value_ptr(taken.spans[0]));
    for (size_t i = 0; i < program.properties.size(); ++i) {
        const ProgramProperty& property = program.properties[i];
        const glm::vec4& value = taken.values[i];
        switch (property.kind) {
            case ProgramProperty::Kind::Texture:
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(property.unit));
                glBindTexture(GL_TEXTURE_2D, taken.textures[static_cast<size_t>(property.unit)]);
                // A sampler bound to a unit overrides the texture's own filter and wrap settings
                // there.
                glBindSampler(static_cast<GLuint>(property.unit), m_clampSampler);
                break;
            case ProgramProperty::Kind::Float: glUniform1f(property.location, value.x); break;
            case ProgramProperty::Kind::Vector:
            case ProgramProperty::Kind::ScaleOffset:
                glUniform4f(property.location, value.x, value.y, value.z, value.w);
                break;
        }
    }
    glActiveTexture(GL_TEXTURE0);
    // What the mesh lacks reads as zero coordinates and white.
    for (int32_t channel = 0; channel < Mesh::kUvChannels; ++channel) {
        // These constants belong to the context and not to the vertex array, so they are set for
        // each draw instead of once in SendMesh.
        if (!HasChannel(taken.channels, channel))
            glVertexAttrib2f(kFirstUvAttribute + static_cast<uint32_t>(channel), 0, 0);
    }
    if (!taken.hasColors)
        glVertexAttrib4f(kColorAttribute, 1, 1, 1, 1);
    glBindVertexArray(taken.vertexArray);
    // The vertex array brings its index buffer along, so the null pointer means offset 0 in it.
    glDrawElements(GL_TRIANGLES, taken.indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(m_vertexArray);
    glUseProgram(m_program);
}

}  // namespace Zorlo::Engine::Sdl
