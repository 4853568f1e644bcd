#include <fmt/core.h>
#include <gtest/gtest.h>

#include "battle/flow/LBattleSide.h"
#include "script/LScriptObject.h"
#include "script/builtins/BuiltinBinding.h"
#include "script/builtins/LScriptHldSkillEffects.h"
#include "script/values/Boxed.h"
#include "script/values/LRVRun.h"
#include "support/Fixtures.h"

namespace Zorlo::Testing {
namespace {

using Detail::ReadWrittenParams;
using Detail::ScriptParamType;
using Kind = BuiltinParam::Kind;

TEST(BuiltinBindingTest, TheWrittenListGivesEachParametersNameAndDefault) {
    // Commas and equals signs inside brackets belong to the parameter; a default keeps its own spelling.
    constexpr auto params = ReadWrittenParams<5>(
        "(const std::map<int, int>& pairs, int32_t count = -1, XVector3 at = XVector3::undefined, bool b = "
        "Same(1, 2), LRVSpan args)");
    static_assert(params[0].name == "pairs" && params[0].defaultValue.empty());
    EXPECT_EQ(params[1].name, "count");
    EXPECT_EQ(params[1].defaultValue, "-1");
    EXPECT_EQ(params[2].defaultValue, "XVector3::undefined");
    EXPECT_EQ(params[3].name, "b");
    EXPECT_EQ(params[3].defaultValue, "Same(1, 2)");
    EXPECT_EQ(params[4].name, "args");
    EXPECT_TRUE(ReadWrittenParams<0>("()").empty());

    // When compiled, these stop the build; at run time they throw.
    EXPECT_ANY_THROW(ReadWrittenParams<1>("(int32_t a, int32_t b)"));
    EXPECT_ANY_THROW(ReadWrittenParams<2>("(int32_t a)"));
    EXPECT_ANY_THROW(ReadWrittenParams<1>("int32_t a"));
}

template <class T>
std::pair<Kind, std::string> Described() {
    return {ScriptParamType<T>::Kind(), ScriptParamType<T>::Name()};
}

TEST(BuiltinBindingTest, ParametersAreTypedAsScriptsWriteTheirCppTypes) {
    using Pair = std::pair<Kind, std::string>;
    EXPECT_EQ(Described<int32_t>(), Pair(Kind::Number, "int"));
    EXPECT_EQ(Described<ScriptText>(), Pair(Kind::Text, "string"));
    EXPECT_EQ(Described<LRObj>(), Pair(Kind::Value, "IXData"));
    // Enumerations and classes by their own names, whatever their namespace.
    EXPECT_EQ(Described<LBattleSide>(), Pair(Kind::Enumeration, "LBattleSide"));
    EXPECT_EQ(Described<Config::ECAttachId>(), Pair(Kind::Enumeration, "ECAttachId"));
    EXPECT_EQ(Described<std::shared_ptr<LScriptObject>>(), Pair(Kind::Reference, "LScriptObject"));
    EXPECT_EQ(Described<std::shared_ptr<XTable<LFightObject>>>(),
              Pair(Kind::Reference, "XTable<LFightObject>"));
    // The bases of all objects and of all tables have the names that scripts give them.
    EXPECT_EQ(Described<std::shared_ptr<ScriptReferent>>(), Pair(Kind::Reference, "object"));
    EXPECT_EQ(Described<std::shared_ptr<XTableBase>>(), Pair(Kind::Reference, "XTable"));
}

/// A worker's parameter types; only the reader's types come from it.
void WorkerTypes(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult&, int32_t, int32_t, bool) {}

using Seen = std::tuple<int32_t, int32_t, bool>;

/// The worker as the declared handler calls it, by a name that has the defaults.
Seen Worker(int32_t first, int32_t second = 20, bool third = true) { return {first, second, third}; }

class BuiltinReaderTest : public FrameworkTest {};

TEST_F(BuiltinReaderTest, TheArgumentsThatACallLeavesOutTakeTheirDefaults) {
    std::optional<Seen> seen;
    const auto call = [&](auto&... values) { seen = Worker(values...); };
    const auto read = [&](int32_t argsLength, LRVSpan args) {
        seen.reset();
        CallWorkerWithDefaults<1>(WorkerTypes, call, argsLength, args);
        return seen;
    };
    LRVRun three{7, 8, false};
    EXPECT_EQ(read(3, three), Seen(7, 8, false));
    // The count of arguments decides what is left out, as the handlers written by hand have it.
    EXPECT_EQ(read(2, three), Seen(7, 8, true));
    EXPECT_EQ(read(1, three), Seen(7, 20, true));
    // One without a default is read all the same, and its absence throws.
    LRVRun none{};
    EXPECT_THROW(read(0, none), std::out_of_range);
    EXPECT_EQ(read(0, three), Seen(7, 20, true));
}

// A text argument is the text that the value's box holds, not a copy of it; anything but a text is none.
TEST_F(BuiltinReaderTest, ATextArgumentRefersToTheValuesOwnText) {
    const LRObj name("EVENT_A_NAME_LONGER_THAN_A_STRING_HOLDS_IN_PLACE");
    LRVRun args{name, 5, LRObj::kNull};
    const ScriptText text = ReadArgument<ScriptText>(args.span()[0]);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, *name.GetString());
    EXPECT_EQ(text->data(), Unbox<std::string>(name.obj.get())->data());
    EXPECT_FALSE(ReadArgument<ScriptText>(args.span()[1]));
    EXPECT_FALSE(ReadArgument<ScriptText>(args.span()[2]));
    EXPECT_EQ(m_log.TakeErrors().size(), 2u) << "each is logged, as a copy's read was";
    static_assert(!std::is_constructible_v<ScriptText, std::string&&> &&
                  !std::is_constructible_v<ScriptText, std::optional<std::string>&&>);
}

TEST(BuiltinBindingTest, EveryFrozenNameHasOneDeclarationAndAHandler) {
    const std::span<const BuiltinRow> fixed = BuiltinTable();
    ASSERT_EQ(fixed.size(), std::size(kFixedBuiltinNames));
    const std::vector<ScriptHandleSpanDele> handlers = BindBuiltinTable();
    for (size_t id = 0; id < fixed.size(); ++id) {
        EXPECT_EQ(fixed[id].id, static_cast<int32_t>(id));
        EXPECT_EQ(fixed[id].name, kFixedBuiltinNames[id]);
        EXPECT_TRUE(handlers.at(id)) << fixed[id].name;
    }
    const BuiltinBindings& hot = HotBuiltinBindings();
    ASSERT_EQ(hot.size(), std::size(kHotBuiltinNames));
    for (size_t index = 0; index < hot.size(); ++index) {
        EXPECT_EQ(hot[index].name, kHotBuiltinNames[index]);
        EXPECT_EQ(HotBuiltinTable()[index].name, kHotBuiltinNames[index]);
        EXPECT_TRUE(hot[index].handler) << hot[index].name;
    }
}

// The ids and names are frozen by their own list; what each row answers besides, the compiler of scripts and
// the exporter read, and a declaration that changed it by mistake would still build.
TEST(BuiltinBindingTest, EveryRowAnswersWhatItAlwaysHas) {
    std::string rows;
    for (const std::span<const BuiltinRow> table : {BuiltinTable(), HotBuiltinTable()}) {
        for (const BuiltinRow& row : table) {
            rows += fmt::format("{} {} {} {} {}\n", row.id, EnumName(row.library), row.name,
                                EnumName(row.result), static_cast<int32_t>(row.flags));
        }
    }
    const std::string_view expected =
#include "script/builtins/BuiltinRows.inc"
        ;
    EXPECT_EQ(rows, expected.substr(1));
}

}  // namespace
}  // namespace Zorlo::Testing
