/*
 * Looks up texts, notifications and asset paths by id in the config tables, and logs an id that
 * has no row. The plain getters return the row's text as stored, while the forms with a flag and
 * arguments send it through the converter. The converter in turn calls the plain getters for
 * placeholders that name another text by id, so control can come back into this object during a
 * conversion.
 */
#include "ui/TextMgr.h"

#include <fmt/format.h>

#include "config/PBData.h"
#include "config/proto/Language.pb.h"
#include "framework/core/events/Unbox.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

constexpr std::string_view kTemplateMark = ".template";
constexpr std::string_view kAtlasFolder = "atlas/";

/// The messages close with a full-width brace.
void LogMissing(std::string_view table, int32_t id) {
    // The doubled brace prints a single one, so id 5 of UIText reads "UIText id{5｝ not found!".
    XLog::LogError(fmt::format("{} id{{{}｝ not found!", table, id));
}

// The pointer leads to the string inside the row, not to a copy, so callers turn it into their
// result at once and do not keep it. Null means no row, which keeps that case apart from a row
// whose text is empty.
template <class Row>
const std::string* TextOf(const Config::Table<int32_t, Row>& table, int32_t id, std::string_view name) {
    const Config::RowPtr<Row>& row = table.TryGetValue(id);
    if (!row) {
        LogMissing(name, id);
        return nullptr;
    }
    return &row->text();
}

}  // namespace

// The parsers hold `this`, so the converter works only as long as this object stays at its
// address. They run during a conversion, not here. The false marks their result as text to be
// formatted: an item such as {1} inside a looked-up text is filled from the same arguments as the
// text around it.
TextMgr::TextMgr()
    : m_converter(
          UI::TextConverter::MakeParsers([this] {
              XMap<std::string, UI::TextConverter::Parser> lookups;
              lookups.Add("idui",
                          {[this](const std::any& id) { return GetUIText(Unbox<int32_t>(id)); }, false});
              lookups.Add("idsys",
                          {[this](const std::any& id) { return GetSysText(Unbox<int32_t>(id)); }, false});
              return lookups;
          }()),
          UI::TextConverter::Finish::Safe) {}

std::string TextMgr::GetUIText(int32_t languageId) {
    const std::string* text = TextOf(Config::PBData::UITextDic(), languageId, "UIText");
    return text ? *text : std::string();
}

std::string TextMgr::GetUIText(int32_t languageId, int32_t flag, TextArgs args) {
    const std::string* text = TextOf(Config::PBData::UITextDic(), languageId, "UIText");
    // Without a row the converter is not run, so a missing id gives an empty text and no exception
    // about the arguments.
    return text ? ConverArgsText(*text, flag, args) : std::string();
}

std::string TextMgr::GetNoticText(int32_t id) {
    const std::string* text = TextOf(Config::PBData::NoticeDic(), id, "NoticText");
    return text ? *text : std::string();
}

std::string TextMgr::GetNoticText(int32_t id, int32_t flag, TextArgs args) {
    const std::string* text = TextOf(Config::PBData::NoticeDic(), id, "NoticText");
    return text ? ConverArgsText(*text, flag, args) : std::string();
}

std::string TextMgr::GetSysText(int32_t id) {
    const std::string* text = TextOf(Config::PBData::SysTextDic(), id, "SysText");
    return text ? *text : std::string();
}

std::string TextMgr::GetSysText(int32_t id, int32_t flag, TextArgs args) {
    const std::string* text = TextOf(Config::PBData::SysTextDic(), id, "SysText");
    return text ? ConverArgsText(*text, flag, args) : std::string();
}

Config::RowPtr<Config::CfgNotify> TextMgr::GetNotify(int32_t languageId) {
    Config::RowPtr<Config::CfgNotify> row = Config::PBData::NotifyDic().TryGetValue(languageId);
    if (!row)
        LogMissing("Notify", languageId);
    return row;
}

std::string TextMgr::ConverArgsText(std::string_view text, int32_t flag, TextArgs args) const {
    return m_converter.Convert(text, flag, args);
}

std::string TextMgr::FormatSafe(std::string_view source, TextArgs paras) const {
    return UI::TextConverter::FormatSafe(source, paras);
}

std::string TextMgr::GetLanguageResPath(int32_t id) {
    const Config::RowPtr<Config::CfgResource>& row = Config::PBData::ResourceDic().TryGetValue(id);
    if (!row) {
        XLog::LogError(fmt::format("can't find CfgResource by id = {0}", id));
        return {};
    }
    const std::string& folder = GameConst::Current().LANGUAGE_RES_PATH;
    // The mark counts anywhere in the name. With a folder "lang/", "a.template" gives
    // "lang/a.template" and "b" gives "lang/atlas/b". No separator is put after the folder, so the
    // constant has to end with one.
    if (row->name().find(kTemplateMark) != std::string::npos)
        return folder + row->name();
    return folder + std::string(kAtlasFolder) + row->name();
}

}  // namespace Zorlo
