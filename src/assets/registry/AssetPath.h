/// One registered asset: where it lies, what has been loaded of it, and who uses it.
#pragma once

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"

namespace Zorlo {

class BundleHold;
class XBundle;

using AssetObjects = std::vector<Handle<Engine::Object>>;

struct AssetPath {
    // Release times with a meaning of their own.

    static constexpr int32_t PERSISTANT = std::numeric_limits<int32_t>::max();
    /// No wait is ever this long, so only leaving the scene ends it.
    static constexpr int32_t KEEP_IN_CURRENT_SCENE = PERSISTANT - 1;
    static constexpr int32_t kReleased = -1;

    struct Loaded {
        AssetObjects objects;
        /// The asset's every object, in the bundle's order, and not just those that were asked for.
        bool isWhole = false;
    };

    /// The asset's own bundle, else the first dependency, that is not on the device. Null when all are.
    const XBundle* FirstMissingBundle() const;
    void RaiseReleaseTime(int32_t seconds) { ReleaseTime = std::max(ReleaseTime, seconds); }

    /// As the manifest writes it.
    std::string Path;
    /// How logs and reports name the asset, and the engine a scene.
    std::string AssetName;
    std::shared_ptr<XBundle> Bundle;

    /// Made when a load begins. A load that ends without finding it knows that the asset was released
    /// meanwhile.
    std::optional<Loaded> loadedAssets;
    /// Set while the asset is loaded or being loaded.
    std::weak_ptr<BundleHold> Hold;
    bool IsLoaded = false;

    /// One object may be listed several times.
    AssetObjects Users;
    /// The unscaled clock when a sweep found the asset without users. A load or a new user clears it.
    std::optional<double> ZeroRequireTick;
    /// Seconds for which the asset may stay unused.
    int32_t ReleaseTime = 0;
};

}  // namespace Zorlo
