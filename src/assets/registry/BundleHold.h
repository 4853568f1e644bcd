/// Keeps open the bundles that one asset needs. The loaded asset and each load of it that is under way share
/// the one hold, so a load that fails or is stopped gives back only its own part. The last to go lets go of
/// the asset.
#pragma once

#include <memory>
#include <vector>

#include "assets/registry/AssetPath.h"

namespace Zorlo {

class BundleHold {
public:
    /// Opens the asset's dependencies and then its bundle, as far as they can be opened, and makes the asset
    /// count as used.
    static std::shared_ptr<BundleHold> Acquire(const std::shared_ptr<AssetPath>& asset);

    explicit BundleHold(std::shared_ptr<AssetPath> asset) : m_asset(std::move(asset)) {}
    BundleHold(const BundleHold&) = delete;
    BundleHold& operator=(const BundleHold&) = delete;
    ~BundleHold();

    AssetPath& asset() const { return *m_asset; }

private:
    void Open(const std::shared_ptr<XBundle>& bundle);

    std::shared_ptr<AssetPath> m_asset;
    /// What was really taken: a later manifest may give the bundle other dependencies.
    std::vector<std::shared_ptr<XBundle>> m_bundles;
};

}  // namespace Zorlo
