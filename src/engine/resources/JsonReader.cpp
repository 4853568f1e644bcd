/*
 * Walks a parsed JSON document in step with the fields that a record visits. A stack of levels
 * holds the objects and arrays that are open; Take finds a field's node in the innermost one and
 * notes it as taken, and Convert checks and stores the value. ReadField wraps both and puts the
 * field's place before any error. Entering a record, list or map pushes a level, and Leave pops it
 * after looking for members that nobody took.
 */
#include "engine/resources/JsonReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/base/JsonText.h"

namespace Zorlo::Engine {

namespace {

using Json = nlohmann::json;

// The message carries no place; ReadField adds it for errors within a field.
void Require(bool condition, const char* expectation) {
    if (!condition)
        throw ResourceError(std::string("expected ") + expectation);
}

/// The shared reader's depth bounds every recursion over what is read, that over a tree of scene objects
/// included.
Json Parse(std::string_view text) {
    try {
        return JsonText::Parse<Json>(text);
    } catch (const JsonText::Error& error) {
        throw ResourceError(error.what());
    }
}

void Convert(const Json& node, bool& value) {
    Require(node.is_boolean(), "true or false");
    value = node.get<bool>();
}

void Convert(const Json& node, int32_t& value) {
    using Limits = std::numeric_limits<int32_t>;
    // Compared as doubles, which hold every 32-bit integer exactly, so that signed and unsigned
    // 64-bit values pass through one range check. A number written as 3.0 is not an integer here
    // and is refused.
    Require(node.is_number_integer() && node.get<double>() >= Limits::min() &&
                node.get<double>() <= Limits::max(),
            "a 32-bit integer");
    value = node.get<int32_t>();
}

void Convert(const Json& node, float& value) {
    constexpr double kLargest = static_cast<double>(std::numeric_limits<float>::max());
    // Whole numbers are welcome too. The bound refuses what a float cannot hold, such as 1e39.
    Require(node.is_number() && std::abs(node.get<double>()) <= kLargest, "a number");
    value = node.get<float>();
}

void Convert(const Json& node, std::string& value) {
    Require(node.is_string(), "a text");
    value = node.get<std::string>();
}

template <int Size>
void Convert(const Json& node, glm::vec<Size, float>& value) {
    if (!node.is_array() || node.size() != Size)
        throw ResourceError(fmt::format("expected a list of {} numbers", Size));
    for (int i = 0; i < Size; ++i)
        Convert(node[i], value[i]);
}

// The text gives three angles in degrees, not the four components.
void Convert(const Json& node, Quaternion& value) {
    Vector3 degrees;
    Convert(node, degrees);
    value = FromEulerDegrees(degrees);
}

void Convert(const Json& node, Color& value) {
    constexpr const char* kForm = "a colour as \"#rrggbb\" or \"#rrggbbaa\"";
    Require(node.is_string(), kForm);
    std::string text = node.get<std::string>();
    if (text.size() == 7)
        text += "ff";
    uint32_t bits = 0;
    // Taken after the alpha is appended, which may move the text's buffer.
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that is no hex digit, so reaching the end proves
    // that all eight are. "#ff8000" has become "#ff8000ff" by now and gives 1, 128/255, 0 and 1.
    Require(text.size() == 9 && text[0] == '#' && std::from_chars(&text[1], end, bits, 16).ptr == end, kForm);
    const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xff) / 255; };
    value = {channel(24), channel(16), channel(8), channel(0)};
}

[[noreturn]] void FailAt(const std::string& place, std::string_view fault) {
    throw ResourceError(place.empty() ? std::string(fault) : fmt::format("{}: {}", place, fault));
}

}  // namespace

JsonReader::JsonReader(ByteSpan text, Resolver resolver)
    : m_document(std::make_unique<Json>(Parse(AsText(text)))), m_resolver(std::move(resolver)) {
    Require(m_document->is_object(), "an object");
    Rewind();
}

JsonReader::~JsonReader() = default;

