/*
 * Builds script files byte by byte, reads them with ScriptFile and loads them through
 * XScriptTable. Record lays out the fields, Tag and FileOf put the frame around them, and FullFile
 * is the sound file that most tests start from. The ScriptFile tests cover the format alone: the
 * round trip, unknown codes and damage. The ScriptTable tests put a file where the table looks for
 * it, step some frames and check what was loaded, logged or left as it was, once on the device and
 * once in the server.
 */
#include "assets/ABMgr_Server.h"
#include "assets/ABPath.h"
#include "battle/flow/LInterface.h"
#include "engine/base/Files.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/utils/Digests.h"
#include "script/XScriptTable.h"
#include "script/tree/ScriptFile.h"
#include "support/Fixtures.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Fields one after another: an int is four bytes, a double eight, and a text has its length before it.
template <class... Fields>
Bytes Record(const Fields&... fields) {
    ByteArray out;
    (out.Write(fields), ...);
    return out.ToBytes();
}

// Stands before an optional child. In FullFile the condition has its test and its true branch
// present and its false branch absent.
constexpr uint8_t kPresent = 0xFF;
constexpr uint8_t kAbsent = 0;

// The name is written twice, as the key and as the tag's own. childCount has to agree with the
// records in children, except where a test wants a damaged file. The tail reads as no parameters,
// tag id 1, return type code 9 and no call tags.
Bytes Tag(const char* name, int childCount, const Bytes& children) {
    return Record(name, 10, name, childCount, children, 0, 1, 9, 0);
}

// The key "lookup" and the script's own name "own" differ, so a reader that mixed them up would be
// noticed.
Bytes FileOf(int tagCount, const Bytes& tags) { return Record(1, "lookup", 77, "own", tagCount, tags); }

/// One of each kind of statement and of operand.
Bytes FullFile() {
    const Bytes kv = Record(1, "", 0, "name", 2, 2.5);
    // Each of the seven arguments is an operand code followed by its value: 0 with "odd", 1 with
    // true, 3 with "text", 4 and 5 with a whole record, 7 with the name n, and 8 with nothing
    // after it.
    const Bytes call = Record(5, "", 0, 14, "f", "unit", 7, 0, "odd", 1, true, 3, "text", 4, kv, 5,
                              Record(2, "", 0), 7, "n", 8);
    // Code 6 is the operand that holds a call. A number, code 2, occurs in kv and in the test
    // below, so codes 0 to 8 are all used.
    const Bytes assignment = Record(4, "1", 0, "n", "int", 6, call);
    const Bytes test = Record(8, "", 1, 9, Record(9, "", 0, 7, "n", 3, 2, 1.0), 7, 9);
    const Bytes branch = Record(11, "", 1, 6, Record(6, "", 0, "x", "xs", "Object"));
    const Bytes condition = Record(7, "2", 0, kPresent, test, kPresent, branch, kAbsent);
    // A child has its code written twice, once by the parent and once at the start of its own
    // record, as in 4 followed by assignment.
    return FileOf(1,
                  Record("hit", 10, "hit", 2, 4, assignment, 7, condition, 1, "n", "int", 3, 4, 2, "a", "b"));
}

ScriptFile::Scripts Read(const Bytes& file) {
    ByteArrayReadOnly in(file);
    return ScriptFile::Read(in);
}

TEST(ScriptFile, ReadsAndWritesEveryKindOfRecord) {
    const ScriptFile::Scripts scripts = Read(FullFile());
    const CfgScript& script = *scripts["lookup"];
    EXPECT_EQ(script.GetScriptId(), 77);
    EXPECT_EQ(script.GetScriptName(), "own");

    const StmtTag& tag = *script.tags()["hit"];
    EXPECT_EQ(tag.ToString(), "tag:hit params:n");
    EXPECT_EQ(tag.m_tagId, 3);
    EXPECT_EQ(tag.ReturnType, LCSType::Bool);
    EXPECT_THAT(tag.CallTags, ElementsAre("a", "b"));
    EXPECT_EQ(tag.m_stmtList.at(0)->ToString(),
              "n= unit.f(odd,True,text,StmtType:SCRIPT_TYPE_KV jsonKey:,StmtType:SCRIPT_TYPE_TUPLE "
              "jsonKey:,n,SM_NONE)");
    EXPECT_EQ(tag.m_stmtList.at(1)->ToString(),
              "if (NOT(n MORE_THAN 1) ){ StmtType:SCRIPT_TYPE_COLLECTION jsonKey:}");
    // The comparison byte for byte also covers the fields that the texts above do not show, such
    // as the value inside kv.
    EXPECT_EQ(ScriptFile::Write(scripts), FullFile());
}

TEST(ScriptFile, PassesOverUnknownCodesAndUnnamedTags) {
    // The operand code 9 is the last field, so nothing has to be skipped after it.
    const Bytes unknownOperand = Record(4, "", 0, "n", "", 9);
    const ScriptFile::Scripts scripts =
        Read(FileOf(2, Record(Tag("", 0, {}), Tag("init", 2, Record(3, 4, unknownOperand)))));
    EXPECT_THAT(scripts["lookup"]->tags().Keys(), ElementsAre("init"));
    // The unnamed tag and the child of code 3 are gone and both counts have dropped from 2 to 1,
    // while the operand code 9 is written back as it was read.
    EXPECT_EQ(ScriptFile::Write(scripts), FileOf(1, Tag("init", 1, Record(4, unknownOperand))));
}

