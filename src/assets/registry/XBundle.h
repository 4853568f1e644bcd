/// One bundle file: what the manifest says of it, and whether it is open.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "framework/core/containers/XMap.h"

namespace Zorlo {

namespace Engine {
class ResourceBundle;
}

class XBundle {
public:
    explicit XBundle(std::string name) : BundleName(std::move(name)) {}

    bool IsOnDevice() const { return InStream || InData; }
    bool IsLoaded() const { return static_cast<bool>(assetBundle); }

    /// Opens the file unless it is open. A failure is logged.
    void Load();
    /// Logs an error when the bundle is not open.
    void Unload(bool unloadAllLoadedObjects);

    void AddReference() { ++m_references; }
    /// The last one closes the bundle, with everything that was loaded from it.
    void RemoveReference();

    const std::string BundleName;
    int32_t Length = 0;  ///< In bytes.
    std::string HashCode;
    bool InStream = false;  ///< Packaged with the application.
    bool InData = false;    ///< Downloaded.
    /// These have to be open before this one is used.
    std::vector<std::shared_ptr<XBundle>> Depends;

    Handle<Engine::ResourceBundle> assetBundle;

    // For diagnosis. Times are whole seconds of the unscaled clock.

    std::vector<int32_t> Modules;  ///< Those that have loaded child assets.
    int32_t FirstLoadTime = 0;
    XMap<std::string, int32_t> AssetFirstLoadTime;

private:
    std::optional<std::string> FilePath() const;

    int32_t m_references = 0;
};

}  // namespace Zorlo
