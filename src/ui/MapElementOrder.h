/// The drawing orders of the world map's elements: a greater order is drawn later, over the lesser.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(MapElementOrder, Terrain = 0, DarkLand = 4, Antiwar = 5, LandColor = 8, MeResource = 12,
           LandState = 16, Building = 20, Selection = 24, Mark = 27, LandGaIcon = 28, LandGaText = 29,
           RewardBox = 35, Goblin = 36, LineFlag = 38, Line = 44, LandStateTimeBg = 48,
           LandStateTimeText = 49, HudImage = 52, HudText = 56, PlunderMark = 57, FallMark = 58,
           CommandBg = 60, CommandText = 64, LandEffect = 150, SceneTweenText = 154, Shadow = 256,
           MarchBasic = 1000, MarchMax = 5000, Cloud = 32766, Weather = 32767);

}  // namespace Zorlo
