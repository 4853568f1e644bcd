/*
 * Runs the zorlo-pack program on small source trees and judges it by its exit code, its error text
 * and the files it leaves. Pack lays a test's changes over kSources and packs the result into a
 * folder that lasts through the test, so a second run meets the output of the first. Snapshot
 * records that folder, which lets a test show that a refused run changed nothing or that two runs
 * agree. Other tests read the output back with the client's own classes, so that the writer and
 * the readers are held to the same formats.
 */
#include <nlohmann/json.hpp>

#include <filesystem>

#include "assets/proto/PackageVersion.pb.h"
#include "battle/flow/layout/MapLayout.h"
#include "config/PBData.h"
#include "config/proto/Language.pb.h"
#include "config/proto/Release.pb.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/resources/ResourceBundle.h"
#include "engine/ui/FontAsset.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/utils/Digests.h"
#include "framework/core/utils/Zlib.h"
#include "support/Fixtures.h"
#include "support/RunProgram.h"

namespace Zorlo {
namespace {

using namespace Testing;
using namespace testing;
namespace fs = std::filesystem;

using FileTexts = std::map<std::string, std::string>;

// The extra bundles go in front of the standing ones, so moreBundles has to end with a comma
// unless it is empty. The text begins with its opening brace, and callers rely on that: they cut
// it off with substr(1) and put a brace and further top-level keys in its place.
std::string ContentJson(const std::string& moreBundles = "",
                        const std::string& version = "1.00002.3.0.0.today") {
    return R"({"version": ")" + version + R"(", "resourceUrl": "http://example.test", "bundles": {)" +
           moreBundles +
           R"("icons.asset": ["ui/icons.svg"], "units.asset": ["units/"], "cloth.asset": ["cloth.mat"]}})";
}

/// units.asset uses cloth.asset, which uses icons.asset.
const FileTexts kSources = {
    {"content.json", ContentJson()},
    {"tables/config/b.textproto", R"(CfgConstantList { Id: 1 Number: "b" })"},
    {"tables/config/a.textproto", R"(CfgConstantList { Id: 2 Number: "a" })"},
    {"tables/languages/cn_database.textproto", R"(CfgUITextList { Id: 7 Text: "剑" })"},
    {"scripts/idle.json", R"({"init": {"1": {"type": "function", "func_name": "wait", "func_args": [0]}}})"},
    {"stages/moor.json", R"({"cells": [[4, 2, 8], [16, 1, 255]], "gridOrigin": [-1, 2, 3],
        "scopes": [{"type": "Trigger", "side": "BSide", "rect": [5, 6, 7, 8]}],
        "triggers": [{"type": "FIGHT_BEGIN", "actions": [{"type": "SHOW_WAVE", "value": 2}]}]})"},
    {"art/ui/icons.svg", R"(<svg width="4" height="2"><rect width="2" height="2" fill="#ff8000"/></svg>)"},
    {"art/ui/icons.svg.import", R"({"sprites": [{"name": "sword", "rect": [0, 0, 2, 2]}]})"},
    {"art/ui/.icons.svg.swp", "an editor's leftovers"},
    {"art/cloth.mat", R"({"textures": {"_MainTex": "ui/icons.png"}})"},
    {"art/units/Flag.template", R"({"components": [{"type": "MeshRenderer", "materials": ["cloth.mat"]}]})"},
};

class PackerTest : public EngineTest {
protected:
    /// Packs kSources with some files added or replaced, into "out".
    ProgramResult Pack(FileTexts changes = {}, const std::vector<std::string>& environment = {},
                       const std::vector<std::string>& options = {}) {
        // Each call writes a tree of its own, so a file added for one run is not in the next
        // unless it is passed again.
        const TempFolder sources;
        // Inserting into a map keeps the keys that are already there, so a caller's content.json
        // wins over the one in kSources. Inserting the changes into a copy of kSources would
        // silently drop the replacements.
        changes.insert(kSources.begin(), kSources.end());
        for (const auto& [name, content] : changes)
            sources.Write(name, content);
        std::vector<std::string> arguments{sources.Path(), m_packaged / "out/"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return RunProgram("zorlo-pack", arguments, environment);
    }

    /// Of "out" and all that lies beside it.
    FileTexts Snapshot() const {
        // Keys are paths relative to the folder, and a directory counts as an entry with empty
        // text, so even an empty folder left behind makes two snapshots differ. File times are not
        // recorded.
        FileTexts files;
        for (const auto& entry : fs::recursive_directory_iterator(m_packaged.Path())) {
            const std::string name = entry.path().lexically_relative(m_packaged.Path());
            files[name] = entry.is_directory() ? "" : m_packaged.Read(name);
        }
        return files;
    }

    // Serves the rows of both manifest tables, which share these accessors but call their name
    // field differently, hence the separate name. Size and digest are taken from the packed file
    // itself, so a row written before the file's last change would fail.
    template <class Row>
    void ExpectDescribes(const Row& row, const std::string& name) const {
        EXPECT_EQ(row.length(), std::ssize(m_packaged.Read("out/" + name))) << name;
        EXPECT_EQ(row.md5(), XUtils::md5file(m_packaged / ("out/" + name))) << name;
        // The server folder's test reads instream as the mark of a file that ships with the
        // package. In a plain run that holds for each file.
        EXPECT_TRUE(row.instream() && !row.indata()) << name;
    }
};

TEST_F(PackerTest, TheManifestDescribesEveryFileAndEachBundlesNeeds) {
    ASSERT_EQ(Pack().exitCode, 0);
    const auto manifest =
        ParseProto<Config::CfgPackageVersion>(AsBytes(m_packaged.Read("out/local_versions.bytes")));
    EXPECT_EQ(manifest.ver(), "1.00002.3.0.0.today");
    EXPECT_EQ(manifest.resurl(), "http://example.test");

    // Each row becomes one line of text, so that a single comparison covers the order, the assets
    // and the dependencies.
    Trace rows;
    for (const auto& row : manifest.datafiletable()) {
        ExpectDescribes(row, row.dataname());
        rows.push_back(row.dataname());
    }
    for (const auto& row : manifest.bundletable()) {
        ExpectDescribes(row, row.bundlename());
        EXPECT_EQ(row.hashcode(), row.md5());
        rows.push_back(row.bundlename());
        for (const std::string& asset : row.assets())
            rows.back() += " holds " + asset;
        for (const std::string& dependency : row.depends())
            rows.back() += " needs " + dependency;
    }
    // Bundles come out sorted by name, although content.json lists icons, units, cloth. Assets
    // bear the names that the client loads: icons.svg is listed as ui/icons.png and Flag.template
    // as units/Flag.prefab. Dependencies are followed through: Flag names just cloth.mat, but that
    // material takes its texture from icons.asset, so units.asset needs both. The editor's .swp
    // file appears nowhere.
    EXPECT_THAT(rows,
                ElementsAre("zorlo_pbdata.bytes", "cn_database.bytes", "jsonbin.bytes", "moor.bytes",
                            "cloth.asset holds cloth.mat needs icons.asset", "icons.asset holds ui/icons.png",
                            "units.asset holds units/Flag.prefab needs cloth.asset needs icons.asset"));
}

TEST_F(PackerTest, TheClientReadsWhatWasWritten) {
    ASSERT_EQ(Pack().exitCode, 0);
    Config::PBData::SetCfgData(AsBytes(m_packaged.Read("out/zorlo_pbdata.bytes")));
    Config::PBData::SetLngData(AsBytes(m_packaged.Read("out/cn_database.bytes")));
    // File a.textproto holds row 2 with "a", and b.textproto holds row 1 with "b". The result "ab"
    // therefore shows that rows keep the order of their file names; sorted by Id they would give
    // "ba".
    std::string order;
    for (const auto& [id, row] : Config::PBData::ConstantDic())
        order += row->number();
    EXPECT_EQ(order, "ab");
    EXPECT_EQ(Config::PBData::UITextDic()[7]->text(), "剑");

    ByteArrayReadOnly layoutFile(m_packaged.Read("out/moor.bytes"));
    const MapLayout layout = MapLayout::Read(layoutFile);
    // The JSON holds no name, so this one comes from the file name, moor.json.
    EXPECT_EQ(layout.m_sceneName, "moor");
    // Cell (1, 0) is the first entry of the second list, 16. With the two indexes swapped it would
    // be 2.
    EXPECT_EQ(layout.m_gridData->At(1, 0).state, 16);
    EXPECT_EQ(layout.m_gridOrigin, XVector3(-1, 2, 3));
    EXPECT_EQ(layout.m_lisScope.at(0).m_type, MapScopeData::TYPE_TRIGGER);
    EXPECT_THAT(layout.m_lisScope.at(0).m_rect, ElementsAre(5, 6, 7, 8));
    // The action in the source gives a type and a value but no text, which is read back as an
    // empty string.
    EXPECT_THAT(layout.m_lisTrigger.at(0)->m_lisAction,
                ElementsAre(FieldsAre(LActionType::SHOW_WAVE, 2, "")));

    const auto sword =
        Engine::ResourceBundle::Open(m_packaged / "out/icons.asset")->Load<Engine::Sprite>("icons.png");
    EXPECT_EQ(sword->Name(), "sword");
    // The sprite covers 2 by 2 pixels, but its texture is the whole 4 by 2 sheet at four bytes a
    // pixel, 32 bytes in all. The first pixel lies in the filled half, so #ff8000 comes back as ff
    // 80 00 with full alpha. The last byte is the alpha of a pixel in the half that the drawing
    // leaves empty.
    const Bytes& pixels = sword->texture->pixels;
    ASSERT_THAT(pixels, SizeIs(4 * 2 * 4));
    EXPECT_THAT(std::span(pixels).first(4), ElementsAre(0xff, 0x80, 0, 0xff));
    EXPECT_EQ(pixels.back(), 0) << "the right half is clear";
}

TEST_F(PackerTest, AFileFromTheSystemIsPackedUnderItsPathInArt) {
    // Installed with the build's packages.
    const std::string installed = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    // The systemFiles key joins the same JSON object through the cut brace. The sources have no
    // art/fonts folder, so the "fonts/" entry of the bundle can be met only by the file that
    // systemFiles maps there.
    const std::string content = R"({"systemFiles": {"fonts/Serif.ttf": ")" + installed + R"("}, )" +
                                ContentJson(R"("fonts.asset": ["fonts/"],)").substr(1);
    ASSERT_EQ(Pack({{"content.json", content}}).exitCode, 0);

    const auto font = Engine::ResourceBundle::Open(m_packaged / "out/fonts.asset")
                          ->Load<Engine::FontAsset>("fonts/Serif.ttf");
    ASSERT_TRUE(font);
    EXPECT_GT(font->font->GetGlyph(U'剑', 20).advance, 0) << "the packed copy draws the ideographs";
}

TEST_F(PackerTest, TheSameSourcesGiveTheSameBytesAndNothingStaleStays) {
    // The two runs that are compared use different zones, UTC and one nine hours ahead of it
    // (POSIX writes that offset as -9), so a local time written into any output file would show up
    // as a difference.
    ASSERT_EQ(Pack({}, {"TZ=UTC0"}).exitCode, 0);
    const FileTexts first = Snapshot();
    // This run in between adds a language, and even an empty table file yields an output file. The
    // next run no longer has that source, so its equality with the first snapshot also proves that
    // en_database.bytes was removed.
    ASSERT_EQ(Pack({{"tables/languages/en_database.textproto", ""}}).exitCode, 0);
    EXPECT_THAT(Snapshot(), Contains(Key("out/en_database.bytes")));
    ASSERT_EQ(Pack({}, {"TZ=XYZ-9"}).exitCode, 0);
    EXPECT_EQ(Snapshot(), first);
}

TEST_F(PackerTest, ABadSourceIsNamedInOneLineAndTheOldOutputStaysWhole) {
    // Each case adds or replaces a single file, and its fault is a part of the expected message.
    // Some depend on the rest of kSources: Id 2 in c.textproto is refused because a.textproto
    // already has it, and it is called row 3 because the files are read as a, b, c. The row in
    // "CfgConstantList[2].Number" counts from 0 instead. The text "\377" reaches the packer as an
    // escape, which protobuf's text format turns into the byte 0xff. The sprite "axe" starts at x
    // = 3 and is 2 wide, so it ends at 5 in a sheet 4 wide.
    const struct {
        std::string file;
        std::string content;
        std::string fault;
    } cases[] = {
        {"content.json", "{", "content.json: parse error at line 1"},
        {"content.json", ContentJson("", "1.2.3"), "content.json: version: expected"},
        {"content.json", ContentJson(R"("../x.asset": ["cloth.mat"],)"),
         R"(content.json: "../x.asset" is no file)"},
        {"content.json", ContentJson(R"("x.asset": ["lost/"],)"), "content.json: there is no art/lost/"},
        {"content.json", ContentJson(R"("x.asset": ["cloth.mat"],)"), "cloth.mat: it is in both"},
        {"content.json", R"({"secondPackage": ["lost.asset"], )" + ContentJson().substr(1),
         R"(content.json: secondPackage: the package has no file "lost.asset")"},
        {"content.json", R"({"secondPackage": ["icons.asset"], )" + ContentJson().substr(1),
         R"(content.json: secondPackage: "cloth.asset" ships, but needs "icons.asset")"},
        {"tables/config/c.textproto", "\nCfgConstantList { Idd: 3 }", "c.textproto: line 2"},
        {"tables/config/c.textproto", "CfgConstantList { Id: 2 }",
         "c.textproto: Row 3 of CfgConstantList repeats"},
        {"tables/config/c.textproto", R"(CfgConstantList { Id: 3 Number: "\377" })",
         "c.textproto: a text is not valid UTF-8: CfgConstantList[2].Number"},
        {"tables/languages/x.textproto", "CfgUITextList {} CfgUITextList {}", "x.textproto: Row 2"},
        {"tables/languages/zorlo_pbdata.textproto", "", "zorlo_pbdata.textproto: the package already has"},
        {"scripts/ai.json", R"({"main": {"7": {"type": "function", "func_name": "Wait", "func_args": []}}})",
         R"(scripts/ai.json: script ai: tag main, 7: unknown built-in "Wait")"},
        {"scripts/more/idle.json", "{}", "more/idle.json: there is already a script named idle"},
        {"content.json", R"({"hotBuiltins": ["wait"], )" + ContentJson().substr(1),
         R"(content.json: hotBuiltins: "wait" is not a new name)"},
        {"stages/fen.json", "{}", "fen.json: cells: a battle needs at least one"},
        {"stages/fen.json", R"({"cells": [[4], [4, 4]]})", "fen.json: cells: the lists differ"},
        {"stages/fen.json", R"({"scopes": [{"rect": [1, 2, 3]}]})", "fen.json: rect: expected 4"},
        {"stages/fen.json", R"({"cells": [[4]], "units": [{"unitId": 9}]})", "has no unit 9 of level 1"},
        {"stages/fen.json", R"({"cells": [[4]], "scopes": [{"rect": [0, 0, -1, 3]}]})",
         "fen.json: scope 1 (\"\") of centre (0, 0), -1 by 3 cm, is no rectangle"},
        {"tables/config/c.textproto", R"(CfgBattleStageList { StageId: 3 RelatedMap: "../moor" })",
         R"(stages: there is no layout for "../moor", the map of stage 3)"},
        {"art/stray.mat", "{}", "art/stray.mat: no bundle"},
        {"content.json",
         R"({"systemFiles": {"ui/lost.ttf": "/nowhere/lost.ttc"}, )" + ContentJson().substr(1),
         "content.json: /nowhere/lost.ttc is not installed"},
        {"art/units/red/FLAG.prefab", "{}",
         "FLAG.prefab: the client could not tell it from art/units/Flag.template"},
        {"art/units/lost.png.import", "{}",
         "lost.png.import: the file that these settings are for is missing"},
        {"art/units/cut.svg", R"(<svg width="4" height="2"><rect)", "cut.svg: not a whole SVG"},
        {"art/units/flat.svg", "<svg></svg>", "flat.svg: not an SVG drawing with a usable width"},
        {"art/units/Yard.scene",
         R"({"objects": [{"components": [{"type": "Image", "sprite": "ui/icons.png#axe"}]}]})",
         R"(Yard.scene: objects[0].components[0].sprite: there is no Zorlo::Engine::Sprite at "ui/icons.png#axe")"},
        {"art/ui/icons.svg.import", R"({"sprites": [{"name": "axe", "rect": [3, 0, 2, 2]}]})",
         R"(ui/icons.png: the sprite "axe" does not lie within)"},
    };
    // A good run comes first, so that each refused run has an earlier output that it could damage.
    ASSERT_EQ(Pack().exitCode, 0);
    const FileTexts before = Snapshot();
    // The SVG library does not free a drawing that it refuses.
    const std::string leakOptions =
        "LSAN_OPTIONS=print_suppressions=0:suppressions=" + m_persistent.Write("leaks", "leak:libSDL2\n");
    for (const auto& [file, content, fault] : cases) {
        SCOPED_TRACE(fault);
        // The options matter for the line count below: print_suppressions=0 keeps LeakSanitizer
        // from listing the suppressions it used in the error output, where they would count as
        // extra lines.
        const ProgramResult result = Pack({{file, content}}, {leakOptions});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.errors, HasSubstr(fault));
        // The message has to end with a line break and contain no other, even where the fault
        // comes from a parser.
        EXPECT_EQ(std::ranges::count(result.errors, '\n'), 1) << result.errors;
        EXPECT_EQ(Snapshot(), before);
    }
}

// Each kind of reference between the tables, and from them to the scripts, that can name nothing. Every case
// holds one such reference, beside the rows that its other references need.
TEST_F(PackerTest, ARowThatNamesNothingIsRefusedWithItsTableRowAndField) {
    // A skill without a valid SkillTargetId is refused for that alone, as the case with just an Id
    // shows. Cases about a skill's other fields put this row first to get past that check.
    const std::string target = R"(CfgSkillTargetList { Id: 1 } )";
    // The brace stays open on purpose: each case appends its own fields, if any, and then closes
    // the row.
    const std::string stage = R"(CfgBattleStageList { StageId: 3 RelatedMap: "moor" )";
    // A stage needs two scripts, whose names are made of a prefix and its RelatedMap. The camera
    // cases supply both, while the two script cases supply one each, so that the fault names the
    // other.
    const FileTexts stageScripts = {{"scripts/sceneprepare_moor.json", "{}"},
                                    {"scripts/scenectrl_moor.json", "{}"}};
    // In HSkill a 0 is passed over, so [0, 77] is reported at index 1. Enum fields can be
    // references too: ArmyCavalry stands for row 2 of CfgArmyList. For unit 9 it is the
    // CfgBattleOldUnitList row that makes it a hero, yet the fault is reported at the Army field
    // of its CfgUnitList row. BuffRules are checked against the ArrBuffData of their own skill,
    // and the message says so.
    const struct {
        std::string rows;
        std::string fault;
        FileTexts more = {};
    } cases[] = {
        {"CfgUnitList { Id: 5 UnitType: UtHero Army: ArmyCavalry }",
         "CfgUnitList 5, Army: there is no CfgArmyList row 2"},
        {"CfgUnitList { Id: 5 HSkill: [0, 77] }",
         "CfgUnitList 5, HSkill[1]: there is no CfgSkillList row 77"},
        {"CfgUnitList { Id: 5 DeathEffectId: 8 }",
         "CfgUnitList 5, DeathEffectId: there is no CfgEffectList row 8"},
        {R"(CfgUnitList { Id: 5 PassiveScript: "lost" })",
         R"(CfgUnitList 5, PassiveScript: there is no script "lost")"},
        {R"(CfgUnitList { Id: 5 PursueScript: "lost" })",
         R"(CfgUnitList 5, PursueScript: there is no script "lost")"},
        {R"(CfgUnitList { Id: 5 AiScriptName: "lost" })",
         R"(CfgUnitList 5, AiScriptName: there is no script "lost")"},
        {"CfgBattleOldUnitList { Id: 9 Level: 1 }",
         "CfgBattleOldUnitList 9, Id: there is no CfgUnitList row 9"},
        {"CfgUnitList { Id: 9 UnitType: UtMonster } CfgBattleOldUnitList { Id: 9 Level: 2 UnitType: UtHero }",
         "CfgUnitList 9, Army: there is no CfgArmyList row 0"},
        {R"(CfgUnitList { Id: 9 } CfgBattleOldUnitList { Id: 9 Level: 1 AiEnemyScriptName: "lost" })",
         R"(CfgBattleOldUnitList 9, AiEnemyScriptName: there is no script "lost")"},
        {"CfgSkillList { Id: 4 }", "CfgSkillList 4, SkillTargetId: there is no CfgSkillTargetList row 0"},
        {target + "CfgSkillList { Id: 4 SkillTargetId: 1 BulletId: 6 }",
         "CfgSkillList 4, BulletId: there is no CfgBattleBulletList row 6"},
        {target + R"(CfgSkillList { Id: 4 SkillTargetId: 1 SkillHurt: "lost" })",
         R"(CfgSkillList 4, SkillHurt: there is no script "lost")"},
        {target + "CfgSkillList { Id: 4 SkillTargetId: 1 StartPosEffect: 8 }",
         "CfgSkillList 4, StartPosEffect: there is no CfgEffectList row 8"},
        {target + "CfgSkillList { Id: 4 SkillTargetId: 1 SkillEffect: 8 }",
         "CfgSkillList 4, SkillEffect: there is no CfgEffectList row 8"},
        {target + "CfgSkillList { Id: 4 SkillTargetId: 1 HitEffect: 8 }",
         "CfgSkillList 4, HitEffect: there is no CfgEffectList row 8"},
        {target + "CfgSkillList { Id: 4 SkillTargetId: 1 ArrBuffData { BuffId: 0 } }",
         "CfgSkillList 4, ArrBuffData[0].BuffId: there is no CfgBattleBuffList row 0"},
        {target + "CfgBattleBuffList { BuffId: 2 } CfgSkillList { Id: 4 SkillTargetId: 1 ArrBuffData { "
                  "BuffId: 2 } "
                  "BuffRules { BuffId: 2 } BuffRules { BuffId: 3 } }",
         "CfgSkillList 4, BuffRules[1].BuffId: 3 is not in ArrBuffData"},
        {target + "CfgBattleBuffList { BuffId: 2 } CfgSkillList { Id: 4 SkillTargetId: 1 ArrBuffData { "
                  "BuffId: 2 } "
                  "BuffRules { BuffId: 2 TargetType: TSkillTarget TargetNum: 5 } }",
         "CfgSkillList 4, BuffRules[0].TargetNum: there is no CfgSkillTargetList row 5"},
        {R"(CfgBattleBuffList { BuffId: 2 BuffType: AffSubState AffectState: 21 })",
         "CfgBattleBuffList 2, AffectState: there is no CfgBattleStateList row 21"},
        {R"(CfgBattleBuffList { BuffId: 2 BuffType: AffShield AffectShieldId: 3 })",
         "CfgBattleBuffList 2, AffectShieldId: there is no CfgBattleShieldList row 3"},
        {R"(CfgBattleBuffList { BuffId: 2 BuffType: AffScript ScriptName: "lost" })",
         R"(CfgBattleBuffList 2, ScriptName: there is no script "lost")"},
        {R"(CfgBattleBuffList { BuffId: 2 BuffType: AffAttr AffectShow { UnitType: -1 EffectId: 8 } })",
         "CfgBattleBuffList 2, AffectShow[0].EffectId: there is no CfgEffectList row 8"},
        {R"(CfgBattleBuffList { BuffId: 2 BuffType: AffAttr ColorId: 7 })",
         "CfgBattleBuffList 2, ColorId: there is no CfgColorList row 7"},
        {"CfgBattleShieldList { ShieldId: 3 EndEffectId: 8 }",
         "CfgBattleShieldList 3, EndEffectId: there is no CfgEffectList row 8"},
        {"CfgBattleBulletList { BulletId: 6 TrailEffect: 8 }",
         "CfgBattleBulletList 6, TrailEffect: there is no CfgEffectList row 8"},
        {"CfgBattleBulletList { BulletId: 6 EndPosEffect: 8 }",
         "CfgBattleBulletList 6, EndPosEffect: there is no CfgEffectList row 8"},
        {"CfgBattleBulletList { BulletId: 6 SpreadEffect: 8 }",
         "CfgBattleBulletList 6, SpreadEffect: there is no CfgEffectList row 8"},
        {R"(CfgBattleBulletList { BulletId: 6 BulletScript: "lost" })",
         R"(CfgBattleBulletList 6, BulletScript: there is no script "lost")"},
        {stage + "}",
         R"(CfgBattleStageList 3, RelatedMap: there is no script "sceneprepare_moor")",
         {{"scripts/scenectrl_moor.json", "{}"}}},
        {stage + "}",
         R"(CfgBattleStageList 3, RelatedMap: there is no script "scenectrl_moor")",
         {{"scripts/sceneprepare_moor.json", "{}"}}},
        {stage + "CameraParamRule: 2 }",
         "CfgBattleStageList 3, CameraParamRule: there is no CfgCameraParamList row 2", stageScripts},
        {stage + "CameraParaID: 2 }",
         "CfgBattleStageList 3, CameraParaID: there is no CfgBattleCameraParaList row 2", stageScripts},
        {"CfgBattleCardList { CardId: 7 Level: 1 Items { Id: 5 } }",
         "CfgBattleCardList 7, Items[0].Id: there is no CfgUnitList row 5"},
        {R"(CfgTriggerList { TriggerId: 101 ScriptName: "lost" })",
         R"(CfgTriggerList 101, ScriptName: there is no script "lost")"},
        {"CfgTriggerList { TriggerId: 101 NextTrgId: 102 }",
         "CfgTriggerList 101, NextTrgId: there is no CfgTriggerList row 102"},
        {"CfgWindowDataList { Id: 1001 OpenSound: 4 }",
         "CfgWindowDataList 1001, OpenSound: there is no CfgSoundList row 4"},
        {"CfgWindowDataList { Id: 1001 CloseSound: 4 }",
         "CfgWindowDataList 1001, CloseSound: there is no CfgSoundList row 4"},
    };
    for (const auto& [rows, fault, more] : cases) {
        SCOPED_TRACE(rows);
        FileTexts changes = more;
        // This name is not in kSources, so the rows join those of a.textproto and b.textproto
        // instead of replacing them.
        changes["tables/config/c.textproto"] = rows;
        const ProgramResult result = Pack(changes);
        EXPECT_EQ(result.exitCode, 1);
        // The message blames the folder, not c.textproto, and is then matched to its very end,
        // which is stricter than the substring test used for bad sources.
        EXPECT_THAT(result.errors, EndsWith("/tables/config: " + fault + "\n"));
        EXPECT_EQ(std::ranges::count(result.errors, '\n'), 1) << result.errors;
    }
    // What each case lacks mends it.
    EXPECT_EQ(
        Pack(
            {{"tables/config/c.textproto",
              R"(CfgArmyList { ArmyId: 2 } CfgUnitList { Id: 5 UnitType: UtHero Army: ArmyCavalry HSkill: [0, 4] AiScriptName: "idle" }
                     CfgSkillTargetList { Id: 1 } CfgSkillList { Id: 4 SkillTargetId: 1 SkillHurt: "idle" })"}})
            .exitCode,
        0);
}

// Where the tables give a value of 0 or below the meaning of none, such a value names no row.
TEST_F(PackerTest, AnIdOfZeroOrBelowThatMeansNoneIsNoReference) {
    // This holds field by field, not for references in general: the test above has a SkillTargetId
    // of 0 and a BuffId of 0 in ArrBuffData refused. A HitEffect of -1 passes here, while 8 is
    // refused there for lack of a row.
    for (const std::string rows : {
             "CfgSkillTargetList { Id: 1 } CfgSkillList { Id: 4 SkillTargetId: 1 HitEffect: -1 }",
             "CfgBattleBuffList { BuffId: 2 BuffType: AffAttr AffectShow { UnitType: -1 EffectId: -1 } }",
             "CfgBattleBuffList { BuffId: 2 BuffType: AffShield AffectShieldId: 0 }",
             "CfgBattleBuffList { BuffId: 2 BuffType: AffShield AffectShieldId: -1 }",
             "CfgBattleShieldList { ShieldId: 3 EndEffectId: -1 }",
         }) {
        SCOPED_TRACE(rows);
        const ProgramResult result = Pack({{"tables/config/c.textproto", rows}});
        EXPECT_EQ(result.exitCode, 0) << result.errors;
    }
}

TEST_F(PackerTest, AFolderThatHoldsAnotherFileIsLeftAlone) {
    // Plants a file, expects a refusal that names it and leaves the folder as it was, then removes
    // the file again so that the next step does not trip over it.
    const auto expectRefusal = [&](const std::string& stranger) {
        m_packaged.Write(stranger, "mine");
        const FileTexts before = Snapshot();
        const ProgramResult result = Pack();
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.errors, HasSubstr(stranger));
        EXPECT_EQ(Snapshot(), before);
        fs::remove(m_packaged / stranger);
    };
    // Here "out" is itself a file where the packer needs a folder.
    expectRefusal("out");
    // The name is that of the packer's own manifest but the content is not, so the name alone does
    // not make a folder the packer's. Removing the file leaves "out" empty, which is the state
    // that the next run has to accept.
    expectRefusal("out/local_versions.bytes");
    ASSERT_EQ(Pack().exitCode, 0) << "an empty folder will do";
    // Now the stranger lies beside genuine output, and the refusal must spare both.
    expectRefusal("out/notes.txt");
}

// The updater fetches a file again when the server's row differs from the installed one, and the second
// package only when the device never had it.
TEST_F(PackerTest, TheServerFolderOffersEveryFileAndTheSecondPackageOnlyThere) {
    const std::string release = "1.00002.4.0.0.later";
    // No other bundle needs units.asset, so it may be held back. Doing the same with icons.asset
    // is refused, since cloth.asset ships and needs it.
    const FileTexts secondPackage = {
        {"content.json", R"({"secondPackage": ["units.asset"], )" + ContentJson().substr(1)}};
    const std::vector<std::string> options = {"--server-folder", m_packaged / "server", "--server-version",
                                              release};
    ASSERT_EQ(Pack(secondPackage, {}, options).exitCode, 0);

    const auto packaged =
        ParseProto<Config::CfgPackageVersion>(AsBytes(m_packaged.Read("out/local_versions.bytes")));
    // The packaged manifest leaves the held-back bundle out altogether instead of listing it with
    // a flag.
    EXPECT_THAT(packaged.bundletable(),
                ElementsAre(Property(&Config::CfgAssetBundle::bundlename, "cloth.asset"),
                            Property(&Config::CfgAssetBundle::bundlename, "icons.asset")));
    EXPECT_FALSE(fs::exists(m_packaged / "out/units.asset"));

    // Comparing parsed JSON leaves the order of keys and the spacing free. The release goes in as
    // version, while forceInstallMaxVersion is the version from content.json.
    EXPECT_EQ(nlohmann::json::parse(m_packaged.Read("server/Android/version.txt")),
              (nlohmann::json{{"version", release}, {"forceInstallMaxVersion", "1.00002.3.0.0.today"}}));
    const std::string offered = "server/" + release + "/Android/";
    // The server's manifest is compressed with zlib and has to be inflated before parsing, unlike
    // local_versions.bytes in the package.
    const auto manifest = ParseProto<Config::CfgPackageVersion>(
        Zlib::Inflate(AsBytes(m_packaged.Read(offered + "server_versions.bytes"))));
    EXPECT_EQ(manifest.ver(), release);
    EXPECT_EQ(manifest.resurl(), "http://example.test");
    Trace rows;
    // Takes the name and the file separately, because a row holds the bare name while the server
    // keeps data files under DataFile/ and bundles under Assets/. Size and digest are checked
    // against the server's copy.
    const auto expectOffered = [&](const auto& row, const std::string& name, const std::string& file) {
        const std::string content = m_packaged.Read(offered + file);
        EXPECT_EQ(row.length(), std::ssize(content)) << name;
        EXPECT_EQ(row.md5(), XUtils::md5file(m_packaged / (offered + file))) << name;
        EXPECT_FALSE(row.indata()) << name;
        // A shipped file has to be the same bytes in both places; if the copies differed, so would
        // their rows, and a fresh install would download what it already has. A file that waits
        // has no copy in "out" to compare with.
        if (row.instream()) {
            EXPECT_EQ(content, m_packaged.Read("out/" + name)) << name;
        }
        rows.push_back(name + (row.instream() ? " ships" : " waits"));
    };
    for (const auto& row : manifest.datafiletable())
        expectOffered(row, row.dataname(), "DataFile/" + row.dataname());
    for (const auto& row : manifest.bundletable())
        expectOffered(row, row.bundlename(), "Assets/" + row.bundlename());
    EXPECT_THAT(
        rows, ElementsAre("zorlo_pbdata.bytes ships", "cn_database.bytes ships", "jsonbin.bytes ships",
                          "moor.bytes ships", "cloth.asset ships", "icons.asset ships", "units.asset waits"));

    // A later run replaces the folder that it wrote, but not one that holds somebody else's file.
    ASSERT_EQ(Pack(secondPackage, {}, options).exitCode, 0);
    // The file is planted two levels inside the release folder, so the check has to look into
    // subfolders as well.
    m_packaged.Write(offered + "Assets/notes.txt", "mine");
    const ProgramResult refused = Pack(secondPackage, {}, options);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.errors, HasSubstr("notes.txt: not the packer's own"));
    EXPECT_EQ(m_packaged.Read(offered + "Assets/notes.txt"), "mine");
}

TEST_F(PackerTest, TheHotUpdateLayerIsOneCheckedChunkInTheOrderOfItsFileNames) {
    ASSERT_EQ(
        Pack({{"hotfix/b.lua", "local B = 2\nOrder = Order .. B"}, {"hotfix/a.lua", "Order = 'A'"}}).exitCode,
        0);
    // Each file is wrapped in its own do ... end block, which keeps the local B of b.lua from
    // reaching other files, while the global Order carries over. The order counts: run first,
    // b.lua would join onto an Order that is still nil. The line break before "end" keeps a
    // comment on a file's last line from swallowing it.
    const std::string chunk = m_packaged.Read("out/zhotfix.bytes");
    EXPECT_EQ(chunk, "do Order = 'A'\nend\ndo local B = 2\nOrder = Order .. B\nend\n");

    const ProgramResult broken = Pack({{"hotfix/a.lua", "Order = 'A'"}, {"hotfix/c.lua", "local x = \n\n)"}});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_THAT(broken.errors, HasSubstr("hotfix/c.lua: line 3: unexpected symbol near ')'"));
}

TEST_F(PackerTest, AnswersHelpBadUsageAndMissingSources) {
    // The fields of a result are matched in the order exit code, output, errors, so help goes to
    // the output and leaves the errors empty.
    EXPECT_THAT(RunProgram("zorlo-pack", {"--help"}), FieldsAre(0, HasSubstr("SOURCES OUT"), ""));
    // Arguments that make no sense give 2, whereas a run that starts and then refuses its folders
    // or sources gives 1.
    EXPECT_EQ(RunProgram("zorlo-pack", {"only-one"}).exitCode, 2);
    // The version does not have the form that content.json requires either, and here it counts as
    // bad usage.
    EXPECT_EQ(Pack({}, {}, {"--server-folder", m_packaged / "server", "--server-version", "1.2.3"}).exitCode,
              2);
    // A server version without a server folder is bad usage too.
    EXPECT_EQ(Pack({}, {}, {"--server-version", "1.00002.4.0.0.later"}).exitCode, 2);
    // The server folder may not lie inside "out", whose contents a later run replaces.
    EXPECT_THAT(Pack({}, {}, {"--server-folder", m_packaged / "out/server"}),
                FieldsAre(1, "", HasSubstr("must lie apart")));
    // When the source folder does not exist, the message names the content.json expected in it.
    EXPECT_THAT(RunProgram("zorlo-pack", {m_packaged / "nowhere", m_packaged / "out"}),
                FieldsAre(1, "", HasSubstr("nowhere/content.json")));
}

}  // namespace
}  // namespace Zorlo
