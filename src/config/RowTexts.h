/// The texts that rows name by id, in the loaded language.
#pragma once

#include <cstdint>
#include <string>

#include "config/Rows.h"

namespace Zorlo::ColdText {

/// Id 0 means no text. Any other id without a row is logged; both give the empty text.
std::string GetSysText(int32_t id);

}  // namespace Zorlo::ColdText

/// Each is ColdText::GetSysText of the field that it is named after.
namespace Zorlo::Config::PBData {

std::string Name_2Language(const CfgGoods& row);
std::string Info_2Language(const CfgGoods& row);
std::string Describe_2Language(const CfgGoods& row);

std::string NameKey_2Language(const CfgMapArea& row);
std::string NameKey_2Language(const CfgMapAttr& row);
std::string NameKey_2Language(const CfgMapBuilding& row);
std::string CityDecKey_2Language(const CfgMapBuilding& row);
std::string NameKey_2Language(const CfgMapCountry& row);
std::string Desc_2Language(const CfgMapCountry& row);
std::string NameKey_2Language(const CfgMapLand& row);
std::string DescKey_2Language(const CfgMapLand& row);

std::string Name_2Language(const CfgSkill& row);
std::string Note_2Language(const CfgSkill& row);
std::string Describe_2Language(const CfgSkill& row);

std::string Name_2Language(const CfgUnit& row);
std::string Synopsis_2Language(const CfgUnit& row);
std::string Background_2Language(const CfgUnit& row);

}  // namespace Zorlo::Config::PBData
