/*
 * Turns whole numbers into display text, with commas or with a unit letter and one cut decimal,
 * and reads the comma form back.
 */
#include "framework/core/text/AmountTexts.h"

#include <fmt/format.h>

#include <stdexcept>

#include "framework/core/text/Strings.h"

namespace Zorlo::XUtils {

namespace {

std::string Abbreviate(int64_t count, int64_t unit, char letter) {
    // The tenths left over from whole units: 1,290 with unit 1,000 leaves 290, and 290 / 100 gives
    // 2, hence "1.2K".
    const int64_t tenths = count % unit / (unit / 10);
    if (tenths == 0)
        return fmt::format("{}{}", count / unit, letter);
    return fmt::format("{}.{}{}", count / unit, tenths, letter);
}

}  // namespace

std::string GetStringByFormatComma(int64_t number) {
    // Negated as unsigned, because the lowest int64_t has no positive counterpart and negating it
    // signed would overflow.
    const uint64_t magnitude = number < 0 ? -static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    return fmt::format("{}{}", number < 0 ? "-" : "", fmt::group_digits(magnitude));
}

int64_t GetNumberWithRemoveComma(std::string_view number) {
    if (const auto value = Strings::ParseInteger<int64_t>(Strings::ReplaceAll(number, ",", "")))
        return *value;
    throw std::invalid_argument(fmt::format("\"{}\" is not a whole number", number));
}

std::string ConverNumToStringFormat(int64_t count) {
    constexpr int64_t kThousand = 1000;
    constexpr int64_t kMillion = 1'000'000;
    constexpr int64_t kBillion = 1'000'000'000;
    constexpr float kBillionsAbove = 1e10f;

    // Amounts from one to ten billion stay in millions: 2,500,000,000 gives "2500M".
    if (static_cast<float>(count) > kBillionsAbove)
        return Abbreviate(count, kBillion, 'B');
    if (count > kMillion)
        return Abbreviate(count, kMillion, 'M');
    if (count > kThousand)
        return Abbreviate(count, kThousand, 'K');
    return std::to_string(count);
}

}  // namespace Zorlo::XUtils
