/// A value in a script's JSON source that knows its place, so that every fault can name it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Zorlo {

/// Its text opens with the place, such as "tag init, 2.func_args[0]: ".
struct ScriptSourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// What becomes of a slip: a fault that still leaves a script, though not the one that its author meant.
enum class OnSlip { GoOn, Fail };

class SourceNode {
public:
    /// The outermost value. This and every reader below throw ScriptSourceError for what they cannot take.
    static SourceNode Parse(std::string_view text, OnSlip onSlip);

    const nlohmann::ordered_json& json() const { return *m_json; }
    /// Empty unless it is a member of an object.
    const std::string& name() const { return m_name; }

    /// In the order of the text.
    std::vector<SourceNode> Members() const;
    std::vector<SourceNode> Elements() const;
    /// Nothing for a member that is missing or null.
    std::optional<SourceNode> GetTableValue(std::string_view key) const;
    SourceNode Required(std::string_view key) const;

    /// Numbers and booleans have a text too.
    std::string Text() const;
    /// Of an optional member.
    std::string TextOrEmpty(std::string_view key) const;

    [[noreturn]] void Fail(std::string_view fault) const;
    /// Returns only under OnSlip::GoOn.
    void Slip(std::string_view fault) const;

private:
    SourceNode Inner(const nlohmann::ordered_json& value, std::string step) const;
    SourceNode Member(const nlohmann::ordered_json& value, std::string_view key) const;
    void RequireObject() const;

    std::shared_ptr<const nlohmann::ordered_json> m_json;  ///< Shares in the whole document.
    std::string m_name;
    std::vector<std::string> m_path;  ///< Members' names, and indexes in brackets. The first is the tag.
    OnSlip m_onSlip = OnSlip::Fail;
};

}  // namespace Zorlo
