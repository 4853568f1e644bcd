/*
 * Enters the widget classes in the shared ResourceTypes registry, each under a text name.
 */
#include "ui/widgets/WidgetTypes.h"

#include "engine/resources/ResourceTypes.h"
#include "ui/widgets/BgAdapt.h"
#include "ui/widgets/BgAutoFix.h"
#include "ui/widgets/Circle.h"
#include "ui/widgets/PhysicsMoveCtrl.h"
#include "ui/widgets/PlayUIAnimator.h"
#include "ui/widgets/RadarChart.h"
#include "ui/widgets/UIAutoScrollText.h"
#include "ui/widgets/UICircle.h"
#include "ui/widgets/UITemplateLoader.h"

namespace Zorlo::UI {

void RegisterWidgetTypes() {
    Engine::ResourceTypes& types = Engine::ResourceTypes::Instance();
    // The name is a string of its own, not derived from the class. Templates refer to the string,
    // so it has to stay as it is when a class is renamed.
    types.AddType<RadarChart>("RadarChart");
    types.AddType<Circle>("Circle");
    types.AddType<UICircle>("UICircle");
    types.AddType<UIAutoScrollText>("UIAutoScrollText");
    types.AddType<BgAdapt>("BgAdapt");
    types.AddType<BgAutoFix>("BgAutoFix");
    types.AddType<PhysicsMoveCtrl>("PhysicsMoveCtrl");
    types.AddType<PlayUIAnimator>("PlayUIAnimator");
    types.AddType<UITemplateLoader>("UITemplateLoader");
}

}  // namespace Zorlo::UI
