#include "hotfix/adaptors/IParserAdaptor.h"

#include "framework/core/events/Unbox.h"
#include "hotfix/bind/Box.h"
#include "ui/emoji/InlineText.h"

namespace Zorlo {

bool IParserAdaptor::Adaptor::ParsetContent(EmojiUI::InlineText& text, std::string& builder,
                                            const Regex::Groups& match, int32_t matchIndex) {
    // The builder lives only for the call: what a script keeps of it goes inert after.
    const HotBind::CallLoan borrowed(builder);
    const std::any args[] = {Handle<EmojiUI::InlineText>(text), borrowed.Arg(),
                             std::string(match.empty() ? std::string_view() : match[0]), matchIndex};
    const std::any taken = Invoke(0, args);
    return taken.has_value() && Unbox<bool>(taken);
}

}  // namespace Zorlo
