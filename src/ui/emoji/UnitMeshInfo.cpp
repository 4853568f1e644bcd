/*
 * Gathers the vertices and texture corners of quads that share one atlas, and recycles such meshes
 * through a pool that empties them on their return.
 */
#include "ui/emoji/UnitMeshInfo.h"

#include <stdexcept>

#include "engine/graphics/Texture.h"
#include "ui/emoji/SpriteAsset.h"

namespace Zorlo::EmojiUI {

void UnitMeshInfo::Clear() {
    atlas = nullptr;
    m_vertices.clear();
    m_uv.clear();
}

void UnitMeshInfo::Copy(const UnitMeshInfo& other) {
    atlas = other.atlas;
    m_vertices = other.m_vertices;
    m_uv = other.m_uv;
}

void UnitMeshInfo::AddCopy(const UnitMeshInfo& other) {
    // Checked before anything is changed, so a refused merge leaves this mesh as it was. A mesh
    // with no atlas yet takes the other's.
    if (atlas && other.atlas != atlas)
        throw std::invalid_argument("cannot merge the meshes of two atlases");
    atlas = other.atlas;
    m_vertices.insert(m_vertices.end(), other.m_vertices.begin(), other.m_vertices.end());
    m_uv.insert(m_uv.end(), other.m_uv.begin(), other.m_uv.end());
}

const Engine::Texture* UnitMeshInfo::getTexture() const {
    const SpriteAsset* asset = atlas.Get();
    return asset ? asset->texSource.Get() : nullptr;
}

// Order counts: the same quads added in another order compare as different.
bool UnitMeshInfo::Equals(const UnitMeshInfo& other) const {
    return atlas == other.atlas && m_vertices == other.m_vertices && m_uv == other.m_uv;
}

namespace {

ObjectPool<UnitMeshInfo>& MeshPool() {
    // Cleared on release, so a waiting mesh holds no atlas and Get needs no reset.
    static ObjectPool<UnitMeshInfo> pool({}, [](UnitMeshInfo& mesh) { mesh.Clear(); });
    return pool;
}

}  // namespace

std::unique_ptr<UnitMeshInfo> UnitMeshInfoPool::Get() { return MeshPool().Get(); }

void UnitMeshInfoPool::Release(std::unique_ptr<UnitMeshInfo> mesh) { MeshPool().Release(std::move(mesh)); }

void MeshInfo::Clear() {
    _tag.clear();
    _vertList.clear();
    _uv.clear();
}

}  // namespace Zorlo::EmojiUI
