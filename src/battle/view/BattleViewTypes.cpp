#include "battle/view/BattleViewTypes.h"

#include "battle/view/model/FlyText.h"
#include "battle/view/spring/SpringTypes.h"
#include "engine/resources/ResourceTypes.h"

namespace Zorlo {

void RegisterBattleViewTypes() {
    RegisterSpringTypes();
    // The popup's template carries its FlyText, which the fight views look for on every copy they take.
    Engine::ResourceTypes::Instance().AddType<FlyText>("FlyText");
}

}  // namespace Zorlo
