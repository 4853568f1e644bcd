/// What the battle cameras ask of the armies on the client field: the frontmost or the rearmost living
/// army of a side, its hero, its kind and the size of its formation group.
#pragma once

#include <memory>
#include <optional>

#include "battle/flow/LBattleSide.h"

namespace Zorlo {

namespace Config {
enum ECArmyType : int;
}

class IUIHolder;
class ILHeroObject;

struct CameraArmy {
    std::shared_ptr<ILHeroObject> hero;  ///< Never null.
    Config::ECArmyType armyType{};
    /// The armies of its formation group; 0 without a group.
    int32_t groupNum = 0;
};

/// The living army of `side` nearest the enemy when `bFront`, else the one farthest back; none when the
/// holder has no client field or the side no living army with a hero.
std::optional<CameraArmy> FindCameraArmy(IUIHolder* holder, LBattleSide side, bool bFront);
/// The hero of the frontmost living army of `side`, or null.
std::shared_ptr<ILHeroObject> FindFrontHero(IUIHolder* holder, LBattleSide side);

}  // namespace Zorlo
