#include <google/protobuf/stubs/logging.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#include "config/CfgBattleSysParamsExtend.h"
#include "config/CfgSysParamsExtend.h"
#include "config/PBData.h"
#include "config/proto/Database.pb.h"
#include "config/proto/Language.pb.h"
#include "engine/base/Errors.h"
#include "framework/core/proto/ParseProto.h"
#include "support/Fixtures.h"
#include "support/Tables.h"

namespace Zorlo::Config {
namespace {

using namespace PBData;
using Testing::ConfigFile;
using testing::ElementsAre;
using Testing::LoadConfig;
using Testing::LoadLanguage;

using PBDataTest = Testing::FrameworkTest;

static_assert(GenKey(1, 0) == 2147483648 && GenKey(-1, 0) == -2147483648);
static_assert(GenKey(1, -1) == 2147483647, "The second part is added, not merged in.");
static_assert(GenKey(2147483647, 2147483647) == 4611686018427387903);

TEST_F(PBDataTest, ReadsAFileWrittenByHand) {
    SetCfgData(Bytes{
        0x5A, 2,    0x08, 7,                    // 11, the decks: Id 7
        0x62, 4,    0x08, 7,    0x10, 2,        // 12, the cards: CardId 7, Level 2
        0x7A, 4,    0x08, 3,    0x68, 4,        // 15, the battle skills: SkillID 3, SkillLevel 4
        0x92, 0x02, 2,    0x08, 9,              // 34, the relations: one that has no name
        0xFA, 0x02, 2,    0x08, 1,              // 47, which is no table
        0xE2, 0x02, 4,    0x08, 5,    0x10, 8,  // 44, the attach points: UnitId 5, AttachHat
        0x5A, 0,                                // another deck, all defaults
    });

    EXPECT_THAT(BattleCardDeckDic().Keys(), ElementsAre(7, 0));
    EXPECT_THAT(BattleCardDic().Keys(), ElementsAre(GenKey(7, 2)));
    EXPECT_THAT(BattleSkillDic().Keys(), ElementsAre(GenKey(3, 4)));
    EXPECT_THAT(MapRelationDic().Keys(), ElementsAre(9));
    EXPECT_THAT(UnitAttachesDic().Keys(), ElementsAre(GenKey(5, AttachHat)));
}

// The rows are filed under the keys that the walk before the parse read, so it has to read a key field
// exactly as the parser does, however the field is written.
TEST_F(PBDataTest, RowsAreFiledUnderTheirOwnKeysHoweverTheKeysAreWritten) {
    const struct {
        Bytes row;
        int32_t id;
    } units[] = {
        {{0x08, 5, 0x08, 7}, 7},  // Given twice: the last counts.
        {{0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, -1},
        {{0x88, 0x80, 0x80, 0x80, 0x00, 3}, 3},       // A tag of five bytes.
        {{0x08, 0x80, 0x80, 0x80, 0x80, 0x10}, 0},    // 2^32, of which the low 32 bits count.
        {{0x08, 0x82, 0x80, 0x00}, 2},                // Three bytes where one would do.
        {{0x08, 4, 0x0A, 1, 9}, 4},                   // Id as bytes, which the parser does not take for it.
        {{0x08, 0xB9, 0x60, 0x10, 1}, 12345},         // 0x39 + (0x60 << 7), then Name.
        {{0x08, 0x81, 0x80, 0x80, 0x01}, 2'097'153},  // 2^21 + 1.
        {{0x08, 0x80, 0x80, 0x80, 0x80, 0x01}, 1 << 28},  // Five bytes.
    };
    Bytes file;
    std::vector<int32_t> ids;
    for (const auto& [row, id] : units) {
        file.insert(file.end(), {0xDA, 0x02, static_cast<uint8_t>(row.size())});  // 43, the units
        file.insert(file.end(), row.begin(), row.end());
        ids.push_back(id);
    }
    // 12, the cards: CardId 7 with Level 3, then Level 2^32 - 1, which is -1, before CardId 7.
    file.insert(file.end(), {0x62, 4, 0x08, 7, 0x10, 3});
    file.insert(file.end(), {0x62, 8, 0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x08, 7});
    SetCfgData(file);

    EXPECT_EQ(UnitDic().Keys(), ids);
    for (const auto& [key, row] : UnitDic())
        EXPECT_EQ(row->id(), key);
    EXPECT_THAT(BattleCardDic().Keys(), ElementsAre(GenKey(7, 3), GenKey(7, -1)));
    EXPECT_EQ(BattleCardDic()[GenKey(7, -1)]->level(), -1);

    // A key whose varint runs past the end of its row is damage, as the parser finds.
    ClearDic();
    EXPECT_THROW(SetCfgData(Bytes{0xDA, 0x02, 2, 0x08, 0x85, 0x5A, 0}), InvalidProtoError);
    EXPECT_FALSE(Database());
}

TEST_F(PBDataTest, FieldsThatTheSchemaDoesNotDeclareAreDroppedWhereverTheyLie) {
    const auto joined = [](std::initializer_list<Bytes> parts) {
        Bytes all;
        for (const Bytes& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const Bytes unit1 = {0xDA, 0x02, 2, 0x08, 1};  // 43, the units: Id 1
    const struct {
        Bytes file;
        std::string kept;
    } cases[] = {
        // 50 at the root, before the rows and after them.
        {joined({{0x90, 0x03, 1}, unit1, {0x90, 0x03, 2}}), "CfgUnitList {Id: 1}"},
        // 200 in a row, after its key.
        {{0xDA, 0x02, 5, 0x08, 1, 0xC0, 0x0C, 5}, "CfgUnitList {Id: 1}"},
        // 9 in a row's record: Id 2, HLeadership {Numerator 3, 9: 7}.
        {joined({unit1, {0xDA, 0x02, 9, 0x08, 2, 0xCA, 0x02, 4, 0x08, 3, 0x48, 7}}),
         "CfgUnitList: [{Id: 1}, {Id: 2 HLeadership {Numerator: 3}}]"},
        // Id given again as four fixed bytes, which the parser does not take for it.
        {{0xDA, 0x02, 7, 0x08, 3, 0x0D, 9, 0, 0, 0}, "CfgUnitList {Id: 3}"},
        // A table's list as a number.
        {joined({unit1, {0xD8, 0x02, 4}}), "CfgUnitList {Id: 1}"},
        // Model, a text, as a number; 7 in an attach point, whose fields end at 6.
        {joined({{0xDA, 0x02, 4, 0x08, 1, 0x20, 5}, {0xE2, 0x02, 4, 0x08, 5, 0x38, 1}}),
         "CfgUnitList {Id: 1} CfgUnitAttachesList {UnitId: 5}"},
    };
    for (const auto& [file, kept] : cases) {
        ClearDic();
        SetCfgData(file);
        EXPECT_EQ(SerializeProto(*Database()), ConfigFile(kept)) << kept;
        EXPECT_TRUE(UnitDic().ContainsKey(kept == "CfgUnitList {Id: 3}" ? 3 : 1));
    }
}

TEST_F(PBDataTest, TablesKeepFileOrderAndNeverInventRows) {
    LoadConfig("CfgSoundList: [{Id: 30}, {Id: -1 Volume: 80}, {Id: 20}] CfgColorList {Id: 30}");

    EXPECT_EQ(SoundDic()[-1]->volume(), 80);
    EXPECT_EQ(SoundDic().TryGetValue(20).get(), &Database()->cfgsoundlist(2));
    EXPECT_FALSE(SoundDic().TryGetValue(5));
    EXPECT_THROW(SoundDic()[5], std::out_of_range);
    EXPECT_THAT(SoundDic().Keys(), ElementsAre(30, -1, 20));
}

TEST_F(PBDataTest, TheHalvesLoadAndClearApart) {
    EXPECT_FALSE(Database() || LngDatabase());
    SetCfgData({});
    EXPECT_TRUE(Database());

    LoadConfig("CfgUnitList {Id: 1}");
    LoadLanguage("CfgUITextList {Id: 1 Text: 'one^two'}");
    ClearLanguageDic();
    EXPECT_TRUE(!LngDatabase() && UITextDic().IsEmpty());
    EXPECT_TRUE(Database() && UnitDic().ContainsKey(1));

    LoadLanguage("CfgUITextList {Id: 1 Text: '一^二'}");
    ClearDic();
    EXPECT_TRUE(!Database() && UnitDic().IsEmpty());
    EXPECT_EQ(UITextDic()[1]->text(), "一^二");
}

TEST_F(PBDataTest, AFileLivesExactlyAsLongAsOneOfItsRowsIsHeld) {
    LoadConfig("CfgUnitList {Id: 1 ModelName: 'a name too long to be stored inline'}");
    RowPtr<CfgUnit> held = UnitDic()[1];
    const std::weak_ptr<const ConfigDatabase> file = Database();

    LoadConfig("CfgUnitList {Id: 1 ModelName: 'new'}");
    EXPECT_EQ(UnitDic()[1]->modelname(), "new");
    EXPECT_EQ(held->modelname(), "a name too long to be stored inline");

    held.reset();
    EXPECT_TRUE(file.expired());
}

TEST_F(PBDataTest, AFileCutInsideARowChangesNothing) {
    LoadConfig("CfgUnitList {Id: 1}");
    const auto before = Database();
    Bytes file = ConfigFile("CfgColorList {Id: 2} CfgUnitList {Id: 2 ModelName: 'knight'}");
    file.pop_back();

    EXPECT_THROW(SetCfgData(file), InvalidProtoError);
    EXPECT_EQ(Database(), before);
    EXPECT_THAT(UnitDic().Keys(), ElementsAre(1));
    EXPECT_TRUE(ColorDic().IsEmpty());
}

TEST_F(PBDataTest, AFileThatRepeatsAKeyIsRefusedBeforeAnythingChanges) {
    LoadConfig("CfgColorList {Id: 9}");
    const auto before = Database();
    const struct {
        std::string rows;
        std::string told;
    } cases[] = {
        {R"(CfgArmyList {ArmyId: 1}
            CfgArmyDistributionList: [{ArmyId: 1 Level: 2}, {ArmyId: 2 Level: 1}, {ArmyId: 1 Level: 2}, {ArmyId: 3}]
            CfgUnitList: [{Id: 1}, {Id: 1}])",
         "Row 3 of CfgArmyDistributionList repeats the key 2147483650."},
        // The rows of one table may lie apart in the file, and only the later table's repeat comes first.
        {"CfgUnitList: [{}, {}] CfgArmyList {ArmyId: 1} CfgColorList {Id: 2} CfgArmyList {ArmyId: 1}",
         "Row 2 of CfgArmyList repeats the key 1."},
        {"CfgMapRelationList: [{Id: 9}, {Id: 8}, {Id: 9}]", "Row 3 of CfgMapRelationList repeats the key 9."},
    };
    for (const auto& [rows, told] : cases) {
        EXPECT_THAT([&] { SetCfgData(ConfigFile(rows)); },
                    testing::ThrowsMessage<std::invalid_argument>(testing::StrEq(told)));
        EXPECT_EQ(Database(), before);
        EXPECT_THAT(ColorDic().Keys(), ElementsAre(9));
        EXPECT_TRUE(ArmyDic().IsEmpty() && ArmyDistributionDic().IsEmpty() && UnitDic().IsEmpty());
    }
    // The parser skips a group of a number that it does not know, groups inside it included, and so does
    // the search for repeats.
    const Bytes group = {0x93, 0x03, 0x08, 0x01, 0x0B,
                         0x10, 0x02, 0x0C, 0x94, 0x03};  // 50 { 1: 1, 1 { 2: 2 } }
    Bytes grouped = ConfigFile("CfgUnitList {Id: 1}");
    grouped.insert(grouped.begin(), group.begin(), group.end());
    const Bytes row = ConfigFile("CfgUnitList {Id: 1}");
    grouped.insert(grouped.end(), row.begin(), row.end());
    EXPECT_THAT([&] { SetCfgData(grouped); }, testing::ThrowsMessage<std::invalid_argument>(
                                                  testing::StrEq("Row 2 of CfgUnitList repeats the key 1.")));
    EXPECT_EQ(Database(), before);
    EXPECT_TRUE(UnitDic().IsEmpty());
    LoadLanguage("CfgUITextList {Id: 3}");
    EXPECT_THROW(SetLngData(Testing::LanguageFile("CfgNoticeList: [{Id: 3}, {Id: 3}]")),
                 std::invalid_argument);
    EXPECT_TRUE(NoticeDic().IsEmpty() && UITextDic().ContainsKey(3));

    // Loading does not clear first, so a second file meets the rows of the first, and stops at that row.
    EXPECT_THROW(SetCfgData(ConfigFile("CfgArmyList {ArmyId: 3} CfgColorList: [{Id: 8}, {Id: 9}]")),
                 std::invalid_argument);
    EXPECT_NE(Database(), before);
    EXPECT_THAT(ArmyDic().Keys(), ElementsAre(3));
    EXPECT_THAT(ColorDic().Keys(), ElementsAre(9, 8));
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
/// The process's address space in bytes.
size_t AddressSpace() {
    size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

/// Exits with 0 when the file is refused for its repeated key, with no more than `room` bytes to spare.
[[noreturn]] void RefuseWithin(size_t room, const Bytes& file) {
    const rlimit limit{AddressSpace() + room, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
    try {
        SetCfgData(file);
    } catch (const std::invalid_argument& error) {
        std::exit(std::string_view(error.what()) == "Row 2 of CfgUnitList repeats the key 0." ? 0 : 1);
    } catch (...) {
    }
    std::exit(2);
}

TEST_F(PBDataTest, AFileOfEmptyRowsIsRefusedInLittleMoreMemoryThanItsOwn) {
    // Two million rows of the unit table in 6 MB, each of which would take more than 600 bytes once built.
    Bytes file;
    for (int row = 0; row < 2'000'000; ++row)
        file.insert(file.end(), {0xDA, 0x02, 0x00});
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RefuseWithin(size_t{128} << 20, file), testing::ExitedWithCode(0), "");
}

// The parser takes a tag of five bytes whose bits past 32 it drops, so the search for repeats reads it so.
TEST_F(PBDataTest, EmptyRowsInFiveByteTagsAreRefusedAsSoon) {
    Bytes file;
    for (int row = 0; row < 2'000'000; ++row)
        file.insert(file.end(), {0xDA, 0x82, 0x80, 0x80, 0x10, 0x00});
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RefuseWithin(size_t{128} << 20, file), testing::ExitedWithCode(0), "");
}
#endif

TEST_F(PBDataTest, ATextThatIsNotUtf8IsMendedAndTheRestOfTheFileLoads) {
    LanguageDatabase language;
    for (const std::string_view text : {"one", "t\xC3w\xFF\xFEo", "三"}) {
        CfgUIText& row = *language.add_cfguitextlist();
        row.set_id(language.cfguitextlist_size());
        row.set_text(std::string(text));
    }
    language.add_cfgnoticelist()->set_text("\xE4\xB8");
    ConfigDatabase config;
    config.add_cfgunitlist()->set_id(1);
    CfgUnit& unit = *config.add_cfgunitlist();
    unit.set_id(2);
    unit.set_modelname("kn\x80ight");
    unit.add_hskill(4);
    const google::protobuf::LogSilencer silence;

    SetLngData(SerializeProto(language), "cn_database.bytes");
    EXPECT_EQ(UITextDic()[1]->text(), "one");
    EXPECT_EQ(UITextDic()[2]->text(), "t\uFFFDw\uFFFD\uFFFDo");
    EXPECT_EQ(UITextDic()[3]->text(), "三");
    EXPECT_EQ(NoticeDic()[0]->text(), "\uFFFD");
    SetCfgData(SerializeProto(config));
    EXPECT_EQ(UnitDic()[2]->modelname(), "kn\uFFFDight");
    EXPECT_THAT(UnitDic()[2]->hskill(), ElementsAre(4));
    EXPECT_THAT(
        m_log.TakeErrors(),
        ElementsAre(testing::HasSubstr("cn_database.bytes: 2 texts were not valid UTF-8, mended with U+FFFD; "
                                       "the first is CfgNoticeList[0].Text."),
                    testing::HasSubstr("zorlo_pbdata.bytes: 1 text was not valid UTF-8, mended with U+FFFD; "
                                       "the first is CfgUnitList[1].ModelName.")));
}

TEST_F(PBDataTest, NamedParametersReadTheirOwnTableEachTime) {
    LoadConfig(R"(
        CfgSysParamsList: [{Id: 16 ValueInt: 1}, {Id: 28 ValueInt: 2}, {Id: 179}]
        CfgBattleSysParamsList: [{Id: 16 ValueInt: 3}, {Id: 28 ValueInt: 4}, {Id: 77}])");
    EXPECT_EQ(CfgSysParamsExtend::MaxAngerValue().valueint(), 2);
    EXPECT_EQ(CfgBattleSysParamsExtend::MaxAngerValue().valueint(), 3);
    EXPECT_EQ(&CfgSysParamsExtend::FidleOfViewWorld2d(), SysParamsDic()[179].get());
    EXPECT_EQ(&CfgBattleSysParamsExtend::BuffFailedIconId(), BattleSysParamsDic()[77].get());
    EXPECT_THROW(CfgSysParamsExtend::LimitDownloadSpeed(), std::out_of_range);

    ClearDic();
    EXPECT_THROW(CfgBattleSysParamsExtend::MaxAngerValue(), std::out_of_range);
}

TEST_F(PBDataTest, SortingTheAssetFilesLeavesTheirDictionaryTrue) {
    EXPECT_THROW(SortAssetFilesByPriority(), NullError);
    LoadConfig("CfgAssetFileList: [{Id: 1 DownloadPriority: 5}, {Id: 2 DownloadPriority: 3}, {Id: 3}]");

    std::vector<int32_t> order;
    for (const CfgAssetFile& file : SortAssetFilesByPriority())
        order.push_back(file.id());

    EXPECT_THAT(order, ElementsAre(3, 2, 1));
    EXPECT_EQ(Database()->cfgassetfilelist(0).id(), 3);
    EXPECT_THAT(AssetFileDic().Keys(), ElementsAre(1, 2, 3));
    EXPECT_EQ(AssetFileDic()[1]->downloadpriority(), 5);
}

std::vector<int32_t> PositionIds(const CfgArmy& army) {
    std::vector<int32_t> ids;
    for (const CfgArmySoldierPos& position : ArmySoldierPos(army))
        ids.push_back(position.indexid());
    return ids;
}

TEST_F(PBDataTest, SoldierPositionsAreCollectedOnce) {
    LoadConfig(R"(
        CfgArmyList {ArmyId: 1}
        CfgArmyList {ArmyId: 2 SYSOnlyArmySoldierPos {IndexId: 50}}
        CfgArmyList {ArmyId: 3 SYSOnlyArmySoldierPos {IndexId: 60} SYSOnlyFoundArmySoldierPos: 1}
        CfgArmyList {ArmyId: 4}
        CfgArmySoldierPosList: [{ArmyId: 1 IndexId: 9}, {ArmyId: 2 IndexId: 1}, {ArmyId: 1 IndexId: 2},
                                {ArmyId: 3 IndexId: 1}])");

    EXPECT_THAT(PositionIds(*ArmyDic()[1]), ElementsAre(9, 2));
    EXPECT_THAT(PositionIds(*ArmyDic()[1]), ElementsAre(9, 2));
    EXPECT_EQ(&ArmySoldierPos(*ArmyDic()[1])[0], ArmySoldierPosDic()[GenKey(1, 9)].get());
    EXPECT_THAT(PositionIds(*ArmyDic()[2]), ElementsAre(50, 1));
    EXPECT_THAT(PositionIds(*ArmyDic()[3]), ElementsAre(60));
    EXPECT_THAT(PositionIds(*ArmyDic()[4]), ElementsAre());
    EXPECT_EQ(ArmyDic()[4]->sysonlyfoundarmysoldierpos(), 1);
}

TEST_F(PBDataTest, AnArmyKeptFromAnEarlierFileOutlivesTheFileThatFilledIt) {
    LoadConfig("CfgArmyList {ArmyId: 1}");
    const RowPtr<CfgArmy> army = ArmyDic()[1];
    ClearDic();
    EXPECT_THROW(ArmySoldierPos(*army), NullError);

    LoadConfig("CfgArmySoldierPosList {ArmyId: 1 IndexId: 4}");
    ArmySoldierPos(*army);
    ClearDic();
    EXPECT_THAT(PositionIds(*army), ElementsAre(4));
}

}  // namespace
}  // namespace Zorlo::Config
