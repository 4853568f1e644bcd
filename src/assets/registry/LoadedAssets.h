/// The assets that keep their bundles open, and the sweep that lets go of those that nobody uses.
#pragma once

#include <memory>
#include <vector>

#include "assets/registry/BundleHold.h"

namespace Zorlo {

class LoadedAssets {
public:
    /// In the order of loading.
    const std::vector<std::shared_ptr<BundleHold>>& All() const { return m_loadedAssets; }

    /// Does nothing for an asset that is loaded already.
    void Add(const std::shared_ptr<BundleHold>& hold);

    /// Forgets destroyed users, and lets go of each asset that has been unused for its release time. On
    /// leaving a scene only persistent assets may wait.
    void Sweep(bool leavingScene);
    /// Lets go of an asset that has been released and has no users, ahead of the sweep.
    void RemoveIfReleased(AssetPath& asset);
    void Clear();

private:
    template <class Predicate>
    void RemoveWhere(Predicate matches);

    std::vector<std::shared_ptr<BundleHold>> m_loadedAssets;
};

}  // namespace Zorlo
