/// The sprite quads that one graphic draws from one atlas: four positions and four texture corners to a
/// quad, in the graphic's local space.
#pragma once

#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Transform.h"
#include "ui/emoji/Pools.h"

namespace Zorlo::Engine {
struct Texture;
}

namespace Zorlo::EmojiUI {

struct SpriteAsset;

class UnitMeshInfo {
public:
    Handle<SpriteAsset> atlas;

    void Clear();
    void Copy(const UnitMeshInfo& other);
    /// Appends the other's quads. Throws std::invalid_argument when this mesh already has another atlas.
    void AddCopy(const UnitMeshInfo& other);
    void SetVertLen(size_t count) { m_vertices.resize(count); }
    void SetUVLen(size_t count) { m_uv.resize(count); }
    void SetVert(size_t i, Engine::Vector3 vertex) { m_vertices.at(i) = vertex; }
    void SetUV(size_t i, Engine::Vector2 uv) { m_uv.at(i) = uv; }
    Engine::Vector3 GetVert(size_t i) const { return m_vertices.at(i); }
    Engine::Vector2 GetUV(size_t i) const { return m_uv.at(i); }
    size_t VertCnt() const { return m_vertices.size(); }
    size_t UVCnt() const { return m_uv.size(); }
    /// The atlas texture, or null.
    const Engine::Texture* getTexture() const;
    /// The same atlas, and the same vertices and texture corners in the same order.
    bool Equals(const UnitMeshInfo& other) const;

private:
    std::vector<Engine::Vector3> m_vertices;
    std::vector<Engine::Vector2> m_uv;
};

/// Meshes come back to it cleared.
class UnitMeshInfoPool {
public:
    static std::unique_ptr<UnitMeshInfo> Get();
    static void Release(std::unique_ptr<UnitMeshInfo> mesh);
};

/// A record of tags, positions and texture corners. Two are equal when their tags and positions are, in
/// order; the texture corners do not count.
struct MeshInfo {
    std::vector<std::string> _tag;
    std::vector<Engine::Vector3> _vertList;
    std::vector<Engine::Vector2> _uv;

    void Clear();
    void Copy(const MeshInfo& other) { *this = other; }
    bool Equals(const MeshInfo& other) const { return _tag == other._tag && _vertList == other._vertList; }
};

}  // namespace Zorlo::EmojiUI