// Drops all open levels and, with them, the record of what was taken.
void JsonReader::Rewind() { m_levels = {Level{m_document.get()}}; }

void JsonReader::Fail(std::string_view fault) const { FailAt(m_levels.back().place, fault); }

const Json* JsonReader::Take(std::string_view name) {
    Level& level = m_levels.back();
    // An element is taken by position and the name is ignored. The caller must take no more
    // elements than EnterList counted.
    if (level.node->is_array())
        return &level.node->at(level.nextElement++);
    const auto member = level.node->find(name);
    // Noted by its address in the document, which is not modified while it is being read.
    return member == level.node->end() ? nullptr : level.taken.emplace_back(&*member);
}

std::string JsonReader::PlaceOf(std::string_view name) const {
    const Level& level = m_levels.back();
    if (level.node->is_array())
        return fmt::format("{}[{}]", level.place, level.nextElement - 1);
    return level.place.empty() ? std::string(name) : fmt::format("{}.{}", level.place, name);
}

// False means that the field is left out: nothing was read and no level was entered, so no Leave
// may follow. For a record or list, `read` only enters it; the fields inside are read by later
// calls, so each error gets its place just once.
template <class Function>
bool JsonReader::ReadField(std::string_view name, Function read) {
    const Json* node = Take(name);
    try {
        if (node)
            read(*node);
    } catch (const ResourceError& error) {
        FailAt(PlaceOf(name), error.what());
    }
    return node != nullptr;
}

void JsonReader::VisitPlain(std::string_view name, PlainField field) {
    ReadField(name,
              [&](const Json& node) { std::visit([&](auto* value) { Convert(node, *value); }, field); });
}

void JsonReader::VisitEnum(std::string_view name, int32_t& value, std::span<const EnumMember> members) {
    ReadField(name, [&](const Json& node) {
        std::string text;
        Convert(node, text);
        const auto member = std::ranges::find(members, text, &EnumMember::name);
        if (member == members.end())
            throw ResourceError("unknown value " + node.dump());
        value = member->value;
    });
}

void JsonReader::VisitReference(std::string_view name, Handle<Object>& target, ObjectType type) {
    ReadField(name, [&](const Json& node) {
        Require(node.is_null() || (node.is_string() && m_resolver), "a reference or null");
        // An explicit null clears the target, whereas a field that is left out keeps it.
        target = node.is_null() ? nullptr : m_resolver(node.get_ref<const std::string&>(), type);
    });
}

bool JsonReader::EnterRecord(std::string_view name) {
    return ReadField(name, [&](const Json& node) {
        Require(node.is_object(), "an object");
        // PlaceOf looks at the innermost level, so it has to run before the new one is pushed, as
        // it does here as an argument.
        m_levels.push_back({&node, PlaceOf(name)});
    });
}

bool JsonReader::EnterList(std::string_view name, size_t& count) {
    return ReadField(name, [&](const Json& node) {
        Require(node.is_array(), "a list");
        count = node.size();
        m_levels.push_back({&node, PlaceOf(name)});
    });
}

bool JsonReader::EnterMap(std::string_view name, std::vector<std::string>& keys) {
    if (!EnterRecord(name))
        return false;
    // The text's keys replace those the map had. An entry whose key the text lacks is therefore
    // not visited and keeps its value.
    keys.clear();
    for (const auto& member : m_levels.back().node->items())
        keys.push_back(member.key());
    return true;
}

void JsonReader::Leave() {
    const Level& level = m_levels.back();
    // The search runs only when fewer members were taken than the object has. Lists are not
    // checked for elements left unread.
    if (level.node->is_object() && level.taken.size() < level.node->size()) {
        for (const auto& member : level.node->items()) {
            if (std::ranges::find(level.taken, &member.value()) == level.taken.end())
                Fail("unknown field " + Json(member.key()).dump());
        }
    }
    Skip();
}

void JsonReader::Skip() { m_levels.pop_back(); }

}  // namespace Zorlo::Engine
