/*
 * Looks constants up by id and checks their kind: GetConstant asks GetConstantString for the text
 * of an integer row and parses it.
 */
#include "config/Constants.h"

#include <fmt/core.h>

#include "config/PBData.h"
#include "config/proto/Release.pb.h"
#include "framework/core/log/XLog.h"
#include "framework/core/text/Strings.h"

namespace Zorlo::GInterface {

std::optional<std::string> GetConstantString(int32_t textID, int32_t type) {
    const auto& row = Config::PBData::ConstantDic().TryGetValue(textID);
    if (!row || row->type() != type)
        return std::nullopt;
    return row->number();
}

int32_t GetConstant(int32_t textID) {
    constexpr int32_t kIntegerType = 1;
    // A missing row, a row of another type and an empty text all become "" here, and so give 0
    // without a log entry.
    const std::string text = GetConstantString(textID, kIntegerType).value_or("");
    if (text.empty())
        return 0;
    const std::optional<int32_t> value = Strings::ParseInteger<int32_t>(text);
    if (!value)
        XLog::LogError(fmt::format("Constant {} is not an integer: \"{}\".", textID, text));
    return value.value_or(0);
}

}  // namespace Zorlo::GInterface
