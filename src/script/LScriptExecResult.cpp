/*
 * Packs a failure into one text, the description first and the script's trace after it, and cuts
 * the trace off again on request.
 */
#include "script/LScriptExecResult.h"

#include <fmt/core.h>

#include "script/LScriptUtils.h"

namespace Zorlo {

void LScriptExecResult::Error(const ILScript& script, std::string_view argsDesc, const LScriptObject*,
                              const ILScriptLco* lco, std::string_view desc) {
    ExeState = LScriptExecRc::EXECUTE_RESULT_ERR;
    Desc = fmt::format("{}{}{}{}", ERROR_TAG, desc, TRAGE_TAG,
                       LScriptUtils::GetScriptTrace(script, lco, argsDesc));
}

std::optional<std::string> LScriptExecResult::ErrorInfo() const {
    if (!Desc)
        return std::nullopt;
    // The first tag counts, so a description containing it is cut there; without one the answer is
    // empty text.
    const size_t trace = Desc->find(TRAGE_TAG);
    // The tag's line break stays.
    return Desc->substr(0, trace == std::string::npos ? 0 : trace + 1);
}

}  // namespace Zorlo
