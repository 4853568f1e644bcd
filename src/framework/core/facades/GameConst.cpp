/*
 * Gives access to the one settings object and builds the voice file pattern from the device's data
 * folder at run time.
 */
#include "framework/core/facades/GameConst.h"

#include "engine/base/ProcessWide.h"
#include "engine/platform/Device.h"
#include "framework/core/utils/Paths.h"

namespace Zorlo {

GameConst& GameConst::Current() { return ProcessWide<GameConst>(); }

std::string GameConst::VOICEPATH() {
    return ColdUtils::CombinePath(Engine::Device().persistentDataFolder, "voice", "{0}.wav");
}

}  // namespace Zorlo
