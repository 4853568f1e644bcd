/// The presentation's half of the displayed battle, as the root and the logic drive it.
#pragma once

#include "battle/flow/SceneType.h"
#include "battle/flow/holders/GHolder.h"
#include "battle/flow/parts/IBattleClientMgr.h"

namespace Zorlo {

class IUIHolder : public GHolder {
public:
    virtual IBattleClientMgr& BattleClientMgr() = 0;

    /// Advances the holder's timer, a BasicTimerMgr on LazyAxis, by a rendered frame.
    virtual void OnRun(int32_t deltaTimes) = 0;

    /// Switches scenes behind the world map's loading window, whatever the scene is, and has the map move to
    /// the player's own position once it is open.
    virtual void LeaveToScene(SceneType toScene) = 0;

    /// Plays the sound of that row, even if it is playing already.
    virtual void PlaySound(int32_t soundId, float delaySeconds) = 0;

protected:
    explicit IUIHolder(RootHolder& root) : GHolder(HolderType::UIHolder, root, nullptr) {}
};

}  // namespace Zorlo
