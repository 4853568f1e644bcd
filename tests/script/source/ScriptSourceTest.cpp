/*
 * Decodes small JSON texts with ScriptSource and checks the statement tree, or the error, that
 * comes out. InInit and Print wrap a fragment into larger JSON, so a case holds little more than
 * the part it is about. The first tests read well-formed texts. The last two set the modes of
 * OnSlip against each other: some faults throw even under GoOn, while lesser slips throw under
 * Fail and under GoOn are passed over, with or without a log entry.
 */
#include <fmt/core.h>

#include "battle/flow/LInterface.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/source/ScriptSource.h"
#include "script/tree/StmtCondition.h"
#include "script/tree/StmtFor.h"
#include "script/tree/StmtFunction.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using namespace testing;

// A count of zero or less gives an empty text.
std::string Repeat(std::string_view text, int count) {
    std::string repeated;
    while (count-- > 0)
        repeated += text;
    return repeated;
}

// The statement is pasted in as raw text, so a fragment can spill over into the tag: one with a
// second "1" member after a comma gives init two members of the same name.
std::string InInit(const std::string& statement) { return R"({"init": {"1": )" + statement + "}}"; }
std::string Print(const std::string& arguments) {
    return R"({"type": "function", "func_name": "print", "func_args": [)" + arguments + "]}";
}

class ScriptSourceTest : public Testing::FrameworkTest {
protected:
    // Comes before the first Decode because decoding looks built-in names up: print is accepted,
    // while Print is reported as unknown.
    ScriptSourceTest() { LInterface::ScriptHandlerMgr().Init(); }

    static std::shared_ptr<CfgScript> Decode(std::string_view text, OnSlip onSlip = OnSlip::Fail) {
        return ScriptSource::Decode(1, "test", text, onSlip);
    }

    // Matches a part of the message, so a case can name just the place and the fault. The
    // exception must still be a ScriptSourceError.
    static auto FailsWith(const std::string& fault) {
        return ThrowsMessage<ScriptSourceError>(HasSubstr(fault));
    }
};

// The keys are out of numeric order on purpose: "10" stands before "2" and must stay there, and so
// must condition "9" before "1". The member "note" is a valid statement under a key that is no
// number, and it is left out, which is why two statements remain of three.
TEST_F(ScriptSourceTest, TagsAndStatementsKeepTheOrderOfTheText) {
    const auto script = Decode(R"({
        "main": {},
        "init": {
            "tag_param": ["who", {"param_name": "times", "param_type": "int"}],
            "10": {"type": "for", "for_item": "unit", "for_item_type": "LFightObject", "for_list": "units",
                   "1": {"type": "function", "func_owner": "unit", "func_name": "GetAttr", "func_args": [1, 2]}},
            "note": {"type": "vardef"},
            "2": {"type": "condition", "false_statement": [{"type": "vardef", "var_key": "x", "var_value": 1}],
                  "condition": {"type": "cond_combine", "out_logic": "!", "in_logic": "||",
                      "9": {"type": "cond_item", "left_param": "a", "compare": "<=", "right_param": 2},
                      "1": {"type": "cond_item", "left_param": "b", "compare": "!=", "right_param": "null"}}}
        }})");
    const StmtTag& init = *script->GetTagStmt("init");
    EXPECT_EQ(script->GetTagStmt("main")->m_tagId, 1);
    EXPECT_EQ(init.m_tagId, 2);
    // A parameter given as a bare name gets the type object.
    EXPECT_THAT(init.m_params, ElementsAre(FieldsAre("who", "object", _), FieldsAre("times", "int", _)));
    ASSERT_THAT(init.m_stmtList, SizeIs(2));

    const auto& loop = dynamic_cast<const StmtFor&>(*init.m_stmtList[0]);
    // The three texts are joined so that one comparison covers them. Nothing follows LFightObject,
    // so the key of the loop is empty, unlike that of the condition below, which keeps its "2".
    EXPECT_EQ(loop.ToString() + loop.forItemType + loop.m_jsonKey, "for ( unit in units)LFightObject");
    const auto& call = dynamic_cast<const StmtFunction&>(*loop.m_stmtList.at(0));
    EXPECT_EQ(call.ToString(), " unit.GetAttr(1,2)");
    EXPECT_EQ(call.m_funcId, 16);

    const auto& condition = dynamic_cast<const StmtCondition&>(*init.m_stmtList[1]);
    EXPECT_EQ(condition.m_jsonKey, "2");
    EXPECT_EQ(condition.m_condCombine->ToString(), "UNDEFINED(NOT(a LESS_EQUAL 2 OR b NOT_EQUAL null))");
    // The text has no true branch, and that gives a null pointer rather than an empty collection.
    EXPECT_EQ(condition.m_trueStmt, nullptr);
    EXPECT_EQ(condition.m_falseStmt->m_stmtList.at(0)->ToString(), "x=1");
}

// A script with few tags is searched apart from one with many.
TEST_F(ScriptSourceTest, EachTagIsFoundByItsNameAndNoOtherName) {
    for (const int count : {1, 3, 8, 9, 20}) {
        SCOPED_TRACE(count);
        std::string text = "{";
        for (int i = 0; i < count; ++i)
            text += fmt::format(R"({}"tag{}": {{}})", i ? "," : "", i);
        const auto script = Decode(text + "}");
        for (int i = 0; i < count; ++i) {
            const std::string name = fmt::format("tag{}", i);
            const StmtTag* tag = script->GetTagStmt(name);
            ASSERT_NE(tag, nullptr) << name;
            EXPECT_EQ(tag->tagName(), name);
        }
        // The near misses are the empty name, the part shared by the tags, a tag name with a digit
        // more, one in another case, and the first number not in use, such as tag3 for a count of
        // 3.
        const std::string next = fmt::format("tag{}", count);
        for (const std::string_view other :
             std::initializer_list<std::string_view>{"", "tag", "tag01", "Tag0", next})
            EXPECT_EQ(script->GetTagStmt(other), nullptr) << other;
    }
}

