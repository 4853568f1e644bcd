/// What content.json says.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Bytes.h"
#include "engine/resources/Asset.h"

namespace Zorlo::Pack {

/// True for a version that prints as it is written, as the client prints it into addresses.
bool IsWellFormedVersion(const std::string& text);

struct ContentDescription {
    static constexpr const char* kFileName = "content.json";

    /// Throws for a text that is malformed, or whose version or bundle names the client could not use.
    static ContentDescription Parse(ByteSpan text);

    void VisitFields(Engine::FieldVisitor& visit);

    std::string version;
    std::string resourceUrl;
    /// What each bundle takes from art/: files, and folders, which end in '/'.
    Engine::NamedValues<std::vector<std::string>> bundles;
    /// The built-ins that the hot-update layer registers, in its order, which gives them their ids.
    std::vector<std::string> hotBuiltins;
    /// The files that the application ships without: the client fetches them from the resource server after
    /// its start-up update.
    std::vector<std::string> secondPackage;
    /// Files that the packer takes from the system rather than from art/: the path that they have in art/,
    /// and the file that a package installed. The sample's font is one.
    Engine::NamedValues<std::string> systemFiles;
};

}  // namespace Zorlo::Pack
