/// Gives objects made from templates at run time the baked lighting that the same objects had when their
/// scene was lit. Per scene and template it keeps the light-map settings of every renderer of the
/// template's tree, in the file "LightMapData.bytes", and puts them back on a fresh copy.
///
/// Capturing and writing the file are the developers' side; reading and applying run in the game. Main
/// thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/base/Delegate.h"
#include "engine/base/Handle.h"
#include "framework/core/containers/XMap.h"
#include "framework/scene/SceneLightMapData.h"

namespace Zorlo {

namespace Engine {
class SceneObject;
}

class SceneLightMapMgr : public std::enable_shared_from_this<SceneLightMapMgr> {
public:
    /// How the light maps of a scene are named, by number.
    static constexpr std::string_view kLightMapNamePattern = "Lightmap-{0}_comp_light";
    static constexpr std::string_view m_FileName = "LightMapData.bytes";

    SceneLightMapMgr();

    /// Loads the file in place of what is kept, and then runs `callback`. Without the file, or with a
    /// damaged one, nothing is kept and the callback is not run. The manager has to be held by a shared
    /// pointer for the answer to reach it.
    void Read(Action callback = {});
    /// Writes what is kept into the packaged data's common folder.
    void Write() const;
    /// Keeps the record under its scene's name.
    void AddSceneData(SceneLightMapData data);
    /// Records that the scene's light-map indices start after the light maps that the engine holds now, and
    /// runs `initCallback`; nothing for a scene without data.
    void InitFor(const std::string& sceneName, Action initCallback = {});
    /// Gives the copy `go` of a template the template's stored settings. Missing data is logged.
    void SetLightMapData(const Engine::SceneObject& go, const std::string& sceneName,
                         const std::string& templateName) const;
    /// Forgets the offsets that InitFor recorded.
    void Clear() { m_indexOffset.Clear(); }

    /// Down a tree; a node whose number of children differs from the record's keeps its subtree as it is.
    static void LeftLight2Right(const ObjectLightMapData& data, const Engine::Transform& target,
                                int32_t offset);
    static void LeftLight2Right(const Engine::Transform& source, const Engine::Transform& target);

private:
    static void ReadAll(ByteSpan bytes, XMap<std::string, SceneLightMapData>& cache);

    std::string m_RecordSavePath;
    XMap<std::string, SceneLightMapData> _dataCache;
    XMap<std::string, int32_t> m_indexOffset;
};

}  // namespace Zorlo
