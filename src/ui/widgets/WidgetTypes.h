/// Lets templates name the small widgets.
#pragma once

namespace Zorlo::UI {

/// "RadarChart", "Circle", "UICircle", "UIAutoScrollText", "BgAdapt", "BgAutoFix", "PhysicsMoveCtrl",
/// "PlayUIAnimator" and "UITemplateLoader". Calling again changes nothing.
void RegisterWidgetTypes();

}  // namespace Zorlo::UI
