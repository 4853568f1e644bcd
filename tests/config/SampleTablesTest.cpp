/*
 * Checks the packed sample tables once PBData has parsed them: the parameter ids named in code
 * have rows, rows are filed under the key computed from their own fields, and the English and
 * Chinese texts share their keys. PBData's tables are shared state, so a test loads its bytes
 * before reading them and clears the language tables before loading another language.
 */
#include "config/CfgBattleSysParamsExtend.h"
#include "config/CfgSysParamsExtend.h"
#include "config/PBData.h"
#include "config/proto/Database.pb.h"
#include "config/proto/Language.pb.h"
#include "engine/base/Files.h"
#include "engine/platform/Device.h"
#include "support/Fixtures.h"

namespace Zorlo::Config {
namespace {

using SampleTablesTest = Testing::FrameworkTest;

Bytes Packed(const std::string& name) {
    return Files::Read(Engine::DeviceFacts().packagedFolder + "/" + name);
}

TEST_F(SampleTablesTest, EveryNamedParameterHasARow) {
    PBData::SetCfgData(Packed("zorlo_pbdata.bytes"));

// Turns the list into an initializer of bare ids; rows beyond these are allowed.
#define ZORLO_ID_OF(id, Name) id,
    EXPECT_THAT(PBData::SysParamsDic().Keys(), testing::IsSupersetOf({ZORLO_SYS_PARAMS(ZORLO_ID_OF)}));
    EXPECT_THAT(PBData::BattleSysParamsDic().Keys(),
                testing::IsSupersetOf({ZORLO_BATTLE_SYS_PARAMS(ZORLO_ID_OF)}));
}

// The loader files each row under the key that its walk over the bytes read, which has to be the row's own.
TEST_F(SampleTablesTest, EveryRowIsFiledUnderItsOwnKey) {
    using PBData::GenKey;
// The key argument is an expression over row and GenKey, so both names have to be in scope here.
#define ZORLO_EXPECT_OWN_KEYS(Name, list, Key, key)         \
    for (const auto& [filed, held] : PBData::Name##Dic()) { \
        const Cfg##Name& row = *held;                       \
        EXPECT_EQ(filed, key) << #Name;                     \
    }
    PBData::SetCfgData(Packed("zorlo_pbdata.bytes"));
    // An empty table would pass the loops below without one comparison.
    ASSERT_FALSE(PBData::UnitDic().IsEmpty());
    ZORLO_CONFIG_TABLES(ZORLO_EXPECT_OWN_KEYS)
    for (const char* language : {"en_database.bytes", "cn_database.bytes"}) {
        PBData::ClearLanguageDic();
        PBData::SetLngData(Packed(language));
        ASSERT_FALSE(PBData::UITextDic().IsEmpty());
        ZORLO_LANGUAGE_TABLES(ZORLO_EXPECT_OWN_KEYS)
    }
#undef ZORLO_EXPECT_OWN_KEYS
}

TEST_F(SampleTablesTest, BothLanguagesHaveTheSameTexts) {
    PBData::SetLngData(Packed("en_database.bytes"));
    // Taken before the clear, since both languages fill the same tables.
    const auto uiTexts = PBData::UITextDic().Keys();
    const auto sysTexts = PBData::SysTextDic().Keys();
    ASSERT_FALSE(uiTexts.empty());

    PBData::ClearLanguageDic();
    PBData::SetLngData(Packed("cn_database.bytes"));
    EXPECT_THAT(PBData::UITextDic().Keys(), testing::UnorderedElementsAreArray(uiTexts));
    EXPECT_THAT(PBData::SysTextDic().Keys(), testing::UnorderedElementsAreArray(sysTexts));
}

}  // namespace
}  // namespace Zorlo::Config
