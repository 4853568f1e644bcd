/*
 * Checks the helpers that turn raw config rows into usable values: scaled decimals, records packed
 * as bytes under a class name, text ids and numeric constants. The decimal and wrapper tests build
 * their records in memory, while the text and constant tests first load tables that the helpers
 * then look up. Several cases separate a quiet fallback from one that also logs an error, which
 * the tests read back through m_log.
 */
#include "config/Constants.h"
#include "config/Decimals.h"
#include "config/PBData.h"
#include "config/RowTexts.h"
#include "config/WrappedRecords.h"
#include "config/proto/BuffParams.pb.h"
#include "framework/core/proto/ParseProto.h"
#include "support/Fixtures.h"
#include "support/Tables.h"

namespace Zorlo::Config {
namespace {

using namespace PBData;
using testing::ElementsAre;
using testing::HasSubstr;

using RowHelpersTest = Testing::FrameworkTest;

template <class Record>
Record Decimal(int32_t numerator) {
    Record record;
    record.set_numerator(numerator);
    return record;
}

TEST_F(RowHelpersTest, DecimalsPassThroughSinglePrecision) {
    EXPECT_EQ(Value(Decimal<CfgF100>(-1)), -0.01f);
    EXPECT_EQ(Value(Decimal<CfgF1000>(1250)), 1.25f);
    EXPECT_EQ(Value(Decimal<CfgF10000>(12345)), 1.2345f);
    EXPECT_EQ(Value(Decimal<CfgF100000>(7)), 0.00007f);
    EXPECT_EQ(Value(Decimal<CfgF1000000>(1)), 0.000001f);
    // The numerator itself is narrowed first, and loses its last 1.
    EXPECT_EQ(Value(Decimal<CfgF100>(16777217)), 167772.15625f);
    // The numerator becomes 2^31 as a float, and floats near 21474836.48 lie 2 apart.
    EXPECT_EQ(Value(Decimal<CfgF100>(2147483647)), 21474836.0f);

    // Raw values count in units of 2^-32 and come from the rounded float: an exact -0.05 would be
    // -214748364.8, but -0.05f gives -214748368. The last case, about 4294.97, is cut to 4294
    // rather than rounded.
    EXPECT_EQ(ToFix64(Decimal<CfgF100>(-5)).RawValue(), -214748368);
    EXPECT_EQ(ToFix64(Decimal<CfgF10000>(1234)).RawValue(), 529998976);
    EXPECT_EQ(ToFix64(Decimal<CfgF1000000>(1)).RawValue(), 4294);
}

TEST_F(RowHelpersTest, AnAbsentDecimalIsNotAPresentZero) {
    const auto record = ParseProto<CfgBuffParamNormal>(Bytes{0x0A, 0});
    EXPECT_EQ(Value(record.basevalue()), 0.0f);
    // Both fields read as numerator 0, since protobuf hands out a default instance for an absent
    // one. Value refuses that instance, while ToFix64 takes it as zero.
    EXPECT_THROW(Value(record.valuelvup()), NullError);
    EXPECT_EQ(ToFix64(record.valuelvup()), Fix64::Zero);
}

CfgItemWrapper Wrap(const std::string& className, const std::string& data) {
    CfgItemWrapper wrapper;
    wrapper.set_classname(className);
    wrapper.set_data(data);
    return wrapper;
}

TEST_F(RowHelpersTest, OnlyTheFourKnownClassesAreUnwrapped) {
    const std::string damaged = "\x0A\x05";
    for (const std::string name :
         {"CfgBuffParamBleeding", "CfgBuffParamCleave", "CfgBuffParamNormalEx", "CfgBuffParamNormal"}) {
        const auto record = GetObject(Wrap(name, ""));
        ASSERT_TRUE(record) << name;
        EXPECT_EQ(record->GetDescriptor()->name(), name);
        EXPECT_THROW(GetObject(Wrap(name, damaged)), InvalidProtoError);
    }
    // These bytes made every known class throw, so a null here shows that the name is matched,
    // exactly and with case, before the data is parsed.
    for (const char* name : {"CfgBuffParamThreaten", "CfgBuffParamNormalThird", "cfgbuffparambleeding", ""})
        EXPECT_FALSE(GetObject(Wrap(name, damaged))) << name;

    const CfgItemWrapper cleave = Wrap("CfgBuffParamCleave", "\x0A\x03\x08\xF6\x13");
    const auto record = GetCfgBuffParamCleave(cleave);
    EXPECT_EQ(Value(record->dmgpercent()), 25.5f);
    // Each call parses a new record; the first is still held, so equal pointers would mean a
    // shared one.
    EXPECT_NE(GetCfgBuffParamCleave(cleave), record);
    EXPECT_FALSE(GetCfgBuffParamBleeding(cleave));
}

TEST_F(RowHelpersTest, RowsNameTheirTextsById) {
    Testing::LoadConfig(R"(
        CfgGoodsList {Name: 1 Info: 2 Describe: 3}
        CfgSkillList {Name: 1 Note: 2 Describe: 3}
        CfgUnitList {Name: 1 Synopsis: 2 Background: 3}
        CfgMapLandList {NameKey: 1 DescKey: 2}
        CfgMapBuildingList {NameKey: 1 CityDecKey: 2}
        CfgMapCountryList {NameKey: 1 Desc: 2}
        CfgMapAreaList {NameKey: 0}
        CfgMapAttrList {NameKey: 4})");
    // The text 'x' has no Id and so sits under key 0, where a plain lookup of key 0 would find it.
    Testing::LoadLanguage(
        "CfgSysTextList: [{Text: 'x'}, {Id: 1 Text: 'a'}, {Id: 2 Text: 'b'}, {Id: 3 Text: 'c'}]");

    const CfgGoods& goods = *GoodsDic()[0];
    const CfgSkill& skill = *SkillDic()[0];
    const CfgUnit& unit = *UnitDic()[0];
    EXPECT_EQ(Name_2Language(goods) + Info_2Language(goods) + Describe_2Language(goods), "abc");
    EXPECT_EQ(Name_2Language(skill) + Note_2Language(skill) + Describe_2Language(skill), "abc");
    EXPECT_EQ(Name_2Language(unit) + Synopsis_2Language(unit) + Background_2Language(unit), "abc");
    EXPECT_EQ(NameKey_2Language(*MapLandDic()[0]) + DescKey_2Language(*MapLandDic()[0]), "ab");
    EXPECT_EQ(NameKey_2Language(*MapBuildingDic()[0]) + CityDecKey_2Language(*MapBuildingDic()[0]), "ab");
    EXPECT_EQ(NameKey_2Language(*MapCountryDic()[0]) + Desc_2Language(*MapCountryDic()[0]), "ab");

    // Key 0 means no text: the result is empty, without 'x' and without an error. Key 4 is also
    // empty, but its missing row is logged.
    EXPECT_EQ(NameKey_2Language(*MapAreaDic()[0]), "");
    EXPECT_EQ(NameKey_2Language(*MapAttrDic()[0]), "");
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("Text id{4｝ not found!")));
}

TEST_F(RowHelpersTest, AConstantThatCannotBeReadIsZero) {
    Testing::LoadConfig(R"(CfgConstantList: [
        {Id: 1 Type: 1 Number: '-250'}, {Id: 2 Type: 2 Number: '7'}, {Id: 3 Type: 1},
        {Id: 4 Type: 1 Number: '1.5'}, {Id: 5 Type: 1 Number: '2147483648'}])");

    EXPECT_EQ(GInterface::GetConstant(1), -250);
    EXPECT_EQ(GInterface::GetConstantString(2, 2), "7");
    EXPECT_EQ(GInterface::GetConstantString(2, 1), std::nullopt);
    // Constant 2 holds a readable 7, but under Type 2. Constant 3 has no Number, 4 is not whole, 5
    // is one above the int32 maximum and 6 has no row.
    for (const int32_t id : {2, 3, 4, 5, 6})
        EXPECT_EQ(GInterface::GetConstant(id), 0) << id;
    // Only a Number that is present but unreadable is logged; 2, 3 and 6 give zero silently.
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("Constant 4"), HasSubstr("Constant 5")));
}

}  // namespace
}  // namespace Zorlo::Config
