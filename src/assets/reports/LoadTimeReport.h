/// "AssetsLoadTime.txt": every bundle with its size and purpose, and when it and each asset in it were first
/// loaded. Without manifest rows, as on a device, it records and writes nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "assets/Installation.h"
#include "assets/registry/AssetPath.h"
#include "framework/core/containers/XMap.h"

namespace Zorlo {

class AssetRegistry;

namespace Engine {
struct Material;
class SceneObject;
}  // namespace Engine

class LoadTimeReport {
public:
    /// The asset paths of one manifest row.
    using Row = std::vector<std::string>;

    LoadTimeReport() = default;
    explicit LoadTimeReport(const BundleRows& rows);

    /// Records what a newly loaded object has pulled in from its bundle and that bundle's dependencies.
    void Mark(Handle<Engine::Object> obj, XBundle& bundle) const;
    void Write(const AssetRegistry& registry) const;

    /// The row's first path that has the object's name and an extension that suits it; null without one.
    static const std::string* AssetObjectToPath(const Engine::Object& obj, const Row& row);

private:
    void MarkTemplate(const Engine::SceneObject& obj, XBundle& bundle) const;
    void MarkMaterial(Engine::Material& mat, XBundle& bundle) const;
    void MarkAsset(Engine::Object& obj, XBundle& bundle) const;
    void MarkAssets(const AssetObjects& objects, XBundle& bundle) const;
    void MarkInOneBundle(const AssetObjects& objects, XBundle& bundle) const;

    std::optional<XMap<std::string, Row>> m_cfgBundleInfos;  ///< By bundle name.
};

}  // namespace Zorlo
