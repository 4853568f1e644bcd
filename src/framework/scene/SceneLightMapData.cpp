/*
 * Captures light-map settings from a live object tree and carries them to and from a byte stream.
 * A scene record holds template records, and each of those holds a tree that reads and writes
 * itself by recursion. The stream has no field names, so each ReadFromBytes must take the same
 * fields in the same order as its WriteToBytes.
 */
#include "framework/scene/SceneLightMapData.h"

#include "engine/graphics/Renderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"

namespace Zorlo {

// A damaged file reads as zeros past its end; a count is trusted only while there is something left to read,
// so a wrong one cannot spin for billions of records.

void ObjectLightMapData::ReadFromTemplate(const Engine::Transform& transform) {
    // An object without a renderer still gets a record, so that the tree keeps its shape and
    // children can later be matched by position.
    if (const auto renderer = transform.Owner().GetComponent<Engine::Renderer>()) {
        lightMapIndex = renderer->lightmapIndex;
        lightMapOffset = renderer->lightmapScaleOffset;
    }
    // Capturing twice into one record would otherwise append the children a second time.
    children.clear();
    for (size_t i = 0; i < transform.ChildCount(); ++i)
        children.emplace_back().ReadFromTemplate(transform.Child(i));
}

void ObjectLightMapData::ReadFromBytes(ByteArrayReadOnly& reader) {
    objIndex = reader.ReadInt();
    lightMapIndex = reader.ReadInt();
    for (int axis = 0; axis < 4; ++axis)
        lightMapOffset[axis] = reader.ReadFloat();
    const int32_t childCount = reader.ReadInt();
    children.clear();
    // A negative count gives no children. Once a child has run past the end, its own count reads
    // as zero, so the recursion ends as well as this loop.
    for (int32_t i = 0; i < childCount && !reader.HasOverrun(); ++i)
        children.emplace_back().ReadFromBytes(reader);
}

void ObjectLightMapData::WriteToBytes(ByteArray& writer) const {
    writer.Write(objIndex);
    writer.Write(lightMapIndex);
    for (int axis = 0; axis < 4; ++axis)
        writer.Write(lightMapOffset[axis]);
    // The count goes ahead of the children because the reader needs it to know when to stop; the
    // cast matches its ReadInt.
    writer.Write(static_cast<int32_t>(children.size()));
    for (const ObjectLightMapData& child : children)
        child.WriteToBytes(writer);
}

void TemplateLightMapData::ReadFromTemplate(const Engine::Transform& transform) {
    templateName = transform.Name();
    rootLightMapData.ReadFromTemplate(transform);
}

void TemplateLightMapData::ReadFromBytes(ByteArrayReadOnly& reader) {
    templateName = reader.ReadString();
    rootLightMapData = ObjectLightMapData();
    rootLightMapData.ReadFromBytes(reader);
}

void TemplateLightMapData::WriteToBytes(ByteArray& writer) const {
    writer.Write(templateName);
    rootLightMapData.WriteToBytes(writer);
}

const TemplateLightMapData* SceneLightMapData::GetTemplateLightMapData(std::string_view name) const {
    // The pointer goes into the vector, so it holds only until templates is changed.
    for (const TemplateLightMapData& data : templates) {
        if (data.templateName == name)
            return &data;
    }
    return nullptr;
}

void SceneLightMapData::ReadFromBytes(ByteArrayReadOnly& reader) {
    sceneName = reader.ReadString();
    const int32_t lightMapCount = reader.ReadInt();
    lightMaps.clear();
    for (int32_t i = 0; i < lightMapCount && !reader.HasOverrun(); ++i)
        lightMaps.push_back(reader.ReadString());
    const int32_t templateCount = reader.ReadInt();
    for (int32_t i = 0; i < templateCount && !reader.HasOverrun(); ++i)
        templates.emplace_back().ReadFromBytes(reader);
}

void SceneLightMapData::WriteToBytes(ByteArray& writer) const {
    writer.Write(sceneName);
    writer.Write(static_cast<int32_t>(lightMaps.size()));
    for (const std::string& name : lightMaps)
        writer.Write(name);
    // An empty list still writes its count of 0, which the reader expects.
    writer.Write(static_cast<int32_t>(templates.size()));
    for (const TemplateLightMapData& data : templates)
        data.WriteToBytes(writer);
}

}  // namespace Zorlo
