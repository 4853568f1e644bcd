/*
 * Loads assets from a single bundle that is opened on demand and kept in a process-wide handle,
 * which is checked at each load so that a closed bundle is opened again.
 */
#include "engine/resources/BuiltinResources.h"

#include <filesystem>
#include <string>

#include "engine/base/ProcessWide.h"
#include "engine/platform/Device.h"
#include "engine/resources/AssetPaths.h"
#include "engine/resources/ResourceBundle.h"

namespace Zorlo::Engine::BuiltinResources {

namespace {

struct State {
    Handle<ResourceBundle> bundle;
};

}  // namespace

Handle<Object> Load(std::string_view path, ObjectType type) {
    State& state = ProcessWide<State>();
    if (!state.bundle) {
        const std::string file = Device().packagedFolder + "/" + std::string(kBundleName);
        std::error_code error;
        // The error code keeps a failing file check from throwing. Nothing remembers a missing
        // file, so the next load looks again.
        if (!std::filesystem::is_regular_file(file, error))
            return {};
        state.bundle = ResourceBundle::Open(file);
        if (!state.bundle)
            return {};
    }
    // A path without an extension names a template, as it does for the asset manager.
    std::string name(path);
    // "door" becomes "door.prefab"; "icons.png" stays.
    if (AssetPaths::Extension(name).empty())
        name += AssetPaths::kTemplateExtension;
    return state.bundle->Load(name, type);
}

}  // namespace Zorlo::Engine::BuiltinResources
