/*
 * Builds a script's JSON from the inside out: each helper parses the texts of its operands, places
 * them in a new document and dumps that to text again. Json holds nothing but text, which keeps
 * the JSON library out of the header. The documents are ordered, so fields, statements and tags
 * come out in the order in which they were put in.
 */
#include "support/ScriptJson.h"

#include <nlohmann/json.hpp>

namespace Zorlo::Testing {

namespace {

using Document = nlohmann::ordered_json;

// Assigns the text directly, since the constructor from a word would quote the finished JSON as a
// string.
Json Written(const Document& document) {
    Json json;
    json.text = document.dump();
    return json;
}

Document Read(const Json& json) { return Document::parse(json.text); }

Document ListOf(const std::vector<Json>& items) {
    Document list = Document::array();
    for (const Json& item : items)
        list.push_back(Read(item));
    return list;
}

// Children become fields numbered from 1 beside the parent's own: two statements are added as "1"
// and "2".
Document WithChildren(Document parent, const Body& children) {
    for (size_t i = 0; i < children.size(); ++i)
        parent[std::to_string(i + 1)] = Read(children[i]);
    return parent;
}

}  // namespace

// Whole numbers come through here as doubles as well, so 2 is written as 2.0.
Json::Json(double number) : text(Document(number).dump()) {}
Json::Json(const char* word) : text(Document(word).dump()) {}

// The constant's quotes are part of the JSON string's value, which sets it apart from a variable:
// Text("big") has the value "big" with its quotes, while the word big has none.
Json Text(std::string_view constant) { return Written('"' + std::string(constant) + '"'); }

Json Call(std::string_view function, const std::vector<Json>& args) {
    const size_t dot = function.find('.');
    // Without a dot, npos + 1 wraps to 0 and the whole name is taken. "unit.DoDeath" gives the
    // name DoDeath and, below, the owner unit.
    Document call{{"type", "function"}, {"func_name", function.substr(dot + 1)}, {"func_args", ListOf(args)}};
    if (dot != std::string_view::npos)
        call["func_owner"] = function.substr(0, dot);
    return Written(call);
}

Json Set(std::string_view variable, const Json& value) {
    return Written({{"type", "vardef"}, {"var_key", variable}, {"var_value", Read(value)}});
}

Json For(std::string_view item, std::string_view list, const Body& body) {
    return Written(WithChildren({{"type", "for"}, {"for_item", item}, {"for_list", list}}, body));
}

Json If(const Json& condition, const Body& then, const Body& otherwise) {
    Document stmt{{"type", "condition"}, {"condition", Read(condition)}};
    // Branches are arrays, unlike the numbered children of a loop or a tag.
    if (!then.empty())
        stmt["true_statement"] = ListOf(then);
    if (!otherwise.empty())
        stmt["false_statement"] = ListOf(otherwise);
    return Written(stmt);
}

Json Is(const Json& left, std::string_view compare, const Json& right) {
    return Written({{"type", "cond_item"},
                    {"left_param", Read(left)},
                    {"compare", compare},
                    {"right_param", Read(right)}});
}

Json Combine(std::string_view inLogic, const Body& items, std::string_view outLogic) {
    return Written(
        WithChildren({{"type", "cond_combine"}, {"in_logic", inLogic}, {"out_logic", outLogic}}, items));
}

std::string Tags(const std::vector<TagSource>& tags) {
    Document script = Document::object();
    for (const TagSource& tag : tags)
        script[tag.name] = WithChildren({{"tag_param", tag.params}}, tag.body);
    return script.dump();
}

}  // namespace Zorlo::Testing
