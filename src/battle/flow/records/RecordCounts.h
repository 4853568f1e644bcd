/// The counts of a start record that the tables bound: how many heroes a side brings, and how many of them
/// share one formation row. A record beyond them is refused before its battle starts, since the battle would
/// only pile the extra heroes onto the places of others.
#pragma once

#include <optional>
#include <string>

namespace Zorlo {

struct CPushBeginWar;

/// What is wrong, in one line that names the list, its count and the limit, or nothing when every count is
/// within the tables. Reads the battle parameters and the unit table of the loaded store.
std::optional<std::string> RecordCountFault(const CPushBeginWar& record);

}  // namespace Zorlo
