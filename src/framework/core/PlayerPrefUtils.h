/// The client's preferences. Their keys get a prefix, which keeps them apart from those that the platform's
/// SDKs put into the same store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Zorlo::PlayerPrefUtils {

/// The battle camera moves by itself while this is 0.
inline constexpr std::string_view AutoShotKey = "autoshot";
inline constexpr std::string_view BACK_TO_CENTER = "backToCenter";
inline constexpr std::string_view GotoTwinkleTimes = BACK_TO_CENTER;
/// Server seconds at the last logout, as text.
inline constexpr std::string_view OffLineTime = "offLineTime";
inline constexpr std::string_view SERVER_NAME = "serverName";
inline constexpr std::string_view SERVER_IP = "serverIP";
inline constexpr std::string_view SERVER_PORT = "serverPort";
inline constexpr std::string_view AREA_ID = "areaId";
inline constexpr std::string_view ACCT_NAME = "user";
inline constexpr std::string_view PWD = "pwd";
inline constexpr std::string_view MUSIC_TOGGLE = "musicToggle";
inline constexpr std::string_view SOUND_TOGGLE = "soundToggle";
inline constexpr std::string_view ATTACK_TOGGLE = "attackToggle";
inline constexpr std::string_view LANGUAGE_ID = "languageId";
inline constexpr std::string_view LANGUAGE_NAME = "languageName";
inline constexpr std::string_view SAVE_MAGIC = "saveMagic";
inline constexpr std::string_view CAMERA_FIELD = "camera_field";
inline constexpr std::string_view WORLD_GRID_LINE = "world_grid_line";

std::string GenKey(std::string_view key);

bool HasKey(std::string_view key);
void RemoveData(std::string_view key);

int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
void SetInt(std::string_view key, int32_t value);

std::string GetString(std::string_view key, std::string_view defaultValue);
/// Unlike all the others, this one reads `key` without the prefix.
std::string GetString(std::string_view key);
void SetString(std::string_view key, std::string_view value);

}  // namespace Zorlo::PlayerPrefUtils
