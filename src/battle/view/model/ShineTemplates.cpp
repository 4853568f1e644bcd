/*
 * Fills an empty material slot on demand; a slot that is already filled costs only the check.
 */
#include "battle/view/model/ShineTemplates.h"

#include "assets/ABMgr.h"

namespace Zorlo::ShineTemplates {

void Ensure(Handle<Engine::Material>& slot, std::string_view path) {
    if (slot)
        return;
    ABMgr& assets = ABMgr::instance();
    slot = assets.LoadAsset<Engine::Material>(std::string(path));
    assets.KeepAssetPersistant(path);
}

}  // namespace Zorlo::ShineTemplates
