/// The one way in for JSON text from outside the program: a script, a server, the platform's SDK or a file.
/// A text larger than kMaxSize bytes, or whose objects and lists nest deeper than kMaxDepth, is refused
/// before it is parsed. The library copies, writes and compares a value by recursion, so this bound on the
/// depth is what keeps every later use of the value within the stack; code that builds a value from a
/// script's tables stops at the same depth.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Zorlo::JsonText {

inline constexpr size_t kMaxSize = size_t{16} << 20;
inline constexpr int kMaxDepth = 100;

/// A text that is too large, too deep or no JSON. The message is plain, without the library's tag.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Throws Error when the text is larger than kMaxSize.
void CheckSize(std::string_view text);

/// Throws Error when the text is larger than kMaxSize or nests deeper than `maxDepth`. A text that is no
/// JSON may pass: the parse refuses it.
void CheckLimits(std::string_view text, int maxDepth = kMaxDepth);

/// The library's message without its "[json.exception...] " tag.
std::string WithoutTag(std::string_view message);

/// The value of the text, or Error. `callback` is the library's parser callback, for a reader that watches
/// the parse: it sees each event before the depth is checked, so that it may refuse a deep text in its own
/// words, and what it throws passes through. `maxDepth` may be lowered, or raised by a file format that
/// declares a deeper bound of its own and walks the value by its own means.
template <class Json = nlohmann::ordered_json>
Json Parse(std::string_view text, typename Json::parser_callback_t callback = nullptr,
           int maxDepth = kMaxDepth) {
    try {
        if (!callback) {
            CheckLimits(text, maxDepth);
            return Json::parse(text);
        }
        CheckSize(text);
        return Json::parse(text, [&](int depth, typename Json::parse_event_t event, Json& parsed) {
            const bool keep = callback(depth, event, parsed);
            using Event = typename Json::parse_event_t;
            // The outermost value is at depth 0.
            if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth)
                throw Error("the text is nested too deeply");
            return keep;
        });
    } catch (const typename Json::exception& error) {
        throw Error(WithoutTag(error.what()));
    }
}

/// The value, or nothing when Parse would refuse the text.
template <class Json = nlohmann::ordered_json>
std::optional<Json> TryParse(std::string_view text) {
    try {
        CheckLimits(text);
    } catch (const Error&) {
        return std::nullopt;
    }
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

}  // namespace Zorlo::JsonText
