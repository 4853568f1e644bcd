/// Tells the tutorial on the displayed battle's view holder that windows open and close. Without a view
/// holder nobody is told.
#pragma once

#include <cstdint>

namespace Zorlo::WindowGuide {

/// The trigger condition of an opening, then the script event.
void TellOpened(int32_t winId);
/// The script event of a closing.
void TellClosed(int32_t winId);

}  // namespace Zorlo::WindowGuide