TEST(ScriptFile, RefusesWhatIsCutOrImpossible) {
    const Bytes whole = FullFile();
    // Tries each length from the empty file up to one byte short of the whole.
    for (auto end = whole.begin(); end != whole.end(); ++end)
        EXPECT_THROW(Read(Bytes(whole.begin(), end)), ScriptFileError) << end - whole.begin();

    // The tag itself is level 1, so the records start at level 2. Children follow directly after
    // their parent's count, which makes the nesting a flat row: for depth 3, level 2 announces one
    // child and level 3 none.
    const auto nested = [](int depth) {
        ByteArray children;
        for (int level = 2; level <= depth; ++level)
            children.Write(Record(11, 11, "", level < depth ? 1 : 0));
        return FileOf(1, Tag("init", 1, children.ToBytes()));
    };
    EXPECT_NO_THROW(Read(nested(kMaxStmtDepth)));

    const Bytes emptyScript = Record("twice", 1, "twice", 0);
    // The error must be a ScriptFileError in each case. A huge count may not surface as a failed
    // allocation, nor a deep nesting as an overflow of the stack.
    const std::pair<const char*, Bytes> damaged[] = {
        {"negative count", Record(-1)},
        {"huge count", FileOf(1, Tag("init", INT32_MAX, {}))},
        {"negative length", Record(1, -4, 1, "own", 0)},
        {"two scripts of a name", Record(2, emptyScript, emptyScript)},
        {"two tags of a name", FileOf(2, Record(Tag("a", 0, {}), Tag("a", 0, {})))},
        {"a record of another kind than its code", FileOf(1, Tag("a", 1, Record(11, 6, "", 0)))},
        {"one level too deep", nested(kMaxStmtDepth + 1)},
        {"deeper than the stack", nested(200'000)},
    };
    for (const auto& [fault, file] : damaged)
        EXPECT_THROW(Read(file), ScriptFileError) << fault;
}

class ScriptTable : public FrameworkTest, public testing::WithParamInterface<bool> {
protected:
    // The manager has to be in place before Load asks for the file. The reference m_table is bound
    // before this body runs.
    ScriptTable() {
        if (const bool inServer = GetParam()) {
            ABPath::instance().SetInServer(inServer);
            ABPath::instance().SetDataPath(m_packaged.Path());
            ABMgr::Install(std::make_unique<ABMgr_Server>());
        }
    }

    /// Whether it called back.
    bool Load(const std::optional<Bytes>& file) {
        if (file)
            Files::Replace(m_packaged / "jsonbin.bytes", *file);
        bool isLoaded = false;
        m_table.InitJson([&] { isLoaded = true; });
        StepFrames(3);
        return isLoaded;
    }

    XScriptTable& m_table = LInterface::ScriptTable();
};

INSTANTIATE_TEST_SUITE_P(OnDeviceAndInServer, ScriptTable, testing::Bool());

TEST_P(ScriptTable, LoadsAndReloads) {
    EXPECT_TRUE(Load(FullFile()));
    EXPECT_TRUE(Load(FullFile()));
    EXPECT_EQ(GameConst::Current().JsonMd5, ColdUtils::Md5Bytes(FullFile()));
    EXPECT_EQ(m_table.GetScriptId("lookup", "hit"), 3);
    EXPECT_THROW(m_table.GetScriptId("lookup", "absent"), std::out_of_range);

    // A file with no scripts is valid and replaces what was loaded before, so the lookup finds
    // nothing, yet the start-up has not failed.
    EXPECT_TRUE(Load(Record(0)));
    EXPECT_EQ(m_table.GetCfgScript("lookup"), nullptr);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("scriptName is not in config, scriptName:lookup")));
    EXPECT_FALSE(XInterface::GameEngine().HasFailedToStart());
}

TEST_P(ScriptTable, OnlyALogoutThatReloadsDropsTheScripts) {
    Load(FullFile());
    m_table.OnLogout();
    EXPECT_TRUE(m_table.scripts().IsEmpty());
    // The event ids do not come from the file and outlast the dropped scripts.
    EXPECT_EQ(m_table.GetEvtIdEnum("EVENT_UNIT_DEAD"), static_cast<LEventIdEnum>(1030));

    Load(FullFile());
    // With the login flag set, the same logout keeps the scripts.
    XInterface::SetIsLogin(true);
    m_table.OnLogout();
    EXPECT_FALSE(m_table.scripts().IsEmpty());
}

TEST_P(ScriptTable, AMissingFileFailsTheStartUp) {
    EXPECT_FALSE(Load(std::nullopt));
    EXPECT_THAT(m_log.TakeErrors(), testing::Contains(HasSubstr("Load jsonbin.bytes Error")).Times(1));
    EXPECT_TRUE(XInterface::GameEngine().HasFailedToStart());
}

TEST_P(ScriptTable, ADamagedFileFailsTheStartUpAndChangesNothing) {
    Load(FullFile());
    EXPECT_FALSE(Load(Record(2, "new", 1, "new", 0, "cut")));
    // The script "new" is whole and takes bytes 4 to 25, after the count. The key "cut" takes 26
    // to 32, four bytes of length and three of text, so the id that should follow would start at
    // byte 33.
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(HasSubstr("Load jsonbin.bytes Error: what starts at byte 33")));
    // Even the whole script "new" is not taken over, so the old table is replaced only after a
    // complete read.
    EXPECT_THAT(m_table.scripts().Keys(), ElementsAre("lookup"));
    EXPECT_TRUE(XInterface::GameEngine().HasFailedToStart());
}

}  // namespace
}  // namespace Zorlo::Testing
