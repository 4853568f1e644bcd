/// Integers and texts by key that last between runs. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Zorlo::Engine::Preferences {

/// Reads the file and saves to it from now on; until then the values live in memory alone. A damaged file
/// is logged and counts as empty.
void Open(std::string path);
/// Writes the file if something changed. The frame loop does this after every frame.
void Save();

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);

/// A value of the other kind counts as absent.
int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
std::string GetString(std::string_view key, std::string_view defaultValue = {});

void SetInt(std::string_view key, int32_t value);
void SetString(std::string_view key, std::string_view value);

}  // namespace Zorlo::Engine::Preferences
