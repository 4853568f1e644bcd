/// The values that a start record and its recorded inputs can hold. A count cannot be negative, a level
/// starts at 1 and stops at the tables' highest, an id must name a row of its table, a mode or a battle type
/// must be one that the battle knows, and an input must fall within the battle's frames. A record that holds
/// any other value describes no battle, and is refused whole before one starts, with one line that names the
/// field and its value:
///
///     AHeroList[0].Soldier.SoldierNum: -5 is below 0
///
/// Where the battle already knows what to do without a row or with another value (equipment that the goods
/// table lacks, a grade without its grade-up row, a result that is none of the four ends, a recorded input of
/// an id that is not played), the value is left to it.
#pragma once

#include <optional>
#include <string>

namespace ZProto {
class PvpClientChangeAiSkill;
class PvpSendSkillBoth;
}  // namespace ZProto

namespace Zorlo {

struct CPushBeginWar;

/// The first value of the record, in the order of its fields, that is out of its range; none when every
/// value is within. Reads the loaded tables.
std::optional<std::string> FindValueOutOfRange(const CPushBeginWar& record);

/// For a skill input that reaches the battle from outside, recorded or received: why it is out of range,
/// with `place` naming it, or none.
std::optional<std::string> FindSkillInputOutOfRange(const ZProto::PvpSendSkillBoth& input,
                                                    const std::string& place);

/// For a change of the AI skill way that reaches the battle, recorded or sent by this client: why it is out
/// of range, with `place` naming it, or none.
std::optional<std::string> FindAiSkillInputOutOfRange(const ZProto::PvpClientChangeAiSkill& input,
                                                      const std::string& place);

}  // namespace Zorlo
