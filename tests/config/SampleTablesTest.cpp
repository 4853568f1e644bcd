#include "config/CfgBattleSysParamsExtend.h"
#include "config/CfgSysParamsExtend.h"
#include "config/PBData.h"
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

#define ZORLO_ID_OF(id, Name) id,
    EXPECT_THAT(PBData::SysParamsDic().Keys(), testing::IsSupersetOf({ZORLO_SYS_PARAMS(ZORLO_ID_OF)}));
    EXPECT_THAT(PBData::BattleSysParamsDic().Keys(),
                testing::IsSupersetOf({ZORLO_BATTLE_SYS_PARAMS(ZORLO_ID_OF)}));
}

TEST_F(SampleTablesTest, BothLanguagesHaveTheSameTexts) {
    PBData::SetLngData(Packed("en_database.bytes"));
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
