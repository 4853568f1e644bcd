/*
 * Parses a source and hands out nodes that know their place in it. ParseWatch checks nesting and
 * repeated names during parsing; afterwards Members, Elements and GetTableValue derive child nodes
 * through Inner, which passes on the document, the path and the OnSlip setting. Any fault found on
 * a node can thus be reported with its full path by FailAt, which throws ScriptSourceError.
 */
#include "script/source/SourceNode.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <set>

#include "engine/base/JsonText.h"
#include "script/tree/RecordReader.h"
#include "script/values/Boxed.h"

namespace Zorlo {

namespace {

using Json = nlohmann::ordered_json;

/// A statement lies at most two levels below the one that holds it. This bounds every recursion over a
/// source.
constexpr size_t kMaxNesting = 2 * kMaxStmtDepth;

// The path {"start", "2", "func_args", "[0]"} reads as "tag start, 2.func_args[0]". An empty path,
// as the root has, leaves the fault alone.
[[noreturn]] void FailAt(const std::vector<std::string>& path, std::string_view fault) {
    std::string place;
    for (size_t i = 0; i < path.size(); ++i) {
        const char* joint = i == 0 ? "tag " : i == 1 ? ", " : path[i].starts_with('[') ? "" : ".";
        place += joint + path[i];
    }
    throw ScriptSourceError(place.empty() ? std::string(fault) : fmt::format("{}: {}", place, fault));
}

/// Watches the parser for what the finished document would hide, or would be too deep to show.
class ParseWatch {
public:
    explicit ParseWatch(OnSlip onSlip) : m_onSlip(onSlip) {}

    // True keeps the value; the watch only looks on and never filters.
    bool operator()(int /*depth*/, Json::parse_event_t event, const Json& parsed) {
        using enum Json::parse_event_t;
        if (event == object_start || event == array_start)
            Enter();
        else if (event == object_end || event == array_end)
            m_names.pop_back();
        else if (event == key)
            Name(parsed.get<std::string>());
        return true;
    }

private:
    void Enter() {
        // Lists get a set as well, which stays empty, so that the size of m_names is the depth and
        // each end event has one to pop.
        m_names.emplace_back();
        if (m_names.size() > kMaxNesting)
            FailAt(m_tag, "nested too deeply");
    }

    void Name(const std::string& name) {
        // With one level open the name belongs to the outermost object, so it is a tag, and later
        // faults are reported under it.
        if (m_names.size() == 1)
            m_tag = {name};
        if (!m_names.back().insert(name).second && m_onSlip == OnSlip::Fail)
            FailAt(m_tag, fmt::format("two members are named \"{}\"", name));
    }

    OnSlip m_onSlip;
    std::vector<std::string> m_tag;
    std::vector<std::set<std::string>> m_names;  ///< Of the members so far, for each open level.
};

}  // namespace

SourceNode SourceNode::Parse(std::string_view text, OnSlip onSlip) {
    SourceNode root;
    root.m_onSlip = onSlip;
    try {
        ParseWatch watch(onSlip);
        // Statements have a deeper bound of their own, which the watch checks first and reports with its tag.
        root.m_json = std::make_shared<Json>(
            JsonText::Parse<Json>(text, std::ref(watch), static_cast<int>(kMaxNesting)));
    } catch (const JsonText::Error& error) {
        // The root has no path, so a syntax error carries only the parser's own message.
        root.Fail(error.what());
    }
    return root;
}

std::vector<SourceNode> SourceNode::Members() const {
    RequireObject();
    std::vector<SourceNode> members;
    // An ordered_json keeps the order of the text, on which the order of statements and the ids of
    // tags depend.
    for (const auto& member : m_json->items())
        members.push_back(Member(member.value(), member.key()));
    return members;
}

std::vector<SourceNode> SourceNode::Elements() const {
    if (!m_json->is_array())
        Fail("expected a list");
    std::vector<SourceNode> elements;
    // The size before the push is the element's index, so the first is "[0]".
    for (const Json& element : *m_json)
        elements.push_back(Inner(element, fmt::format("[{}]", elements.size())));
    return elements;
}

std::optional<SourceNode> SourceNode::GetTableValue(std::string_view key) const {
    RequireObject();
    const auto found = m_json->find(key);
    // A null member counts as absent, so Required reports it as missing too.
    if (found == m_json->end() || found->is_null())
        return std::nullopt;
    return Member(*found, key);
}

SourceNode SourceNode::Required(std::string_view key) const {
    std::optional<SourceNode> member = GetTableValue(key);
    // Fail always throws, so the member is present below.
    if (!member)
        Fail(fmt::format("\"{}\" is missing", key));
    return std::move(*member);
}

std::string SourceNode::Text() const {
    if (m_json->is_string())
        return m_json->get<std::string>();
    if (m_json->is_boolean())
        return BoolText(m_json->get<bool>());
    if (!m_json->is_number())
        Fail("expected a text");
    // A number gives its JSON form, so 5 becomes "5". Lists, objects and null have failed above.
    return m_json->dump();
}

std::string SourceNode::TextOrEmpty(std::string_view key) const {
    const std::optional<SourceNode> member = GetTableValue(key);
    // Only absence gives the empty text; a member that is a list or an object still fails.
    return member ? member->Text() : "";
}

void SourceNode::Fail(std::string_view fault) const { FailAt(m_path, fault); }

void SourceNode::Slip(std::string_view fault) const {
    if (m_onSlip == OnSlip::Fail)
        Fail(fault);
}

SourceNode SourceNode::Inner(const Json& value, std::string step) const {
    SourceNode inner;
    // Points at the inner value but shares ownership of the whole document, so a node may outlive
    // the one it came from.
    inner.m_json = {m_json, &value};
    inner.m_path = m_path;
    inner.m_path.push_back(std::move(step));
    inner.m_onSlip = m_onSlip;
    return inner;
}

SourceNode SourceNode::Member(const Json& value, std::string_view key) const {
    SourceNode member = Inner(value, std::string(key));
    // Only members have a name; for an element it stays empty, and its index is found in the path
    // alone.
    member.m_name = key;
    return member;
}

void SourceNode::RequireObject() const {
    if (!m_json->is_object())
        Fail("expected an object");
}

}  // namespace Zorlo
