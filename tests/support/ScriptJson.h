/// Writes the JSON source of a script in a few lines:
///
///     Tags({{"init", {Set("n", 2), If(Is("n", ">", 1), {Call("trace", {Text("big"), "n"})})}}})
///
/// As in the source itself, a bare word is a variable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Zorlo::Testing {

/// An operand or a statement.
struct Json {
    Json() = default;
    Json(double number);
    Json(int number) : Json(static_cast<double>(number)) {}
    Json(const char* word);

    std::string text = "null";
};

using Body = std::vector<Json>;

/// A string constant.
Json Text(std::string_view constant);
/// "unit.DoDeath" calls on the object in the variable `unit`.
Json Call(std::string_view function, const std::vector<Json>& args = {});
Json Set(std::string_view variable, const Json& value);
Json For(std::string_view item, std::string_view list, const Body& body);
/// An empty branch is left out.
Json If(const Json& condition, const Body& then, const Body& otherwise = {});
Json Is(const Json& left, std::string_view compare, const Json& right);
Json Combine(std::string_view inLogic, const Body& items, std::string_view outLogic = "");

struct TagSource {
    std::string name;
    Body body;
    std::vector<std::string> params = {};
};

/// A whole script.
std::string Tags(const std::vector<TagSource>& tags);

}  // namespace Zorlo::Testing
