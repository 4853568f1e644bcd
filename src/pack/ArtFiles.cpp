#include "pack/ArtFiles.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>

#include "engine/resources/AssetPaths.h"
#include "pack/Sources.h"

namespace Zorlo::Pack {

namespace {

namespace AssetPaths = Engine::AssetPaths;
namespace fs = std::filesystem;
using Engine::NamedValues;

constexpr std::string_view kArtFolder = "art/";
constexpr std::string_view kDrawingExtension = ".svg";

/// Of a settings file the file that it is for, and of any other file itself.
std::string_view SubjectOf(std::string_view file) {
    if (file.ends_with(AssetPaths::kSettingsExtension))
        file.remove_suffix(AssetPaths::kSettingsExtension.size());
    return file;
}

std::string PathInBundle(std::string source) {
    if (const std::string_view subject = SubjectOf(source); subject.ends_with(kDrawingExtension))
        source.replace(subject.size() - kDrawingExtension.size(), kDrawingExtension.size(), ".png");
    return source.substr(kArtFolder.size());
}

bool Takes(std::string_view fileOrFolder, std::string_view source) {
    const std::string_view path = SubjectOf(source).substr(kArtFolder.size());
    return fileOrFolder.ends_with('/') ? path.starts_with(fileOrFolder) : path == fileOrFolder;
}

void CheckNothingIsMissing(const Sources& sources, const std::vector<std::string>& files) {
    for (const auto& [bundle, contents] : sources.Description().bundles) {
        for (const std::string& wanted : contents) {
            if (std::ranges::none_of(files, [&](const std::string& file) { return Takes(wanted, file); }))
                sources.Fail(ContentDescription::kFileName,
                             fmt::format("there is no {}{}", kArtFolder, wanted));
        }
    }
    for (const std::string& file : files) {
        if (!std::ranges::binary_search(files, SubjectOf(file)))
            sources.Fail(file, "the file that these settings are for is missing");
    }
}

std::string BundleOf(const Sources& sources, const std::string& file) {
    std::string found;
    for (const auto& [bundle, contents] : sources.Description().bundles) {
        if (std::ranges::none_of(contents, [&](const std::string& wanted) { return Takes(wanted, file); }))
            continue;
        if (!found.empty())
            sources.Fail(file, fmt::format("it is in both {} and {}", found, bundle));
        found = bundle;
    }
    if (found.empty())
        sources.Fail(file, fmt::format("no bundle of {} takes it", ContentDescription::kFileName));
    return found;
}

// The client finds the bundle by a file's path, and then asks that bundle for the bare file name. It asks all
// open bundles for a scene.
void CheckNamesAreDistinct(const Sources& sources, const ArtByBundle& art) {
    std::map<std::string, std::string> sourceByName;
    for (const auto& [bundle, files] : art) {
        for (const ArtFile& file : files) {
            const std::string path = AssetPaths::Key(file.path);
            const std::string scope = path.ends_with(AssetPaths::kSceneExtension) ? "" : bundle;
            for (const std::string& name : {path, fmt::format("{}:{}", scope, AssetPaths::FileName(path))}) {
                if (const auto [other, isNew] = sourceByName.emplace(name, file.source); !isNew)
                    sources.Fail(file.source, "the client could not tell it from " + other->second);
            }
        }
    }
}

}  // namespace

bool ArtFile::IsDrawing() const { return source.ends_with(kDrawingExtension); }
bool ArtFile::IsSettings() const { return source.ends_with(AssetPaths::kSettingsExtension); }

ArtByBundle ListArt(const Sources& sources) {
    std::vector<std::string> files = sources.List(kArtFolder);
    const NamedValues<std::string>& systemFiles = sources.Description().systemFiles;
    for (const auto& [inArt, installed] : systemFiles)
        files.push_back(std::string(kArtFolder) + inArt);
    std::ranges::sort(files);
    CheckNothingIsMissing(sources, files);
    ArtByBundle art;
    for (const std::string& file : files) {
        const std::string path = PathInBundle(file);
        const auto installed = systemFiles.find(path);
        if (installed == systemFiles.end()) {
            art[BundleOf(sources, file)].push_back({file, path});
            continue;
        }
        if (!fs::is_regular_file(installed->second))
            sources.Fail(ContentDescription::kFileName,
                         fmt::format("{} is not installed; its package provides it", installed->second));
        art[BundleOf(sources, file)].push_back({installed->second, path});
    }
    CheckNamesAreDistinct(sources, art);
    return art;
}

}  // namespace Zorlo::Pack
