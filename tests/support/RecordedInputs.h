/// Recorded inputs as a start file holds them, for tests that write start records of their own.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace Zorlo::Testing {

/// The values as 32-bit little-endian integers, the form of a recorded input's body.
std::string LittleEndian(std::initializer_list<int32_t> values);

/// A recorded input of message `id` in protobuf's own JSON form, as an entry of a start file's `BattleMsg`.
nlohmann::ordered_json RecordedInput(int32_t id, const std::string& body);

}  // namespace Zorlo::Testing
