/*
 * Forwards the preference calls straight to the platform's store and keeps no copy of a value
 * here.
 */
#include "framework/core/PlayerPrefUtils.h"

#include "engine/platform/Preferences.h"

namespace Zorlo::PlayerPrefUtils {

namespace Store = Engine::Preferences;

// AutoShotKey, for example, becomes "Zorlo__autoshot". Values that are already stored are found
// only under this exact prefix, so changing it would lose sight of the players' settings.
std::string GenKey(std::string_view key) { return std::string("Zorlo__").append(key); }

bool HasKey(std::string_view key) { return Store::HasKey(GenKey(key)); }
void RemoveData(std::string_view key) { Store::DeleteKey(GenKey(key)); }

int32_t GetInt(std::string_view key, int32_t defaultValue) {
    return Store::GetInt(GenKey(key), defaultValue);
}
void SetInt(std::string_view key, int32_t value) { Store::SetInt(GenKey(key), value); }

std::string GetString(std::string_view key, std::string_view defaultValue) {
    return Store::GetString(GenKey(key), defaultValue);
}

std::string GetString(std::string_view key) { return Store::GetString(key); }
void SetString(std::string_view key, std::string_view value) { Store::SetString(GenKey(key), value); }

}  // namespace Zorlo::PlayerPrefUtils
