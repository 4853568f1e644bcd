#include "pack/ContentDescription.h"

#include <fmt/core.h>

#include "assets/FileNames.h"
#include "assets/VersionInfo.h"
#include "engine/resources/AssetPaths.h"
#include "engine/resources/JsonReader.h"

namespace Zorlo::Pack {

namespace {

bool IsBundleName(const std::string& name) {
    return StaysInsideFolder(name) && name.find_first_of("/\\") == std::string::npos &&
           (name.ends_with(".asset") || name.ends_with(Engine::AssetPaths::kSceneExtension));
}

}  // namespace

// The client takes a short text for the oldest version there is, and builds addresses from the printed form.
bool IsWellFormedVersion(const std::string& text) {
    try {
        return VersionInfo(text).ToString() == text;
    } catch (const std::exception&) {
        return false;
    }
}

ContentDescription ContentDescription::Parse(ByteSpan text) {
    ContentDescription description;
    Engine::JsonReader::Read(text, description);
    if (!IsWellFormedVersion(description.version))
        throw std::invalid_argument("version: expected a text like \"1.00002.3.0.0.2024-01-31-12-00-00\"");
    for (const auto& [name, contents] : description.bundles) {
        if (!IsBundleName(name))
            throw std::invalid_argument(
                fmt::format("\"{}\" is no file name that ends in .asset or .scene", name));
        if (contents.empty())
            throw std::invalid_argument(fmt::format("the bundle \"{}\" is empty", name));
    }
    return description;
}

void ContentDescription::VisitFields(Engine::FieldVisitor& visit) {
    visit("version", version);
    visit("resourceUrl", resourceUrl);
    visit("bundles", bundles);
    visit("hotBuiltins", hotBuiltins);
    visit("secondPackage", secondPackage);
    visit("systemFiles", systemFiles);
}

}  // namespace Zorlo::Pack