TEST_F(ScriptSourceTest, AnOperandsKindFollowsFromItsForm) {
    using enum LMidType;
    // Quotes inside a text make it a string and keep the blanks between them, so " hp" keeps its
    // blank. Without them, a single word of letters, digits or underscores is a pointer, even 12,
    // and keeps its outer blanks. Other texts, such as two words or -1, are strings and are
    // trimmed. A lone quote stands for itself.
    const std::tuple<std::string, LMidType, std::string> cases[] = {
        {"-2.5", NUMBER, "-2.5"},
        {"null", VOID, "[LMidVal] null"},
        {R"(" false ")", BOOL, "False"},
        {R"("hp_2")", POINTER, "hp_2"},
        {R"("12")", POINTER, "12"},
        {R"(" hp ")", POINTER, " hp "},
        {R"(" \" hp\" ")", STRING, " hp"},
        {R"("\"\"")", STRING, ""},
        {R"("\"")", STRING, "\""},
        {R"(" two words ")", STRING, "two words"},
        {R"("-1")", STRING, "-1"},
        {Print("1"), FUNCTION, " print(1)"},
        {R"({"type": "kv", "kv_name": "a", "kv_value": 1})", KV, "StmtType:SCRIPT_TYPE_KV jsonKey:"},
    };
    for (const auto& [json, kind, text] : cases) {
        const LMidVal operand = ScriptSource::DecodeJson(SourceNode::Parse(json, OnSlip::Fail));
        EXPECT_EQ(operand.midType(), kind) << json;
        EXPECT_EQ(operand.ToString(), text) << json;
    }
}

TEST_F(ScriptSourceTest, WhatCannotBeAScriptIsAnErrorThatNamesThePlace) {
    // Opens a loop and stops where its first statement belongs, so each use has to add that
    // statement and a closing brace.
    const std::string loop = R"({"type": "for", "for_item": "a", "for_list": "b", "1": )";
    // The place is a path through the text: 1.func_args[1] is the second argument of statement 1
    // in its tag. The 100'000 brackets are not closed, so a fault about depth, not about the end
    // of the text, shows that parsing gives up on the way down.
    const std::pair<std::string, std::string> cases[] = {
        {"{\n\"init\": ", "parse error at line 2"},
        {"[]", "expected an object"},
        {R"({"init": 3})", "tag init: expected an object"},
        {R"({"init": {"tag_param": [{"param_name": "a"}]}})",
         R"(tag init, tag_param[0]: "param_type" is missing)"},
        {InInit("{}"), R"(tag init, 1: "type" is missing)"},
        {InInit(R"({"type": "function", "func_name": "print", "func_args": 1})"),
         "1.func_args: expected a list"},
        {InInit(R"({"type": "vardef", "var_key": []})"), "1.var_key: expected a text"},
        {InInit(Print(R"(1, {"type": "tuple"})")), "tag init, 1.func_args[1]: tuples are not supported"},
        {InInit(loop + "7}"), "tag init, 1.1: expected an object"},
        {InInit(Repeat(loop, 300) + Print("") + Repeat("}", 300)),
         "tag init: statements are nested more than"},
        {InInit(Repeat("[", 100'000)), "tag init: nested too deeply"},
    };
    for (const auto& test : cases)
        EXPECT_THAT([&] { Decode(test.first, OnSlip::GoOn); }, FailsWith(test.second));
}

TEST_F(ScriptSourceTest, ASlipIsAnErrorOrElseIsPassedOver) {
    // The fields are the statement, the error under Fail, and the log entry and first decoded
    // statement under GoOn. An empty decoded means that the statement was dropped. A call to an
    // unknown built-in is kept, a bad argument becomes SM_NONE, and of two members with one name
    // the later wins.
    const struct {
        std::string statement;
        std::string fault;
        std::string logged;
        std::string decoded;
    } cases[] = {
        {R"({"type": "function", "func_name": "Print", "func_args": []})", R"(unknown built-in "Print")",
         "funcName Print is not avaliable in script", " Print()"},
        {R"({"type": "while"})", R"(unknown type "while")", "Convert ScriptStmt error, unsupport type", ""},
        {Print("true"), "func_args[0]: expected a number", "BaseVal parse error ,unknow type",
         " print(SM_NONE)"},
        {R"("text")", "tag init, 1: expected an object", "", ""},
        {Print("1") + R"(, "1": )" + Print("2"), R"(tag init: two members are named "1")", "", " print(2)"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.fault);
        EXPECT_THAT([&] { Decode(InInit(test.statement)); }, FailsWith(test.fault));

        const auto script = Decode(InInit(test.statement), OnSlip::GoOn);
        const auto& body = script->GetTagStmt("init")->m_stmtList;
        EXPECT_EQ(body.empty() ? "" : body.front()->ToString(), test.decoded);
        if (!test.logged.empty()) {
            // The log is not emptied between the two decodes, so exactly one entry also shows that
            // the decode that threw had logged nothing.
            EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr(test.logged)));
        }
    }
}

}  // namespace
}  // namespace Zorlo
