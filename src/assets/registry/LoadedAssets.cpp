#include "assets/registry/LoadedAssets.h"

#include "engine/platform/Time.h"

namespace Zorlo {

namespace {

/// Forgets the users that have been destroyed, and tells whether any are left.
bool PruneUsers(AssetPath& asset) {
    std::erase_if(asset.Users, [](Handle<Engine::Object> user) { return !user; });
    return !asset.Users.empty();
}

/// Starts the wait of an asset that has no users, and tells whether it is over.
bool UpdateWait(AssetPath& asset, bool leavingScene) {
    if (PruneUsers(asset))
        return false;

    const double now = Engine::Time::UnscaledSeconds();
    if (!asset.ZeroRequireTick)
        asset.ZeroRequireTick = now;
    if (asset.ReleaseTime == AssetPath::PERSISTANT)
        return false;
    return leavingScene || now - *asset.ZeroRequireTick >= asset.ReleaseTime;
}

}  // namespace

void LoadedAssets::Add(const std::shared_ptr<BundleHold>& hold) {
    if (!std::exchange(hold->asset().IsLoaded, true))
        m_loadedAssets.push_back(hold);
}

void LoadedAssets::Sweep(bool leavingScene) {
    RemoveWhere([leavingScene](AssetPath& asset) { return UpdateWait(asset, leavingScene); });
}

void LoadedAssets::RemoveIfReleased(AssetPath& asset) {
    if (asset.ReleaseTime == AssetPath::kReleased && !PruneUsers(asset))
        RemoveWhere([&asset](const AssetPath& other) { return &other == &asset; });
}

void LoadedAssets::Clear() {
    RemoveWhere([](const AssetPath&) { return true; });
}

// Bundles close only when the list is in order again, since closing one destroys objects.
template <class Predicate>
void LoadedAssets::RemoveWhere(Predicate matches) {
    std::vector<std::shared_ptr<BundleHold>> removed;
    for (std::shared_ptr<BundleHold>& hold : m_loadedAssets) {
        AssetPath& asset = hold->asset();
        if (!matches(asset))
            continue;
        asset.IsLoaded = false;
        asset.loadedAssets.reset();
        asset.ZeroRequireTick.reset();
        asset.ReleaseTime = 0;
        removed.push_back(std::move(hold));
    }
    std::erase(m_loadedAssets, nullptr);
}

}  // namespace Zorlo
