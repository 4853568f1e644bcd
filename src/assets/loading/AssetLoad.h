/// The steps that every load takes, whether it waits between them or not: begin, ask the engine, keep what
/// came. A load that ends without keeping anything, or is stopped, gives back the bundles that it took.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "assets/registry/AssetPath.h"
#include "engine/base/ObjectType.h"
#include "engine/resources/AssetPaths.h"
#include "engine/tasks/Task.h"

namespace Zorlo {

class AssetRegistry;
class DownloadCushion;
class LoadedAssets;
class LoadTimeReport;

namespace Engine {
class ResourceBundle;
}

/// The parts of the asset manager that a load works with.
struct LoadContext {
    AssetRegistry& registry;
    LoadedAssets& loadedAssets;
    DownloadCushion& cushion;
    LoadTimeReport& loadTimes;
};

/// What is to be loaded.
struct AssetQuery {
    std::string filePath;
    /// Stands in while the asset is not yet downloaded.
    std::string fallback;
    bool keepInCurrentScene = false;
    std::string_view defaultExtension = Engine::AssetPaths::kTemplateExtension;
};

class AssetLoad {
public:
    AssetLoad(LoadContext context, AssetQuery query) : m_context(context), m_query(std::move(query)) {}

    /// Finds the asset and opens its bundles. Fails when one of them is not yet downloaded.
    void Begin();
    /// The same, but waits for the download behind the cushion.
    Task BeginAsync();

    /// Logs the message and makes it the load's error.
    void Fail(std::string message);
    bool HasFailed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }

    // The rest is for a load that has begun without failing.

    AssetPath& asset() const { return *m_asset; }
    Engine::ResourceBundle& bundle() const;

    /// What earlier loads have kept.
    const AssetObjects& Cached() const { return m_asset->loadedAssets->objects; }
    bool IsWholeCached() const;

    /// After a wait for the engine: fails the load if the asset was released or swept meanwhile.
    void FailIfReleased();

    // These make the asset a loaded one.

    void KeepOne(Handle<Engine::Object> object);
    /// `objects` are all that the asset has, and `wanted` those that the caller gets.
    void KeepWhole(AssetObjects objects, const AssetObjects& wanted);
    void KeepScene();

private:
    void LookUp();
    void KeepInSceneIfAsked() const;
    void OpenBundles();

    LoadContext m_context;
    AssetQuery m_query;
    std::shared_ptr<AssetPath> m_asset;
    std::shared_ptr<BundleHold> m_hold;
    std::string m_error;
};

}  // namespace Zorlo
