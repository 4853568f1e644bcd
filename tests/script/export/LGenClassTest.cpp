// The class generator on small scripts: what it writes for the cases that decide whether a generated class
// compiles and runs as its script does.
#include <gmock/gmock.h>

#include "battle/flow/LInterface.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/export/LGenClass.h"
#include "script/export/LGenUtils.h"
#include "script/source/ScriptSource.h"
#include "script/tree/CfgScript.h"
#include "script/tree/StmtFunction.h"
#include "support/Fixtures.h"
#include "support/ScriptJson.h"

namespace Zorlo {
namespace {

using namespace Testing;
using testing::HasSubstr;
using testing::Not;

class LGenClassTest : public FrameworkTest {
protected:
    LGenClassTest() {
        LScriptHandlerMgr& builtins = LInterface::ScriptHandlerMgr();
        builtins.Clear();
        builtins.Init();
    }

    static std::shared_ptr<CfgScript> Script(const std::vector<TagSource>& tags, std::string name = "demo") {
        return ScriptSource::Decode(1, std::move(name), Tags(tags), OnSlip::Fail);
    }
    static std::string Generate(const std::vector<TagSource>& tags) {
        return GenScriptClassCode(*Script(tags));
    }

    /// A tag made by hand, for the links between tags that only the script file carries.
    static std::unique_ptr<StmtTag> Tag(std::string name, std::vector<std::string> callTags, bool waits) {
        auto tag = std::make_unique<StmtTag>();
        tag->SetJsonKey(name);
        tag->CallTags = std::move(callTags);
        if (waits) {
            auto call = std::make_unique<StmtFunction>();
            call->funcName = "wait";
            call->m_args.emplace_back(LMidType::NUMBER, 100.0);
            tag->m_stmtList.push_back(std::move(call));
        }
        return tag;
    }
};

TEST_F(LGenClassTest, SortsGlobalInitAndMainToTheFrontInThatOrder) {
    const auto script = Script({{"main", {}}, {"x", {}}, {"init", {}}, {"global", {}}});
    std::vector<std::string> names;
    for (const StmtTag* tag : LGenUtils::SortTags(*script))
        names.push_back(tag->GetTagName());
    EXPECT_EQ(names, (std::vector<std::string>{"global", "init", "main", "x"}));
    // Missing ones, or ones already in front, change nothing.
    names.clear();
    const auto inFront = Script({{"b", {}}, {"init", {}}, {"a", {}}});
    for (const StmtTag* tag : LGenUtils::SortTags(*inFront))
        names.push_back(tag->GetTagName());
    EXPECT_EQ(names, (std::vector<std::string>{"b", "init", "a"}));
}

TEST_F(LGenClassTest, ATagThatWaitsAndTheTagsThatCallItBecomeResumableAndRingsOfCallsEnd) {
    CfgScript script(1, "demo");
    script.SetTag("init", Tag("init", {"caller"}, false));
    script.SetTag("caller", Tag("caller", {"waiter"}, false));
    script.SetTag("waiter", Tag("waiter", {}, true));
    script.SetTag("ping", Tag("ping", {"pong"}, false));
    script.SetTag("pong", Tag("pong", {"ping"}, false));
    const std::string code = GenScriptClassCode(script);
    EXPECT_THAT(code, HasSubstr("Task Tag_waiter("));
    EXPECT_THAT(code, HasSubstr("Task Tag_caller("));
    EXPECT_THAT(code, HasSubstr("Task Tag_init("));
    EXPECT_THAT(code, HasSubstr("void Tag_ping("));
    EXPECT_THAT(code, HasSubstr("void Tag_pong("));
    // ExecTag hands out the task of a resumable tag, and calls any other at once.
    EXPECT_THAT(code, HasSubstr("return Tag_caller(lco, rc);"));
    EXPECT_THAT(code, HasSubstr("\t\t\tTag_ping(lco, rc);"));
    // Even without a wait of its own a resumable tag must be a coroutine.
    EXPECT_THAT(code, HasSubstr("co_return;"));
    EXPECT_THAT(code, Not(HasSubstr("$")));
}

TEST_F(LGenClassTest, ACallOfATagThatIsNotThereFailsTheScript) {
    CfgScript script(1, "demo");
    script.SetTag("init", Tag("init", {"nowhere"}, false));
    EXPECT_THROW(GenScriptClassCode(script), std::out_of_range);
}

TEST_F(LGenClassTest, AReturnedValueGivesTheTagItsType) {
    const std::string code = Generate({{"init", {}},
                                       {"number", {Call("return", {2})}},
                                       {"flag", {Call("return", {"true"})}},
                                       {"nothing", {Call("return")}}});
    EXPECT_THAT(code, HasSubstr("double Tag_number("));
    EXPECT_THAT(code, HasSubstr("bool Tag_flag("));
    EXPECT_THAT(code, HasSubstr("void Tag_nothing("));
    EXPECT_THAT(code, HasSubstr("return 2;"));
}

TEST_F(LGenClassTest, OnlyStatementsThatFollowOthersAreGuardedByTheOwnersLife) {
    // A tag without statements only takes its arguments.
    const std::string empty = Generate({{"init", {}, {"a", "b"}}});
    EXPECT_THAT(empty, HasSubstr("\t\t\tv_a = p_a;\n\t\t\tv_b = p_b;\n\t\t\t\n\t\t}"));
    EXPECT_THAT(empty, HasSubstr("Tag_init(lco, rc, ZGen::GetValue(ZGen::Arg(tagArgs, 0)), "
                                 "ZGen::GetValue(ZGen::Arg(tagArgs, 1)));"));
    const std::string one = Generate({{"init", {Call("wait", {1})}}});
    EXPECT_THAT(one, Not(HasSubstr("IsDead")));
    const std::string two = Generate({{"init", {Call("wait", {1}), Call("wait", {2})}}});
    EXPECT_THAT(two,
                HasSubstr("if (ZGen::IsDead(self()) || rc->ExeState == LScriptExecRc::EXECUTE_RESULT_ERR)\n"
                          "\t\t\t\tco_return;"));
}

TEST_F(LGenClassTest, ArgumentsAreMatchedToTheWorkersParameters) {
    struct Case {
        const char* what;
        Json call;
        const char* expected;
    };
    const Case cases[] = {
        // MulAttr(targets, attr, sub, percent float): a one-digit literal takes the suffix, others a cast.
        {"float literal", Call("MulAttr", {"null", 1, 2, 2}), ", 1, 2, 2.0f)"},
        {"float literal with decimals", Call("MulAttr", {"null", 1, 2, -12.5}), "static_cast<float>(-12.5))"},
        {"integer from a fraction", Call("SetSize", {2.5}), "static_cast<int32_t>(2.5))"},
        {"enumeration", Call("GetSkillIdByIndex", {4}), "->GetSkillIdByIndex(static_cast<LSkillIndex>(4))"},
        {"default filled in", Call("LookAt", {"self"}), "ZGen::ChangeTo<XVector3>(self()), 0)"},
        // start_script(name, type, args...): the rest is one run of arguments.
        {"rest packed", Call("start_script", {Text("s"), 1, 7, 8, 9}),
         "\"s\", static_cast<LScriptType>(1), GenParamsArray(7, 8, 9))"},
        {"rest left out", Call("start_script", {Text("s"), 1}),
         "\"s\", static_cast<LScriptType>(1), LROArray())"},
        // The source keeps the backslashes; C++ gets every quote and backslash escaped.
        {"text escaped", Call("next", {Text(R"(a\"b\\c)")}), R"("a\\\"b\\\\c")"},
        // The worker reads a field by the script's own name, whether it is written as a text or as a word.
        {"field by a text", Call("get_field", {"self", Text("max_hp")}),
         "LScriptHldDynamicObjWrapper::Handle_get_field_Real(script(), self().get(), lco.get(), *rc, self(), "
         "\"max_hp\")"},
        {"field by a word", Call("get_field", {"self", "max_hp"}), "*rc, self(), \"max_hp\")"},
        // The variables that every script has are the base class's.
        {"battlefield", Call("__battlefield.GetUnitId"),
         "Handle_GetUnitId_Real(script(), ZGen::Owner(Shared<LScriptObject>(battlefield())), lco.get(), "
         "*rc)"},
        {"self as owner", Call("self.GetUnitId"), "(script(), ZGen::Owner(self()), lco.get(), *rc)"},
        // A marker inside a text stays text.
        {"marker in a text", Call("next", {Text("$YRB<init>")}), R"("\044YRB<init>")"},
        // A script value's own truth, not whether it is null.
        {"truth of a value", Call("SetCanStartAI", {Call("tab_get", {"null", 1})}),
         "*rc, ZGen::GetBool(ZGen::TabGet(LRObj::kNull, 1 - 1)))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THAT(Generate({{"init", {c.call}}}), HasSubstr(c.expected));
    }
}

TEST_F(LGenClassTest, AnAssignmentConvertsToTheVariablesFirstType) {
    Json declareUnits;
    declareUnits.text = R"({"type": "vardef", "var_key": "units", "var_type": "XTable<LFightObject>"})";
    const std::string code = Generate({{"init",
                                        {Set("n", 1), Set("n", Call("GetUnitId")), declareUnits,
                                         Set("units", Call("tab_create", {"n"}))}}});
    // The first assignment fixed the type: a number.
    EXPECT_THAT(code, HasSubstr("double v_n{};"));
    EXPECT_THAT(code,
                HasSubstr("v_n = ZGen::ChangeTo<double>(LScriptHldObjectWrapper::Handle_GetUnitId_Real("));
    // A table made for a table of units is one, with no conversion.
    EXPECT_THAT(code, HasSubstr("std::shared_ptr<XTable<LFightObject>> v_units{};"));
    EXPECT_THAT(code, HasSubstr("v_units = ZGen::TabCreate<XTable<LFightObject>>(v_n);"));
    EXPECT_THAT(code, Not(HasSubstr("$FCT")));
}

TEST_F(LGenClassTest, AScriptThatCannotBeTranslatedFails) {
    EXPECT_THROW(Generate({{"init", {Set("a", "nobody")}}}), std::out_of_range);
    // An operand that no parameter takes, with whatever its call would do.
    EXPECT_THROW(Generate({{"init", {Call("SetCanStartAI", {1, Call("exit_script")})}}}),
                 std::invalid_argument);
    // Names become part of C++ names, and none may write source of its own.
    EXPECT_THROW(Generate({{"init", {}}, {"x() {} int y", {}}}), std::invalid_argument);
    EXPECT_THROW(Generate({{"init", {Set("a;b", 1)}}}), std::invalid_argument);
    EXPECT_THROW(GenScriptClassCode(*Script({{"init", {}}}, "a-b")), std::invalid_argument);
    CfgScript script(1, "demo");
    std::unique_ptr<StmtTag> tag = Tag("init", {}, true);
    static_cast<StmtFunction&>(*tag->m_stmtList[0]).funcName = "no_such_builtin";
    script.SetTag("init", std::move(tag));
    EXPECT_THROW(GenScriptClassCode(script), std::runtime_error);
    EXPECT_THAT(
        m_log.TakeErrors(),
        testing::Contains(HasSubstr("className:LScriptHldCmn  funcName:Handle_no_such_builtin_Real")));
}

TEST(LCSTypeUtilsTest, NamesMatchExactlyAndOnlyPlainNumbersAreNumeric) {
    EXPECT_EQ(LCSTypeUtils::GetCSType("int"), LCSType::Int);
    EXPECT_EQ(LCSTypeUtils::GetCSType("Int"), LCSType::Void);
    EXPECT_EQ(LCSTypeUtils::GetCSType("XTable<LFightObject>"), LCSType::XTable_LFightObject);
    EXPECT_EQ(LCSTypeUtils::GetCSType("XTable< LFightObject>"), LCSType::Void);
    EXPECT_EQ(LCSTypeUtils::GetCSType(LCSTypeUtils::GetRealType(LCSType::Dynamic)), LCSType::Object);
    EXPECT_TRUE(LCSTypeUtils::IsNumeric(LCSTypeUtils::GetRealType(LCSType::Float)));
    EXPECT_FALSE(LCSTypeUtils::IsNumeric(LRealType::FromScriptType("LBattleSide")));
    EXPECT_FALSE(LCSTypeUtils::IsNumeric(LCSTypeUtils::GetRealType(LCSType::LSkillIndex)));
    EXPECT_FALSE(LCSTypeUtils::IsNumeric({"int16_t", LRealType::Kind::Int16}));
    EXPECT_FALSE(LCSTypeUtils::IsNumeric({"decimal", LRealType::Kind::Decimal}));
}

TEST_F(LGenClassTest, NamesAndDefaults) {
    EXPECT_EQ(LGenUtils::ConverFirstUpperString("max_hp"), "MaxHp");
    EXPECT_EQ(LGenUtils::ConverFirstUpperString("a_b_c"), "ABC");
    EXPECT_EQ(LGenUtils::ConverFirstUpperString("_a__b_"), "AB");
    EXPECT_THAT(m_log.TakeErrors(), testing::Each(HasSubstr("ConverFirstUpperString err, item is empty")));
    LRealType side = LRealType::FromScriptType("ECAttachId");
    side.members = {{"Front", 2}, {"Back", -1}, {"Top", 0}};
    EXPECT_EQ(LGenUtils::GetTypeDefaultValueString(side), "Config::ECAttachId::Back");
    EXPECT_EQ(LGenUtils::GetTypeDefaultValueString(LRealType::FromScriptType("LRVSpan")), "LRVSpan::Empty()");
    EXPECT_EQ(LGenUtils::GetTypeDefaultValueString(LRealType::FromScriptType("float")), "0");
    EXPECT_EQ(LGenUtils::GetTypeDefaultValueString(LRealType::FromScriptType("LFightObject")), "nullptr");
}

}  // namespace
}  // namespace Zorlo
