// The exporter's driver on a real folder: which scripts it writes, under which names, and which it refuses.
#include <gmock/gmock.h>

#include <filesystem>

#include "battle/flow/LInterface.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/export/LGenMgr.h"
#include "script/source/ScriptSource.h"
#include "support/Fixtures.h"
#include "support/ScriptJson.h"
#include "support/TempFolder.h"

namespace Zorlo {
namespace {

using namespace Testing;
namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

// Each test gets a temporary folder, an empty script table and a freshly filled table of
// built-ins. It adds scripts, runs an exporter on the folder and compares the files it finds there
// with an exact list.
class LGenMgrTest : public FrameworkTest {
protected:
    LGenMgrTest() {
        // The manager is reached through a static accessor and outlives a test, so it is cleared
        // before Init to keep entries left by an earlier test out of the counts below.
        LScriptHandlerMgr& builtins = LInterface::ScriptHandlerMgr();
        builtins.Clear();
        builtins.Init();
    }

    /// Under `name` in the table; the script's own name is `own` when it is given.
    void Add(const std::string& name, const std::string& own = {}) {
        // The id is the count before insertion plus one, so the first script gets 1. The table key
        // and the script's own name are passed separately so that a test can make them differ.
        m_scripts.Set(name, ScriptSource::Decode(m_scripts.Count() + 1, own.empty() ? name : own,
                                                 Tags({{"init", {Call("wait", {100})}}}), OnSlip::Fail));
    }

    // Looks at one level only and in no fixed order, hence the unordered matchers for more than
    // one file. A missing folder makes the iterator throw, which fails the test.
    static std::vector<std::string> FilesIn(const fs::path& folder) {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file())
                names.push_back(entry.path().filename().string());
        }
        return names;
    }

    TempFolder m_root;
    ScriptFile::Scripts m_scripts;
};

TEST_F(LGenMgrTest, WritesAClassPerScriptButTheGuidesAndAGraphPerScript) {
    Add("my script 1");
    Add("Boss Guide_Intro");
    const LGenMgr exporter(m_root.Path());
    // Old files go, folders stay.
    fs::create_directories(exporter.codePath() / "CSBattle" / "keep");
    m_root.Write("Clientonly/ZFramework/ZCore/ZGen/CSBattle/CS_old.cpp", "old");
    exporter.GenClassCode(m_scripts);
    exporter.GenFlowGraph(m_scripts);
    // The list is exact, so it also shows that CS_old.cpp was removed and that the guide script
    // got no class, although it does get a graph below.
    EXPECT_THAT(FilesIn(exporter.codePath() / "CSBattle"),
                UnorderedElementsAre("CS_myscript1.cpp", "ZGenClasses.cpp"));
    EXPECT_TRUE(fs::is_directory(exporter.codePath() / "CSBattle" / "keep"));
    EXPECT_THAT(m_root.Read("Clientonly/ZFramework/ZCore/ZGen/CSBattle/CS_myscript1.cpp"),
                HasSubstr("class CS_myscript1 final : public LCSBase"));
    EXPECT_THAT(FilesIn(exporter.flowPath() / "FlowGraph"),
                UnorderedElementsAre("CF_myscript1.FS", "CF_BossGuide_Intro.FS"));
}

TEST_F(LGenMgrTest, ANameThatCouldLeaveItsFolderIsRefusedAndTheOthersAreWritten) {
    for (const char* name : {"../outside", "a/b", "a\\b", "  ", "fine"})
        Add(name);
    // The root is one level below the temporary folder, so a file that climbed out of the tree to
    // that level would show up in the listing of m_root, which must be empty.
    const LGenMgr exporter(m_root.Path() + "/tree");
    EXPECT_EQ(exporter.GenClassCode(m_scripts), 4u);
    EXPECT_EQ(exporter.GenFlowGraph(m_scripts), 4u);
    EXPECT_THAT(FilesIn(exporter.codePath() / "CSBattle"),
                UnorderedElementsAre("CS_fine.cpp", "ZGenClasses.cpp"));
    EXPECT_THAT(FilesIn(exporter.flowPath() / "FlowGraph"), ElementsAre("CF_fine.FS"));
    EXPECT_THAT(FilesIn(m_root.Path()), ElementsAre());
    // Four refused names in each of two runs, with one error logged per refusal, give 8.
    EXPECT_EQ(m_log.TakeErrors().size(), 8u);
}

TEST_F(LGenMgrTest, AClassIsWrittenOnlyUnderItsScriptsOwnCppName) {
    // A file and a registration that are not the class's would not build; so would a name that is no C++
    // name.
    Add("entry", "other");
    Add("a-b");
    // Without its space the key "a b" becomes "ab", which equals the script's own name, so this
    // one is written.
    Add("a b", "ab");
    // One that cannot be translated is counted as well.
    m_scripts.Set("broken",
                  ScriptSource::Decode(9, "broken", Tags({{"init", {Set("x", "nobody")}}}), OnSlip::Fail));
    const LGenMgr exporter(m_root.Path());
    // The three are "entry", whose own name is "other", "a-b" and "broken", which reads a variable
    // that nothing sets.
    EXPECT_EQ(exporter.GenClassCode(m_scripts), 3u);
    EXPECT_THAT(FilesIn(exporter.codePath() / "CSBattle"),
                UnorderedElementsAre("CS_ab.cpp", "ZGenClasses.cpp"));
    EXPECT_THAT(m_root.Read("Clientonly/ZFramework/ZCore/ZGen/CSBattle/ZGenClasses.cpp"),
                testing::AllOf(HasSubstr("Register_CS_ab();"), testing::Not(HasSubstr("entry"))));
    EXPECT_EQ(m_log.TakeErrors().size(), 3u);
}

TEST_F(LGenMgrTest, WritesAWrapperPerLibraryAndANodeClassPerBuiltin) {
    const LGenMgr exporter(m_root.Path());
    exporter.GenHandlerWrapper();
    EXPECT_EQ(FilesIn(exporter.codePath() / "CSWrapper").size(), 11u);
    // This count follows the table of built-ins, while the 11 above is fixed and changes with the
    // number of wrapper files.
    EXPECT_EQ(FilesIn(exporter.flowPath() / "Nodes").size(),
              static_cast<size_t>(LInterface::ScriptHandlerMgr().handlerDefs().size()));
    const std::string wait = m_root.Read("Clientonly/ZFlowEditor/Assets/ZGen/Nodes/wait_Node.h");
    EXPECT_THAT(wait, HasSubstr("AddValueInput<std::shared_ptr<LScriptObject>>(\"Owner\")"));
    EXPECT_THAT(wait, HasSubstr("AddValueInput<int32_t>(\"timeoutMS\")"));
    EXPECT_THAT(
        m_root.Read("Clientonly/ZFramework/ZCore/ZGen/CSWrapper/LScriptHldCmnWrapper.h"),
        HasSubstr("static Task Handle_wait_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* "
                  "lco, LScriptExecResult& rc, int32_t timeoutMS)"));
}

}  // namespace
}  // namespace Zorlo
