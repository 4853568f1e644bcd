#include "battle/view/BattleViewTypes.h"
#include "engine/base/ScopeExit.h"
#include "engine/resources/AssetPaths.h"
#include "engine/resources/ResourceBundle.h"
#include "framework/scene/SceneComponents.h"
#include "pack/ArtFiles.h"
#include "pack/Package.h"
#include "pack/Sources.h"
#include "pack/Steps.h"
#include "pack/Svg.h"
#include "ui/InterfaceTypes.h"
#include "worldmap/MapComponents.h"

namespace Zorlo::Pack {

namespace {

namespace AssetPaths = Engine::AssetPaths;
using Engine::ResourceBundle;

using Names = std::set<std::string>;

Bytes ZipOf(const Sources& sources, const std::vector<ArtFile>& files) {
    std::map<std::string, Bytes> contents;
    for (const ArtFile& file : files) {
        sources.Read(file.source, [&](Bytes content) {
            contents[file.path] = file.IsDrawing() ? SvgToPng(content) : std::move(content);
        });
    }
    return Engine::WriteZip(contents);
}

/// The client goes by the exact extension of a manifest's asset names, so each gets its standard spelling.
std::vector<std::string> AssetNamesOf(const std::vector<ArtFile>& files) {
    std::vector<std::string> names;
    for (const ArtFile& file : files) {
        const std::string_view extension = AssetPaths::Extension(file.path);
        if (!file.IsSettings())
            names.push_back(file.path.substr(0, file.path.size() - extension.size()) +
                            AssetPaths::Key(extension));
    }
    return names;
}

/// Loads every file as the client will, and answers the bundles that they refer to.
Names Inspect(const Sources& sources, ResourceBundle& bundle, const std::vector<ArtFile>& files) {
    Names used;
    for (const ArtFile& file : files) {
        if (file.IsSettings())
            continue;
        try {
            for (const std::string& path : bundle.Inspect(file.path))
                used.emplace(AssetPaths::FileName(path));
        } catch (const Engine::ResourceError& error) {
            // The message opens with the path in the bundle, where the author wants to see the source.
            sources.Fail(file.source, std::string_view(error.what()).substr((file.path + ": ").size()));
        }
    }
    return used;
}

/// The client opens just the bundles that a row lists, so the row names those of its dependencies too.
Names AllDependenciesOf(const std::string& bundle, const std::map<std::string, Names>& direct) {
    Names reached{bundle};
    for (std::vector<std::string> pending{bundle}; !pending.empty();) {
        const Names& used = direct.at(pending.back());
        pending.pop_back();
        for (const std::string& next : used) {
            if (reached.insert(next).second)
                pending.push_back(next);
        }
    }
    reached.erase(bundle);
    return reached;
}

}  // namespace

void PackArt(const Sources& sources, Package& package) {
    // The art names the client's own components, and is checked by loading it as the client does.
    UI::RegisterInterfaceTypes();
    RegisterSceneComponents();
    RegisterMapComponents();
    RegisterBattleViewTypes();
    const ArtByBundle art = ListArt(sources);
    std::map<std::string, Handle<ResourceBundle>> opened;
    const ScopeExit close([&] {
        for (const auto& [name, bundle] : opened) {
            if (bundle)
                bundle->Unload(true);
        }
    });
    for (const auto& [name, files] : art)
        opened[name] =
            ResourceBundle::Open(package.AddBundle(name, ZipOf(sources, files), AssetNamesOf(files)));

    std::map<std::string, Names> direct;
    for (const auto& [name, files] : art)
        direct[name] = Inspect(sources, *opened[name], files);
    for (const auto& [name, files] : art)
        package.SetDependencies(name, AllDependenciesOf(name, direct));
}

}  // namespace Zorlo::Pack
