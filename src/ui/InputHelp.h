/// The switch of the input method, which the desktop and the phones handle themselves.
#pragma once

namespace Zorlo::UI::InputHelp {

/// Has no effect.
inline void SetImeEnable(bool /*enabled*/) {}

}  // namespace Zorlo::UI::InputHelp
