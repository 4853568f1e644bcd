/*
 * Ties the names written in interface assets to the C++ types that are created for them.
 * RegisterInterfaceTypes first has the widgets register themselves, then adds its own types to the
 * one shared ResourceTypes table.
 */
#include "ui/InterfaceTypes.h"

#include "engine/resources/ResourceTypes.h"
#include "engine/ui/Image.h"
#include "ui/BtnTriggerListener.h"
#include "ui/ClickEventTriggerListener.h"
#include "ui/EmptyRaycast.h"
#include "ui/EventTriggerListener.h"
#include "ui/ImageRaycastFilter.h"
#include "ui/SortOrderCtrl.h"
#include "ui/TextExt.h"
#include "ui/emoji/EmojiTools.h"
#include "ui/emoji/InlineManager.h"
#include "ui/emoji/InlineText.h"
#include "ui/emoji/SpriteAsset.h"
#include "ui/emoji/SpriteGraphic.h"
#include "ui/widgets/WidgetTypes.h"

namespace Zorlo::UI {

namespace {

/// The toolkit's image under the name that templates give it; code finds it as an Engine::Image.
struct UIImage final : Engine::Image {};

}  // namespace

void RegisterInterfaceTypes() {
    RegisterWidgetTypes();
    Engine::ResourceTypes& types = Engine::ResourceTypes::Instance();
    // The string is the key that assets use and is independent of the class name: renaming a class
    // leaves assets working, while changing a string breaks those that use it.
    types.AddType<TextExt>("TextExt");
    // UIImage is local to this source, so other code can reach such a component only through its
    // base.
    types.AddType<UIImage>("UIImage");
    types.AddType<ImageRaycastFilter>("ImageRaycastFilter");
    types.AddType<EventTriggerListener>("EventTriggerListener");
    types.AddType<ClickEventTriggerListener>("ClickEventTriggerListener");
    types.AddType<BtnTriggerListener>("BtnTriggerListener");
    types.AddType<SortOrderCtrl>("SortOrderCtrl");
    types.AddType<EmptyRaycast>("EmptyRaycast");
    types.AddType<EmojiUI::InlineText>("InlineText");
    types.AddType<EmojiUI::InlineManager>("InlineManager");
    types.AddType<EmojiUI::SpriteGraphic>("SpriteGraphic");
    types.AddType<EmojiUI::EmojiTools>("EmojiTools");
    types.AddType<EmojiUI::SpriteAsset>("SpriteAsset");
}

}  // namespace Zorlo::UI
