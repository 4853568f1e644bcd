/// The baked light-map settings of a scene's templates, as the light-map file keeps them: per template the
/// tree of its objects, each with its renderer's light-map index and scale-offset.
#pragma once

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace Zorlo {

namespace Engine {
class Transform;
}

class ByteArray;
class ByteArrayReadOnly;

/// One object of a tree, and below it its children in child order.
struct ObjectLightMapData {
    int32_t objIndex = -1;        ///< Carried through the file; capture leaves it -1.
    int32_t lightMapIndex = -1;   ///< -1 when the object had no renderer.
    glm::vec4 lightMapOffset{0};  ///< Scale x, scale y, offset x, offset y.
    std::vector<ObjectLightMapData> children;

    void ReadFromTemplate(const Engine::Transform& transform);
    void ReadFromBytes(ByteArrayReadOnly& reader);
    void WriteToBytes(ByteArray& writer) const;
};

struct TemplateLightMapData {
    std::string templateName;
    ObjectLightMapData rootLightMapData;

    /// Takes the object's name, and its tree.
    void ReadFromTemplate(const Engine::Transform& transform);
    void ReadFromBytes(ByteArrayReadOnly& reader);
    void WriteToBytes(ByteArray& writer) const;
};

struct SceneLightMapData {
    std::string sceneName;
    std::vector<std::string> lightMaps;  ///< The names of the scene's light maps.
    std::vector<TemplateLightMapData> templates;

    /// The first template of that exact name, or null.
    const TemplateLightMapData* GetTemplateLightMapData(std::string_view name) const;
    /// Appends the file's templates to those there are.
    void ReadFromBytes(ByteArrayReadOnly& reader);
    void WriteToBytes(ByteArray& writer) const;
};

}  // namespace Zorlo
