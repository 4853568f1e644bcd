/// Lets an interpreted class be a tag parser of the rich texts: ParsetContent(text, builder, match, index)
/// gets the text, a builder to append its replacement to, the tag as written and the tag's place, and
/// answers whether it took the tag. The use count lives in the native object.
#pragma once

#include "hotfix/adaptors/CrossBindingAdaptor.h"
#include "hotfix/adaptors/HotInterfaceAdaptor.h"
#include "ui/emoji/IParser.h"

namespace Zorlo {

struct IParserAdaptor {
    class Adaptor final : public EmojiUI::IParser, public HotInterfaceAdaptor {
    public:
        int32_t Hot() const override { return m_hot; }
        void SetHot(int32_t hot) override { m_hot = hot; }
        bool ParsetContent(EmojiUI::InlineText& text, std::string& builder, const Regex::Groups& match,
                           int32_t matchIndex) override;

    protected:
        std::optional<std::vector<AdaptHelper::AdaptMethod>> GetAdaptMethods() const override {
            return std::vector<AdaptHelper::AdaptMethod>{{"ParsetContent", 4}};
        }

    private:
        int32_t m_hot = 0;
    };

    using Registration = SharedAdaptorOf<Adaptor, EmojiUI::IParser>;
};

}  // namespace Zorlo
