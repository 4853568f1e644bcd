/// Masks forbidden words in what players type: names, chat lines and the like. The word list, the data file
/// "sensitiveWords.bytes", is loaded at the first request and kept until the logout. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Delegate.h"
#include "framework/core/modules/Singleton.h"

namespace Zorlo {

namespace UI {
class SensitiveWordsFilter;
}

class SensitiveWordMgr final : public Singleton<SensitiveWordMgr> {
public:
    using FilterCallback = Delegate<void(std::string)>;

    /// Strips blanks, digits and the characters ~!@#$%^&*() and masks the first word found in what is left
    /// with `replace`. The callback gets the stripped and masked text when a word was found, and otherwise
    /// the input as it came. At the first request the list is loaded first: the callback may come later,
    /// or, when the list cannot be read, not at all.
    void ReplaceFilter(std::string input, FilterCallback onFilter, char16_t replace);

    /// Null until the list has been loaded, and again after a logout.
    const std::shared_ptr<const UI::SensitiveWordsFilter>& filter() const { return m_filter; }

    /// Drops the list; the next request loads it again.
    void OnLogout() override { m_filter.reset(); }
    std::string ToString() const override { return "SensitiveWordMgr"; }

    /// What ReplaceFilter hands on, with the given filter.
    static std::string Filter(const UI::SensitiveWordsFilter& filter, const std::string& input,
                              char16_t replace);
    /// The input without what ReplaceFilter strips, in UTF-8.
    static std::string Strip(const std::string& input);

private:
    std::shared_ptr<const UI::SensitiveWordsFilter> m_filter;
};

}  // namespace Zorlo
