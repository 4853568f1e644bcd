/*
 * Writes three channels of texture coordinates into a four-cornered mesh: the two atlas
 * rectangles, then the repeats and rate. SetType turns a relation into two indexes of RectArray
 * and calls apply, which writes all three; SetRate rewrites only the last. Both get the mesh from
 * OwnMesh, which copies the shared one on first need.
 */
#include "worldmap/UVMoveTile.h"

#include "config/PBData.h"
#include "config/proto/Map.pb.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderers.h"
#include "engine/resources/FieldVisitor.h"

namespace Zorlo {

void UVMoveTile::RectInfo::VisitFields(Engine::FieldVisitor& visit) {
    visit("name", name);
    visit("rect", rect);
}

void UVMoveTile::VisitFields(Engine::FieldVisitor& visit) {
    visit("width", width);
    visit("height", height);
    visit("Rate", Rate);
    visit("RectArray", RectArray);
}

void UVMoveTile::SetType(Config::ECRelationShip relation) {
    const auto& row = Config::PBData::MapRelationDic().TryGetValue(relation);
    if (!row)
        return;
    showIndex = IndexOf(row->armylineres1());
    showIndex2 = IndexOf(row->armylineres2());
    apply();
}

int32_t UVMoveTile::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < RectArray.size(); ++i) {
        if (RectArray[i].name == name)
            return static_cast<int32_t>(i);
    }
    // An index of -1 makes apply skip that channel, which keeps the coordinates it had.
    return -1;
}

void UVMoveTile::apply() {
    Engine::Mesh* mesh = OwnMesh();
    if (!mesh)
        return;
    const auto within = [this](int32_t index) { return index >= 0 && index < std::ssize(RectArray); };
    if (within(showIndex)) {
        // One buffer serves all three channels, so each is handed to the mesh before the next
        // fill.
        Rect2UvList(RectArray[showIndex].rect, m_vertBuffer);
        mesh->SetUVs(0, m_vertBuffer);
    }
    if (within(showIndex2)) {
        Rect2UvList(RectArray[showIndex2].rect, m_vertBuffer);
        mesh->SetUVs(1, m_vertBuffer);
    }
    scaleAndRate.y = Rate;
    WriteScaleAndRate(*mesh);
}

void UVMoveTile::SetRate(float rate) {
    // Kept even without a mesh; a later apply then writes it.
    Rate = rate;
    if (Engine::Mesh* mesh = OwnMesh()) {
        scaleAndRate.y = rate;
        WriteScaleAndRate(*mesh);
    }
}

void UVMoveTile::WriteScaleAndRate(Engine::Mesh& mesh) {
    const Engine::Vector3 scale = GetTransform().LocalScale();
    // Length over width, so the pattern keeps its proportions: a scale of 2.52 by 0.18 gives 14 /
    // 1.4 = 10 repeats. A zero width gives 0 instead of a division by zero.
    scaleAndRate.x = scale.y != 0 ? scale.x / scale.y / kRepeatFactor : 0;
    m_vertBuffer.fill(scaleAndRate);
    mesh.SetUVs(2, m_vertBuffer);
}

void UVMoveTile::Rect2UvList(const glm::vec4& rect, std::array<glm::vec2, 4>& uvs) const {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // In a 256 by 256 atlas the rectangle (64, 0, 128, 32) runs from (0.25, 0) to (0.75, 0.125).
    uvs[0] = {rect.x / w, rect.y / h};
    uvs[1] = {(rect.x + rect.z) / w, (rect.y + rect.w) / h};
    uvs[2] = {(rect.x + rect.z) / w, rect.y / h};
    uvs[3] = {rect.x / w, (rect.y + rect.w) / h};
}

Engine::Mesh* UVMoveTile::OwnMesh() {
    if (Engine::Mesh* own = m_ownMesh.Get())
        return own;
    const Handle<Engine::MeshFilter> filter = Owner().GetComponent<Engine::MeshFilter>();
    if (!filter || !filter->sharedMesh)
        return nullptr;
    const Engine::Mesh& shared = *filter->sharedMesh;
    // The buffer holds one coordinate for each of four corners, so a mesh with another vertex
    // count is left alone.
    if (shared.vertices.size() != m_vertBuffer.size())
        return nullptr;
    auto& copy = Engine::Object::Create<Engine::Mesh>();
    copy.vertices = shared.vertices;
    copy.uvs = shared.uvs;
    copy.colors = shared.colors;
    copy.triangles = shared.triangles;
    // The filter has to point at the copy, or the coordinates written to it would not be drawn.
    filter->sharedMesh = copy;
    m_ownMesh = copy;
    return &copy;
}

void UVMoveTile::OnDestroy() {
    // Only the copy made by OwnMesh is destroyed; the template's mesh may still serve other lines.
    if (Engine::Mesh* own = m_ownMesh.Get())
        own->DestroyNow();
}

}  // namespace Zorlo
