/// An asset manager for view tests: the server build's, which reads data files and has no bundles, except
/// that a load answers the assets that the test added by path. A test has the battle make it, before the
/// battle is made:
///
///     ProcessWide<BattleAssets>().make = [] { return std::make_unique<TemplateAssets>(); };
///     ...
///     dynamic_cast<TemplateAssets&>(ABMgr::instance()).Add("effect_xiaobingcall.prefab", effect);
#pragma once

#include <map>
#include <memory>
#include <string>

#include "assets/ABMgr_Server.h"
#include "engine/scene/SceneObject.h"

namespace Zorlo::Testing {

class TemplateAssets final : public ABMgr {
public:
    /// What a load of that path answers: a template, a material.
    void Add(const std::string& path, Handle<Engine::Object> asset) { m_templates[path] = asset; }
    /// What a load of every asset of that path answers: the sprites of a sheet.
    void AddAll(const std::string& path, AssetObjects assets) { m_sheets[path] = std::move(assets); }

    /// The asset of that path; any other load goes to the server build's manager, which refuses it.
    Handle<Engine::Object> LoadAsset(std::string filePath, Engine::ObjectType type, std::string fallback,
                                     bool bKeepInCurrentScene) override {
        const auto found = m_templates.find(filePath);
        if (found != m_templates.end())
            return found->second;
        return Server().LoadAsset(std::move(filePath), type, std::move(fallback), bKeepInCurrentScene);
    }

    Task InitAsync(InitCallback callback) override {
        m_bInitComplete = true;
        if (callback)
            callback(true);
        co_return;
    }
    std::optional<Bytes> LoadHotfixBytes(std::string_view fileName) override {
        return Server().LoadHotfixBytes(fileName);
    }
    void LoadHotfixBytesAsync(std::string_view fileName, BytesCallback callback) override {
        Server().LoadHotfixBytesAsync(fileName, std::move(callback));
    }
    void LoadBundleBytesAsync(std::string fileName, BytesCallback callback) override {
        Server().LoadBundleBytesAsync(std::move(fileName), std::move(callback));
    }
    std::optional<AssetObjects> LoadAllAsset(std::string filePath, Engine::ObjectType type,
                                             std::string fallback) override {
        const auto found = m_sheets.find(filePath);
        if (found != m_sheets.end())
            return found->second;
        return Server().LoadAllAsset(std::move(filePath), type, std::move(fallback));
    }
    Task LoadAssetAsync(std::string filePath, Engine::ObjectType type, Slot cr, std::string fallback,
                        bool bKeepInCurrentScene) override {
        return Server().LoadAssetAsync(std::move(filePath), type, std::move(cr), std::move(fallback),
                                       bKeepInCurrentScene);
    }
    Task LoadAllAssetAsync(std::string filePath, Engine::ObjectType type, Slot cr,
                           std::string fallback) override {
        return Server().LoadAllAssetAsync(std::move(filePath), type, std::move(cr), std::move(fallback));
    }
    Task LoadChildAssetAsync(std::string filePath, std::string childName, Engine::ObjectType type, Slot cr,
                             std::string fallback, int32_t moduleId) override {
        return Server().LoadChildAssetAsync(std::move(filePath), std::move(childName), type, std::move(cr),
                                            std::move(fallback), moduleId);
    }
    Task LoadSceneAsync(std::string filePath, bool isAdditive, ProgressCallback onProgress) override {
        return Server().LoadSceneAsync(std::move(filePath), isAdditive, std::move(onProgress));
    }

private:
    ABMgr& Server() { return *m_server; }

    std::unique_ptr<ABMgr> m_server = std::make_unique<ABMgr_Server>();
    std::map<std::string, Handle<Engine::Object>> m_templates;
    std::map<std::string, AssetObjects> m_sheets;
};

}  // namespace Zorlo::Testing
