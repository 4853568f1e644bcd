/*
 * Picks the bundle that an asset has to wait for first, looking at its direct dependencies only
 * and not at theirs.
 */
#include "assets/registry/AssetPath.h"

#include "assets/registry/XBundle.h"

namespace Zorlo {

const XBundle* AssetPath::FirstMissingBundle() const {
    if (!Bundle->IsOnDevice())
        return Bundle.get();
    for (const auto& dependency : Bundle->Depends) {
        if (!dependency->IsOnDevice())
            return dependency.get();
    }
    return nullptr;
}

}  // namespace Zorlo
