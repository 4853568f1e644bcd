/*
 * Registers the inline emoji text, its manager and the emoji and link parsers with a Lua state.
 * BindUiEmoji is the entry point; the functions before it turn an event, plain fields and a
 * singleton into free functions that ClassBinder can take as template arguments. Parsers that a
 * script creates are shared objects, which it hands to the ParserTransmit instance to add or
 * remove.
 */
#include "engine/scene/SceneObject.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"
#include "ui/TextExt.h"
#include "ui/emoji/EmojiParser.h"
#include "ui/emoji/HrefParser.h"
#include "ui/emoji/InlineManager.h"
#include "ui/emoji/InlineText.h"
#include "ui/emoji/ParserTransmit.h"

namespace Zorlo::Bindings {

namespace {

using namespace EmojiUI;

struct ParserTransmitFacade {};

// The text comes first because Lua's colon call passes the object as the first argument. A script
// keeps the listener it adds, since RemoveHrefClickListener is given that same listener.
void AddHrefClickListener(InlineText& text, HrefClickEvent::Listener listener) {
    text.onHrefClick().AddListener(std::move(listener));
}
void RemoveHrefClickListener(InlineText& text, const HrefClickEvent::Listener& listener) {
    text.onHrefClick().RemoveListener(listener);
}
void RemoveAllHrefClickListeners(InlineText& text) { text.onHrefClick().RemoveAllListeners(); }
Handle<InlineManager> ManagerOf(InlineText& text) { return text.Manager(); }
const std::string& OutputTextOf(const InlineText& text) { return text.OutputText(); }
int32_t SelfChangeLineOf(const InlineText& text) { return text.SelfChangeLine; }

// The shared pointer lets the script and the transmit own the parser together. Removal takes the
// same pointer, and its bool result goes back to the script.
void AddParser(std::shared_ptr<IParser> parser) { ParserTransmit::mIns().AddParser(std::move(parser)); }
bool RemoveParser(const std::shared_ptr<IParser>& parser) {
    return ParserTransmit::mIns().RemoveParser(parser);
}

}  // namespace

void BindUiEmoji(lua_State* L) {
    using HotBind::ClassBinder;
    HotBind::BindEnum<EmojiRenderType>(L, "EmojiRenderType");
    ClassBinder<InlineText>(L, "InlineText")
        .Base<UI::TextExt>()
        .AsComponent()
        .Static<&AddHrefClickListener>("AddHrefClickListener")
        .Static<&RemoveHrefClickListener>("RemoveHrefClickListener")
        .Static<&RemoveAllHrefClickListeners>("RemoveAllHrefClickListeners")
        .Static<&ManagerOf>("Manager")
        .Property<&OutputTextOf>("OutputText")
        .Property<&SelfChangeLineOf>("SelfChangeLine");
    ClassBinder<InlineManager>(L, "InlineManager")
        .Base<Engine::Component>()
        .AsComponent()
        .Property<&InlineManager::RenderType, &InlineManager::SetRenderType>("RenderType")
        .Property<&InlineManager::AnimationSpeed, &InlineManager::SetAnimationSpeed>("AnimationSpeed")
        .Property<&InlineManager::EmojiSize, &InlineManager::SetEmojiSize>("EmojiSize")
        .Method<&InlineManager::ForceRebuild>("ForceRebuild")
        .Method<&InlineManager::ClearAllSprites>("ClearAllSprites");
    // No constructor is bound here: scripts create an EmojiParser or a HrefParser with New, and
    // both get Hot through this base.
    ClassBinder<IParser>(L, "IParser").Property<&IParser::Hot, &IParser::SetHot>("Hot");
    ClassBinder<EmojiParser>(L, "EmojiParser").Base<IParser>().Constructor<>("New");
    ClassBinder<HrefParser>(L, "HrefParser").Base<IParser>().Constructor<>("New");
    ClassBinder<ParserTransmitFacade>(L, "ParserTransmit")
        .Static<&AddParser>("AddParser")
        .Static<&RemoveParser>("RemoveParser");
}

}  // namespace Zorlo::Bindings
