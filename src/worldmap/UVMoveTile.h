/// The texture of a march's line: two rectangles of the line atlas, chosen by the march's relation, and in
/// the third channel of texture coordinates how often the pattern repeats along the line and how far the
/// runner has come. The march-line shader draws from these.
///
/// The line's quad is the object's own copy of its mesh, made at the first write, so that marches sharing a
/// template do not share their coordinates.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <string>
#include <vector>

#include "framework/core/facades/XBehaviour.h"

namespace Zorlo {

namespace Config {
enum ECRelationShip : int;
}
namespace Engine {
struct Mesh;
struct MeshFilter;
}  // namespace Engine

class UVMoveTile final : public XBehaviour {
public:
    /// A named rectangle of the atlas in pixels: x, y, width, height.
    struct RectInfo {
        std::string name;
        glm::vec4 rect{0};
        void VisitFields(Engine::FieldVisitor& visit);
    };

    void VisitFields(Engine::FieldVisitor& visit) override;

    /// Picks the rectangles that the relation's row names, then apply(). Nothing without a row.
    void SetType(Config::ECRelationShip relation);
    void SetRate(float rate);
    /// Writes the chosen rectangles and (repeats, rate) into the mesh; nothing without one.
    void apply();
    /// Corners in the order of the line's quad: (x, y), (x + w, y + h), (x + w, y), (x, y + h), over the
    /// atlas.
    void Rect2UvList(const glm::vec4& rect, std::array<glm::vec2, 4>& uvs) const;

    /// Pixel size of the atlas.
    int32_t width = 256;
    int32_t height = 256;
    float Rate = 0.5f;
    std::vector<RectInfo> RectArray;
    /// -1 when no rectangle has the name.
    int32_t showIndex = -1;
    int32_t showIndex2 = -1;

private:
    /// How the local scale turns into repeats: a line 0.18 wide repeats once every 0.252 of its length.
    static constexpr float kRepeatFactor = 1.4f;

    void OnDestroy() override;
    /// The object's own mesh; null without a mesh filter or mesh.
    Engine::Mesh* OwnMesh();
    int32_t IndexOf(const std::string& name) const;
    void WriteScaleAndRate(Engine::Mesh& mesh);

    Handle<Engine::Mesh> m_ownMesh;
    std::array<glm::vec2, 4> m_vertBuffer{};
    glm::vec2 scaleAndRate{0};
};

}  // namespace Zorlo
