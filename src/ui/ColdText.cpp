#include "ui/ColdText.h"

#include <fmt/format.h>

#include "config/PBData.h"
#include "config/proto/Language.pb.h"
#include "framework/core/log/XLog.h"
#include "ui/TextConverter.h"

namespace Zorlo::ColdText {

namespace {

const UI::TextConverter& Converter() {
    static const UI::TextConverter converter(UI::TextConverter::MakeParsers({}),
                                             UI::TextConverter::Finish::Plain);
    return converter;
}

template <class Row>
const std::string* TextOf(const Config::Table<int32_t, Row>& table, int32_t id) {
    const Config::RowPtr<Row>& row = table.TryGetValue(id);
    if (!row) {
        // The message closes with a full-width brace.
        XLog::LogError(fmt::format("Text id{{{}｝ not found!", id));
        return nullptr;
    }
    return &row->text();
}

template <class Row>
std::string Plain(const Config::Table<int32_t, Row>& table, int32_t id) {
    const std::string* text = TextOf(table, id);
    return text ? *text : std::string();
}

template <class Row>
std::string Converted(const Config::Table<int32_t, Row>& table, int32_t id, int32_t flag, TextArgs args) {
    const std::string* text = TextOf(table, id);
    return text ? ConverArgsText(*text, flag, args) : std::string();
}

}  // namespace

std::string GetUIText(int32_t id) { return Plain(Config::PBData::UITextDic(), id); }

std::string GetUIText(int32_t id, int32_t flag, TextArgs args) {
    return Converted(Config::PBData::UITextDic(), id, flag, args);
}

std::string GetNoticText(int32_t id) { return Plain(Config::PBData::NoticeDic(), id); }

std::string GetNoticText(int32_t id, int32_t flag, TextArgs args) {
    return Converted(Config::PBData::NoticeDic(), id, flag, args);
}

std::string GetSysText(int32_t id, int32_t flag, TextArgs args) {
    return Converted(Config::PBData::SysTextDic(), id, flag, args);
}

std::string ConverArgsText(std::string_view text, int32_t flag) { return ConverArgsText(text, flag, {}); }

std::string ConverArgsText(std::string_view text, int32_t flag, TextArgs args) {
    return Converter().Convert(text, flag, args);
}

}  // namespace Zorlo::ColdText
