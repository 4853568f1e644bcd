/*
 * Keeps the preferences as one process-wide JSON object, which the getters search and the setters
 * and DeleteKey edit in place. Each edit raises a flag, and Save writes the whole object out only
 * when that flag is up and Open has given a path. Open replaces the entire store, so whatever was
 * set before it is dropped.
 */
#include "engine/platform/Preferences.h"

#include <nlohmann/json.hpp>

#include "engine/base/Files.h"
#include "engine/base/JsonText.h"
#include "engine/base/ProcessWide.h"
#include "engine/platform/Log.h"

namespace Zorlo::Engine::Preferences {

namespace {

using Json = nlohmann::json;

struct Store {
    std::string path;
    // An object from the start, because erasing a key from a null JSON value throws.
    Json values = Json::object();
    bool changed = false;
};

Store& State() { return ProcessWide<Store>(); }

// The pointer leads into the store and holds until the key is deleted or Open replaces the store.
const Json* Find(std::string_view key) {
    const auto found = State().values.find(key);
    return found == State().values.end() ? nullptr : &*found;
}

void Set(std::string_view key, Json value) {
    State().values[key] = std::move(value);
    State().changed = true;
}

Json ReadValues(const std::string& path) {
    const Json file = JsonText::Parse<Json>(AsText(Files::Read(path)));
    if (!file.is_object())
        throw std::runtime_error("not a JSON object");
    Json values = Json::object();
    for (const auto& [key, value] : file.items()) {
        // Fractions, booleans, nulls and nested values are passed over, so the next save drops
        // them from the file too.
        if (value.is_string() || value.is_number_integer())
            values[key] = value;
    }
    return values;
}

}  // namespace

void Open(std::string path) {
    Store& store = State() = {.path = std::move(path)};
    try {
        if (Files::Exists(store.path))
            store.values = ReadValues(store.path);
    } catch (const std::exception& error) {
        // ReadValues failed before the assignment, so the values are still the empty object. The
        // damaged file stays on disk until a change is saved over it.
        Log::Write(LogKind::Warning, store.path + ": starting without preferences: " + error.what());
    }
}

void Save() {
    Store& store = State();
    // The flag goes down before the write, so a write that fails is not repeated every frame but
    // waits for the next change.
    if (!std::exchange(store.changed, false) || store.path.empty())
        return;
    constexpr int kIndent = 2;
    // With the default error handler, dump throws on a text that is not valid UTF-8; this one
    // writes a replacement character instead.
    const std::string text = store.values.dump(kIndent, ' ', false, Json::error_handler_t::replace) + '\n';
    Guarded([&] { Files::Replace(store.path, AsBytes(text)); });
}

bool HasKey(std::string_view key) { return Find(key) != nullptr; }

// Deleting a key that is not there causes no write.
void DeleteKey(std::string_view key) { State().changed |= State().values.erase(key) > 0; }

int32_t GetInt(std::string_view key, int32_t defaultValue) {
    const Json* value = Find(key);
    return value && value->is_number_integer() ? value->get<int32_t>() : defaultValue;
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
    const Json* value = Find(key);
    return value && value->is_string() ? value->get<std::string>() : std::string(defaultValue);
}

void SetInt(std::string_view key, int32_t value) { Set(key, value); }
void SetString(std::string_view key, std::string_view value) { Set(key, value); }

}  // namespace Zorlo::Engine::Preferences
