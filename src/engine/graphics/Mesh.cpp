/*
 * Stores a mesh's geometry and checks it. The setters overwrite one array each and raise the
 * revision, without comparing the array's length with the others. CheckFields is what holds the
 * arrays against each other, so vertices and triangles may disagree between two setter calls.
 * VisitFields and CheckFields build channel names with the same helper, so an error names the
 * field as the visitor knows it.
 */
#include "engine/graphics/Mesh.h"

#include <string>

#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

namespace {

/// "uv" for channel 0, then "uv2" to "uv8".
std::string ChannelName(int32_t channel) { return channel == 0 ? "uv" : "uv" + std::to_string(channel + 1); }

template <class T>
void Assign(std::vector<T>& into, std::span<const T> from) {
    into.assign(from.begin(), from.end());
}

}  // namespace

// Hands out the channel itself, so whoever writes through the reference raises the revision too.
std::vector<glm::vec2>& Mesh::Uvs(int32_t channel) {
    if (channel < 0 || channel >= kUvChannels)
        throw std::out_of_range("a mesh has no texture-coordinate channel " + std::to_string(channel));
    return uvs[static_cast<size_t>(channel)];
}

const std::vector<glm::vec2>& Mesh::Uvs(int32_t channel) const {
    // The other overload only checks the number and indexes, so casting const away changes
    // nothing.
    return const_cast<Mesh&>(*this).Uvs(channel);
}

void Mesh::SetUVs(int32_t channel, std::span<const glm::vec2> coordinates) {
    Assign(Uvs(channel), coordinates);
    ++revision;
}

void Mesh::SetVertices(std::span<const glm::vec3> corners) {
    Assign(vertices, corners);
    ++revision;
}

void Mesh::SetTriangles(std::span<const int32_t> indices) {
    Assign(triangles, indices);
    ++revision;
}

void Mesh::VisitFields(FieldVisitor& visit) {
    visit("vertices", vertices);
    for (int32_t channel = 0; channel < kUvChannels; ++channel)
        visit(ChannelName(channel), uvs[static_cast<size_t>(channel)]);
    visit("colors", colors);
    visit("triangles", triangles);
}

// With 4 vertices, a channel holds 0 or 4 entries, and each index lies from 0 to 3.
void Mesh::CheckFields() const {
    for (int32_t channel = 0; channel < kUvChannels; ++channel) {
        const auto& channelUvs = uvs[static_cast<size_t>(channel)];
        if (!channelUvs.empty() && channelUvs.size() != vertices.size())
            throw ResourceError(ChannelName(channel) + ": expected one entry per vertex");
    }
    if (!colors.empty() && colors.size() != vertices.size())
        throw ResourceError("colors: expected one entry per vertex");
    if (triangles.size() % 3 != 0)
        throw ResourceError("triangles: expected three indices per triangle");
    for (const int32_t index : triangles) {
        // std::ssize is signed, so the index is compared without turning unsigned.
        if (index < 0 || index >= std::ssize(vertices))
            throw ResourceError("triangles: there is no vertex " + std::to_string(index));
    }
}

}  // namespace Zorlo::Engine
