/*
 * Turns the text ids that config rows carry into strings of the loaded language. Each accessor
 * takes one id field from its row and passes it to GetSysText, which looks it up in SysTextDic.
 * Nothing is cached here, so a call made after another language file is loaded gives that file's
 * text.
 */
#include "config/RowTexts.h"

#include "config/PBData.h"
#include "config/proto/Economy.pb.h"
#include "config/proto/Language.pb.h"
#include "config/proto/Map.pb.h"
#include "config/proto/Skills.pb.h"
#include "config/proto/Units.pb.h"
#include "framework/core/log/XLog.h"

namespace Zorlo::ColdText {

// With no language file loaded the table is empty, so every id but 0 is logged and gives the empty
// text.
std::string GetSysText(int32_t id) {
    // Tested before the lookup, so that a row without a text doesn't fill the log.
    if (id == 0)
        return {};
    // A missing id gives a null pointer, not an exception. The reference points into the table, so
    // the text is copied out before the table can be cleared.
    if (const auto& row = Config::PBData::SysTextDic().TryGetValue(id))
        return row->text();
    XLog::LogError("Text id{" + std::to_string(id) + "｝ not found!");
    return {};
}

}  // namespace Zorlo::ColdText

namespace Zorlo::Config::PBData {

using ColdText::GetSysText;

// The field holds an id, not the text itself. Overloads share a name across row types, and the
// argument's type picks the one to call.
std::string Name_2Language(const CfgGoods& row) { return GetSysText(row.name()); }
std::string Info_2Language(const CfgGoods& row) { return GetSysText(row.info()); }
std::string Describe_2Language(const CfgGoods& row) { return GetSysText(row.describe()); }

std::string NameKey_2Language(const CfgMapArea& row) { return GetSysText(row.namekey()); }
std::string NameKey_2Language(const CfgMapAttr& row) { return GetSysText(row.namekey()); }
std::string NameKey_2Language(const CfgMapBuilding& row) { return GetSysText(row.namekey()); }
std::string CityDecKey_2Language(const CfgMapBuilding& row) { return GetSysText(row.citydeckey()); }
std::string NameKey_2Language(const CfgMapCountry& row) { return GetSysText(row.namekey()); }
std::string Desc_2Language(const CfgMapCountry& row) { return GetSysText(row.desc()); }
std::string NameKey_2Language(const CfgMapLand& row) { return GetSysText(row.namekey()); }
std::string DescKey_2Language(const CfgMapLand& row) { return GetSysText(row.desckey()); }

std::string Name_2Language(const CfgSkill& row) { return GetSysText(row.name()); }
std::string Note_2Language(const CfgSkill& row) { return GetSysText(row.note()); }
std::string Describe_2Language(const CfgSkill& row) { return GetSysText(row.describe()); }

std::string Name_2Language(const CfgUnit& row) { return GetSysText(row.name()); }
std::string Synopsis_2Language(const CfgUnit& row) { return GetSysText(row.synopsis()); }
std::string Background_2Language(const CfgUnit& row) { return GetSysText(row.background()); }

}  // namespace Zorlo::Config::PBData
