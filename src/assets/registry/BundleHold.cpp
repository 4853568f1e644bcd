#include "assets/registry/BundleHold.h"

#include <algorithm>

#include "assets/registry/XBundle.h"

namespace Zorlo {

std::shared_ptr<BundleHold> BundleHold::Acquire(const std::shared_ptr<AssetPath>& asset) {
    std::shared_ptr<BundleHold> hold = asset->Hold.lock();
    if (!hold)
        asset->Hold = hold = std::make_shared<BundleHold>(asset);

    for (const auto& dependency : asset->Bundle->Depends)
        hold->Open(dependency);
    hold->Open(asset->Bundle);
    asset->ZeroRequireTick.reset();
    return hold;
}

void BundleHold::Open(const std::shared_ptr<XBundle>& bundle) {
    if (std::ranges::find(m_bundles, bundle) == m_bundles.end())
        m_bundles.emplace_back(bundle)->AddReference();
    bundle->Load();
}

// Backwards, so that a bundle closes before those that it depends on. The release time stays: a failed load
// must not undo a keep, and the sweep that unloads an asset sets it back itself.
BundleHold::~BundleHold() {
    m_asset->loadedAssets.reset();
    for (; !m_bundles.empty(); m_bundles.pop_back())
        m_bundles.back()->RemoveReference();
}

}  // namespace Zorlo
