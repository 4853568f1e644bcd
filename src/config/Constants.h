/// Reads the constant table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Zorlo::GInterface {

/// The row's text, provided that there is a row and that it is of this kind.
std::optional<std::string> GetConstantString(int32_t textID, int32_t type);

/// An integer constant. One that is missing or empty is 0; one that is no integer is logged, and is 0 too.
int32_t GetConstant(int32_t textID);

}  // namespace Zorlo::GInterface
