#include "ui/SensitiveWordMgr.h"

#include "assets/ABMgr.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/log/XLog.h"
#include "framework/core/text/Regex.h"
#include "framework/core/text/Utf.h"
#include "ui/SensitiveWordsFilter.h"

namespace Zorlo {

namespace {

/// Blanks and decimal digits of every script, and ten marks that players put between the letters of a word.
const Regex& Strippable() {
    static const Regex pattern(R"([\s\d~!@#$%^&*()])", Regex::kUnicodeClasses);
    return pattern;
}

}  // namespace

std::string SensitiveWordMgr::Strip(const std::string& input) {
    return Strippable().Replace(Utf::Repair(input), [](const Regex::Groups&) { return std::string(); });
}

std::string SensitiveWordMgr::Filter(const UI::SensitiveWordsFilter& filter, const std::string& input,
                                     char16_t replace) {
    std::u16string stripped = Utf::ToUtf16(Strip(input));
    if (!filter.Replace(stripped, replace))
        return input;
    return Utf::ToUtf8(stripped);
}

void SensitiveWordMgr::ReplaceFilter(std::string input, FilterCallback onFilter, char16_t replace) {
    if (m_filter) {
        onFilter(Filter(*m_filter, input, replace));
        return;
    }
    // Each request that comes before the list is in loads it; the last list built stays.
    ABMgr::instance().LoadHotfixBytesAsync(
        GameConst::SensitiveWords,
        [input = std::move(input), onFilter = std::move(onFilter), replace](std::optional<Bytes> bytes) {
            if (!bytes || bytes->empty()) {
                XLog::LogError("读取敏感词过滤表失败");
                return;
            }
            auto filter = std::make_shared<const UI::SensitiveWordsFilter>(*bytes);
            instance().m_filter = filter;
            onFilter(Filter(*filter, input, replace));
        });
}

}  // namespace Zorlo
