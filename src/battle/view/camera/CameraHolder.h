/// The holder through which the battle cameras read their battle.
#pragma once

namespace Zorlo {

class GHolder;

/// The displayed battle's view holder, or its logic holder in a program without views: both answer alike
/// for the stage, its layout and the clocks.
GHolder& CameraHolder();

}  // namespace Zorlo
