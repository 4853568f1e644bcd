/// The JSON forms of the start and result records, in which each member bears the name of its field. Modes
/// and results are numbers, and the recorded inputs are protobuf's JSON form of their wrapper.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <stdexcept>
#include <string>

namespace Zorlo {

struct CBattleResultProto;
struct CPushBeginWar;

/// What is wrong with a start record's text, and where: "AHeroList[0].Level: expected a whole number".
struct RecordJsonError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

/// A member that the text leaves out keeps the field's default; a member that no field takes is an error, as
/// is a value of the wrong kind or out of its field's range.
std::shared_ptr<CPushBeginWar> StartRecordFromJson(const nlohmann::ordered_json& text);

/// The text of an object of every field, in the order of the record, without spaces.
std::string ResultRecordToJson(const CBattleResultProto& record);

}  // namespace Zorlo
