/// What the tutorial's built-ins ask of the guide display, which belongs to the interface above the battle.
/// The client plugs its guide display in here. As they start out, which is how the server build leaves
/// them, they answer as a guide display that shows nothing does. None may be empty.
#pragma once

#include <string_view>

#include "engine/base/Delegate.h"

namespace Zorlo::LScriptHldGuide {

struct GuideHooks {
    static GuideHooks& Current();

    /// Whether the scene object at that path is active, in the guide display's judgement.
    Delegate<bool(std::string_view path)> IsSceneObjectActive = [](std::string_view) { return false; };
};

}  // namespace Zorlo::LScriptHldGuide
