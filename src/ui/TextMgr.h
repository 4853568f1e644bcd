/// The texts of the chosen language by id, for the hot-update layer and the presentation: interface texts,
/// notices, system texts and notifications, one of their "^"-separated variants, with typed placeholders
/// {kind-index} and numbered items {n} filled from arguments of any type. Made at first use and dropped at
/// every logout. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/Table.h"
#include "framework/core/modules/Singleton.h"
#include "ui/TextConverter.h"

namespace Zorlo::Config {
class CfgNotify;
}

namespace Zorlo {

class TextMgr final : public Singleton<TextMgr> {
public:
    using TextArgs = UI::TextArgs;

    TextMgr();

    /// Empty, with the fault logged, for an id without a row. The forms with a variant index and arguments
    /// throw UI::FormatError or CastError for a text that the arguments do not fit.
    std::string GetUIText(int32_t languageId);
    std::string GetUIText(int32_t languageId, int32_t flag, TextArgs args);
    std::string GetNoticText(int32_t id);
    std::string GetNoticText(int32_t id, int32_t flag, TextArgs args);
    std::string GetSysText(int32_t id);
    std::string GetSysText(int32_t id, int32_t flag, TextArgs args);
    /// Null, with the fault logged, for an id without a row.
    Config::RowPtr<Config::CfgNotify> GetNotify(int32_t languageId);

    /// A negative `flag` keeps all variants.
    std::string ConverArgsText(std::string_view text, int32_t flag, TextArgs args) const;
    std::string ConverArgsText(std::string_view text, int32_t flag) const {
        return ConverArgsText(text, flag, {});
    }
    std::string ConverArgsText(std::string_view text, TextArgs args) const {
        return ConverArgsText(text, -1, args);
    }

    /// Composite formatting in which items beyond the arguments show as empty texts; that is logged.
    std::string FormatSafe(std::string_view source, TextArgs paras) const;

    /// The language's folder of an interface asset, by the asset's row; empty, with the fault logged, for an
    /// id without a row.
    static std::string GetLanguageResPath(int32_t id);

    void OnLogout() override {}

private:
    UI::TextConverter m_converter;
};

}  // namespace Zorlo
