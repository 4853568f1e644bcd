/*
 * Keeps light-map records by scene name, loads and saves them as one file, and copies their
 * settings onto object trees. Applying them takes two things: the scene's record, from Read or
 * AddSceneData, and its index offset, from InitFor. InitFor does nothing without the record, so it
 * has to come after it. SetLightMapData then finds the template and walks the record and the
 * object side by side.
 */
#include "framework/scene/SceneLightMapMgr.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "assets/ABMgr.h"
#include "engine/base/Files.h"
#include "engine/graphics/Lightmaps.h"
#include "engine/graphics/Renderers.h"
#include "engine/platform/Device.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

constexpr std::string_view kAssetFolder = "config/";

}  // namespace

SceneLightMapMgr::SceneLightMapMgr() : m_RecordSavePath(Engine::Device().packagedFolder + "/common") {}

// The load may answer after this manager is gone.
void SceneLightMapMgr::Read(Action callback) {
    // This happens before the load answers, so until then InitFor and SetLightMapData find no
    // scene here.
    _dataCache.Clear();
    ABMgr::instance().LoadAssetAsync<Engine::TextAsset>(
        std::string(kAssetFolder) + std::string(m_FileName),
        [self = weak_from_this(), callback = std::move(callback)](Handle<Engine::TextAsset> asset) {
            // The lock also keeps the manager alive through the callback, should that drop the
            // last other pointer.
            const std::shared_ptr<SceneLightMapMgr> manager = self.lock();
            if (!asset || !manager)
                return;
            // Parsing fills a local map, so an error halfway leaves the manager's cache empty
            // rather than partly filled.
            XMap<std::string, SceneLightMapData> cache;
            try {
                ReadAll(asset->bytes, cache);
            } catch (const std::exception& error) {
                XLog::LogError(std::string(m_FileName) + " is damaged, " + error.what());
                return;
            }
            manager->_dataCache = std::move(cache);
            if (callback)
                callback();
        });
}

void SceneLightMapMgr::ReadAll(ByteSpan bytes, XMap<std::string, SceneLightMapData>& cache) {
    ByteArrayReadOnly reader(bytes);
    const int32_t sceneCount = reader.ReadInt();
    for (int32_t i = 0; i < sceneCount && !reader.HasOverrun(); ++i) {
        SceneLightMapData data;
        data.ReadFromBytes(reader);
        // The name is copied out first, because the record that holds it is moved in the next
        // call.
        std::string name = data.sceneName;
        cache.Set(std::move(name), std::move(data));
    }
    // The loop also ends early on an overrun. Throwing here makes Read drop the scenes read so far
    // instead of keeping a last one padded with zeros.
    if (reader.HasOverrun())
        throw std::length_error("it ends inside a record");
}

void SceneLightMapMgr::Write() const {
    ByteArray writer;
    writer.Write(_dataCache.Count());
    for (const auto& [sceneName, data] : _dataCache)
        data.WriteToBytes(writer);
    // A folder that already exists is no error here.
    std::filesystem::create_directories(m_RecordSavePath);
    Files::Replace(m_RecordSavePath + "/" + std::string(m_FileName), writer.ToBytes());
}

void SceneLightMapMgr::AddSceneData(SceneLightMapData data) {
    std::string name = data.sceneName;
    _dataCache.Set(std::move(name), std::move(data));
}

void SceneLightMapMgr::InitFor(const std::string& sceneName, Action initCallback) {
    if (!_dataCache.ContainsKey(sceneName))
        return;
    // Stored indices count from the scene's own first map. With 3 maps held now the offset is 3,
    // and a stored index 2 becomes 5. So this must run before the scene's maps are added; the
    // callback already finds the offset recorded.
    m_indexOffset.Set(sceneName, static_cast<int32_t>(Engine::Lightmaps().size()));
    if (initCallback)
        initCallback();
}

void SceneLightMapMgr::SetLightMapData(const Engine::SceneObject& go, const std::string& sceneName,
                                       const std::string& templateName) const {
    const SceneLightMapData* scene = _dataCache.Find(sceneName);
    const int32_t* offset = m_indexOffset.Find(sceneName);
    // The offset is missing when InitFor has not run for this scene, or when Clear has run since.
    if (!scene || !offset) {
        XLog::LogError("SetLightMapData not ContainsKey sceneName:" + sceneName +
                       ", templateName:" + templateName + ", object:" + go.Name());
        return;
    }
    const TemplateLightMapData* data = scene->GetTemplateLightMapData(templateName);
    if (!data) {
        XLog::LogError("SetLightMapData sceneName:" + sceneName + " has no data of the template " +
                       templateName + ", object:" + go.Name());
        return;
    }
    LeftLight2Right(data->rootLightMapData, go.GetTransform(), *offset);
}

void SceneLightMapMgr::LeftLight2Right(const ObjectLightMapData& data, const Engine::Transform& target,
                                       int32_t offset) {
    if (const auto renderer = target.Owner().GetComponent<Engine::Renderer>()) {
        renderer->lightmapIndex = offset + data.lightMapIndex;
        renderer->lightmapScaleOffset = data.lightMapOffset;
    }
    // Children are paired by position, not by name, so differing counts leave no reliable pairing.
    // The node itself has its settings by now, and its siblings still get theirs.
    if (data.children.empty() || data.children.size() != target.ChildCount())
        return;
    for (size_t i = 0; i < data.children.size(); ++i)
        LeftLight2Right(data.children[i], target.Child(i), offset);
}

void SceneLightMapMgr::LeftLight2Right(const Engine::Transform& source, const Engine::Transform& target) {
    // The pairs still to copy, walked in the order of a recursion, first child first, on a list of its own:
    // the trees come from scripts and may be of any depth.
    std::vector<std::pair<const Engine::Transform*, const Engine::Transform*>> pending{{&source, &target}};
    while (!pending.empty()) {
        const auto [left, right] = pending.back();
        pending.pop_back();
        const auto from = left->Owner().GetComponent<Engine::Renderer>();
        const auto to = right->Owner().GetComponent<Engine::Renderer>();
        if (from && to) {
            // No offset is added, unlike with a record: the source is a live object, whose index
            // is taken over as it stands.
            to->lightmapIndex = from->lightmapIndex;
            to->lightmapScaleOffset = from->lightmapScaleOffset;
        }
        if (left->ChildCount() == 0 || left->ChildCount() != right->ChildCount())
            continue;
        // The list is taken from its end, so children A, B, C go in as C, B, A, and A comes out
        // first with its whole subtree before B.
        for (size_t i = left->ChildCount(); i-- > 0;)
            pending.emplace_back(&left->Child(i), &right->Child(i));
    }
}

}  // namespace Zorlo
