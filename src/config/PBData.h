/// The store of the game's static data: the config file and one language file, each table filed by key.
/// It belongs to the main thread. Decimals.h, RowTexts.h and WrappedRecords.h add what reads single rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "config/Rows.h"
#include "config/Table.h"
#include "engine/base/Bytes.h"

namespace Zorlo::Config::PBData {

/// The numbers of tables in the two files.
inline constexpr int32_t ConfigNum = 46;
inline constexpr int32_t LngNum = 5;

/// Load a file into its half of the store, which has to be empty. `fileName` is for the log.
///
/// Damaged bytes throw InvalidProtoError and change nothing. A text that is not valid UTF-8 is mended and
/// logged once, and the rest loads. A file whose table repeats a key throws std::invalid_argument before
/// anything changes. A key that its table holds already from an earlier file throws std::invalid_argument
/// too, and leaves the new root set and the rows before that one filed.
void SetCfgData(ByteSpan bytes, std::string_view fileName = "zorlo_pbdata.bytes");
void SetLngData(ByteSpan bytes, std::string_view fileName = "the language file");

void ClearDic();
void ClearLanguageDic();

/// Null until the file is loaded.
std::shared_ptr<const ConfigDatabase> Database();
std::shared_ptr<const LanguageDatabase> LngDatabase();

// UnitDic(), SkillDic(), SysTextDic() and so on.
#define ZORLO_DECLARE_DICTIONARY(Name, list, Key, key) const Table<Key, Cfg##Name>& Name##Dic();
ZORLO_CONFIG_TABLES(ZORLO_DECLARE_DICTIONARY)
ZORLO_LANGUAGE_TABLES(ZORLO_DECLARE_DICTIONARY)
#undef ZORLO_DECLARE_DICTIONARY

/// The key of a table that is keyed by two fields. Pairs are distinct as long as `second` is not negative.
constexpr int64_t GenKey(int32_t first, int32_t second) { return (int64_t{first} << 31) + second; }

/// The places of an army type's soldier figures, in file order. The first call for a row collects them into
/// that row, and throws NullError when no config file is loaded.
const RowList<CfgArmySoldierPos>& ArmySoldierPos(const CfgArmy& army);

/// Orders the root's list of asset files by ascending DownloadPriority and returns it. AssetFileDic sees no
/// change. Throws NullError when no config file is loaded.
const RowList<CfgAssetFile>& SortAssetFilesByPriority();

}  // namespace Zorlo::Config::PBData
