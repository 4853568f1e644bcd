/*
 * Gives access to the single MapCommand that ProcessWide holds.
 */
#include "worldmap/MapCommand.h"

#include "engine/base/ProcessWide.h"

namespace Zorlo {

MapCommand& MapCommand::Current() { return ProcessWide<MapCommand>(); }

}  // namespace Zorlo
