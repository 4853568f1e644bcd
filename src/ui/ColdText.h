/// The texts of the chosen language by id, for the config rows' named texts. The rules are TextMgr's, with
/// three differences: one message for every missing row, placeholders that take every argument as a text,
/// and plain composite formatting, so that a text naming more arguments than it was given is a
/// UI::FormatError for the caller. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "config/RowTexts.h"
#include "ui/CompositeFormat.h"

namespace Zorlo::ColdText {

using TextArgs = UI::TextArgs;

/// Empty, with the fault logged, for an id without a row.
std::string GetUIText(int32_t id);
std::string GetUIText(int32_t id, int32_t flag, TextArgs args);
std::string GetNoticText(int32_t id);
std::string GetNoticText(int32_t id, int32_t flag, TextArgs args);
// GetSysText(id), which the config rows use, lives with them: id 0 stands for no text there.
std::string GetSysText(int32_t id, int32_t flag, TextArgs args);

std::string ConverArgsText(std::string_view text, int32_t flag);
std::string ConverArgsText(std::string_view text, int32_t flag, TextArgs args);

}  // namespace Zorlo::ColdText
