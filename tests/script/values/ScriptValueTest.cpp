/*
 * Pins down how script values are passed, compared, converted and stored. LRObj holds a variable,
 * LRV an argument, and the XD types are value objects. An LRV may refer to a slot of the shared
 * LRVHeap, and LRVRun and LRVCallRun decide how long such arguments live. Many reads of a wrong or
 * stale value log an error and answer a default, so a check is often followed by ExpectLogged,
 * which takes the entry before the next step. The last tests cover LScriptEnumerator and what its
 * copies share.
 */
#include <cmath>

#include "script/LScriptExecResult.h"
#include "script/values/LRVCallRun.h"
#include "script/values/LRVRun.h"
#include "script/values/XDReferences.h"
#include "script/values/XDScalars.h"
#include "script/values/XTable.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Thing : ScriptReferent {};

class ScriptValueTest : public Testing::FrameworkTest {
protected:
    // Wants exactly one entry since the log was last taken, so an extra error fails the check as
    // well.
    void ExpectLogged(const std::string& text) {
        EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr(text)));
    }

    // The heap is shared, so the tests that expect slot 0 or an exact count need it empty when
    // they start.
    LRVHeap& m_heap = LRVHeap::share();
};

/// The road of a value into a built-in and back into a variable.
LRObj ThroughACall(const LRObj& value) {
    // The run owns the slot of its argument, and the result is made before the run ends.
    LRVRun args{value};
    return LRObj::ParseFrom(args.span()[0]);
}

TEST_F(ScriptValueTest, TextsAndVectorsKeepTheirIdentityOnlyThroughCopies) {
    const LRObj text = "fire";
    const LRObj vector = XVector3(1, 2, 3);
    for (const LRObj& value : {text, vector, LRObj::kNull, LRObj::kTrue, LRObj(std::make_shared<Thing>())}) {
        EXPECT_TRUE(ThroughACall(value).IsSame(value)) << value.ToString();
        EXPECT_TRUE(LRObj::ParseFromSlow(value.ToIXData()).IsSame(value)) << value.ToString();
    }
    // Equal content is not enough for LRObj: two texts or vectors made apart are different values.
    EXPECT_FALSE(text.IsSame(LRObj("fire")));
    EXPECT_FALSE(vector.IsSame(LRObj(XVector3(1, 2, 3))));
    EXPECT_FALSE(LRObj::kNull.IsSame(LRObj()));
    EXPECT_FALSE(LRObj::kTrue.IsSame(LRObj(1)));

    const XDString wrappedText("fire");
    const XDVector3 wrappedVector({1, 2, 3});
    // An XDString hands out the same text each time, while an XDVector3 yields a new value at each
    // conversion.
    EXPECT_TRUE(LRObj(wrappedText).IsSame(LRObj(wrappedText)));
    EXPECT_FALSE(LRObj(wrappedVector).IsSame(LRObj(wrappedVector)));
    EXPECT_TRUE(LRObj::ParseFromSlow(text.obj).IsSame(text));
    EXPECT_FALSE(LRObj::ParseFromSlow(vector.obj).IsSame(vector));
}

TEST_F(ScriptValueTest, NullIsUndefinedOrAnEmptyReference) {
    EXPECT_TRUE(LRObj().IsNull());
    EXPECT_TRUE(LRObj::kNull.IsNull());
    EXPECT_FALSE(LRObj::kNull.IsUndefined());
    EXPECT_TRUE(LRV::CreateStringRO_Dangerous(std::nullopt).IsNull());
    EXPECT_FALSE(LRV(false).IsNull());
    EXPECT_FALSE(LRObj("").IsNull());
    // An empty text counts as null in an XDString but not in an LRObj.
    EXPECT_TRUE(XDString("").IsNull());
}

TEST_F(ScriptValueTest, AReadOfTheWrongKindLogsAndAnswersADefault) {
    const LRV number(7);
    EXPECT_FALSE(number.GetBool());
    ExpectLogged("LRV is not bool type");
    EXPECT_EQ(number.GetString(), std::nullopt);
    ExpectLogged("LRV is not XDString type");
    EXPECT_EQ(number.GetVector3(), XVector3::zero);
    ExpectLogged("LRV is not XDVector3 type");
    EXPECT_EQ(number.GetTable(), nullptr);
    ExpectLogged("LRV is not XDTable type");
    EXPECT_EQ(LRObj::kTrue.GetInt(), 0);
    ExpectLogged("LRObj is not number type");
    // The default depends on the class: a number in an LRV answers zero for a vector, an XDNumber
    // answers undefined.
    EXPECT_EQ(XDNumber(1).GetVector3(), XVector3::undefined);
    ExpectLogged("it should be override in XDVector3");
    EXPECT_TRUE(LRObj::ParseFrom(XDBool()).IsUndefined());
    ExpectLogged("LRObj.PareFrom undefined error");
    EXPECT_TRUE(LRV::ParseFrom_Dangerous(XDBool()).IsUndefined());
}

TEST_F(ScriptValueTest, ArgumentsTruncateAndSaturateWhereValueObjectsNudge) {
    // The argument drops the fraction of 2.99995 and gives 2, while the value object allows for a
    // small error and gives 3. Out of range, an argument stops at the nearest limit, so -1 becomes
    // 0u, where a value object throws.
    EXPECT_EQ(LRV(2.99995).GetInt(), 2);
    EXPECT_EQ(XDNumber(2.99995).GetInt(), 3);
    EXPECT_EQ(LRV(-7.9).GetInt(), -7);
    EXPECT_EQ(LRV(-1).GetUInt(), 0u);
    EXPECT_EQ(LRV(1e300).GetValue<int32_t>(), INT32_MAX);
    EXPECT_EQ(LRV(std::nan("")).GetLong(), 0);
    EXPECT_EQ(XDNumber(-0.5).GetUInt(), 0u);
    EXPECT_THROW(XDNumber(-0.6).GetUInt(), std::overflow_error);
}

TEST_F(ScriptValueTest, ArithmeticRoundsToThreeDecimalsAndThenToSingle) {
    // The sum is rounded to 0.3 and then stored as the nearest single, hence the trailing digits.
    EXPECT_EQ(LRV(0.1).Add(LRV(0.2)).GetDouble(), 0.30000001192092896);
    // A tie goes to the even digit: 3.0005 lies between 3.000 and 3.001 and becomes 3.000, while
    // 3.0015 becomes 3.002.
    EXPECT_EQ(LRV(1).Add(LRV(2.0005)).GetDouble(), 3.0);
    EXPECT_EQ(LRV(1).Add(LRV(2.0015)).GetDouble(), 3.002000093460083);
    EXPECT_EQ(LRObj(2).Div(3).GetFloat(), 0.667f);
    // The result 16777217 is 2^24 + 1, which a single cannot hold, so it falls back to 16777216.
    EXPECT_EQ(LRObj(16777216).Sub(-1).GetDouble(), 16777216.0);

    EXPECT_EQ(LRObj(5).Mul("5").GetDouble(), 0);
    ExpectLogged("type is invalid,not both number");
    EXPECT_EQ(LRObj(5).Div(0).GetDouble(), 0);
    ExpectLogged("divisor is zero");
    // The divisor is not zero, but so small that it is treated as zero.
    EXPECT_EQ(XDNumber(5).Div(XDNumber(1e-60)).GetDouble(), 0);
    ExpectLogged("XData Div Error, rightNumber is 0 !");
}

TEST_F(ScriptValueTest, ThePoolReusesItsLowestSlotAndGrowsInSteps) {
    std::vector<LRV> values;
    while (values.size() < 513)
        values.push_back(LRV(LRObj::kNull));
    // The 513 values fill slots 0 to 512. The last one no longer fits into 512 places, and the
    // capacity is then 640, which is 128 more.
    EXPECT_EQ(values.back().value, 512);
    EXPECT_EQ(m_heap.Capacity(), 640);

    values[40].Reset();
    values[3].Reset();
    // Giving a slot back twice does no harm and leaves no log entry.
    values[3].Reset();
    // The lowest free slot is 3. The temporary does not free it when it dies, so the next value
    // gets 40, and the one after that has to go past the end, to 513.
    EXPECT_EQ(LRV(LRObj::kNull).ToString(), "LRV.XDObject,value:3");
    EXPECT_EQ(LRV("a").value, 40);
    EXPECT_EQ(LRV("b").value, 513);
}

TEST_F(ScriptValueTest, AStaleValueReadsAsNothingWhateverTookItsSlot) {
    const LRV text("a");
    text.Reset();
    EXPECT_EQ(text.GetString(), std::nullopt);
    ExpectLogged("LRVHeap.GetObj Error,value is nothing, index:0 ");

    const LRV table(std::make_shared<XTable<IXData>>());
    m_heap.Clear();
    EXPECT_TRUE(table.IsNull());
    ExpectLogged("LRVHeap.GetObj Error,index not invalid,0 ");

    // Takes slot 0 after text and table have both had it, yet neither of them may read the
    // newcomer.
    const LRV newcomer(XVector3::one);
    EXPECT_EQ(text.GetString(), std::nullopt);
    EXPECT_EQ(table.GetTable(), nullptr);
}

TEST_F(ScriptValueTest, MisusesOfThePoolAreLoggedAndChangeNothing) {
    const LRV stale("a");
    m_heap.Clear();
    stale.Reset();
    ExpectLogged("LRVHeap.Remove Error,index not invalid,0 ");

    m_heap.SetBit(-1, true);
    ExpectLogged("LRVHeap Set value error, index < 0 ,-1 True");
    // The marks are kept in words of 32 bits: 10'000 is 312 * 32 + 16, so the message names word
    // 312 and bit 16.
    m_heap.SetBit(10'000, false);
    ExpectLogged("LRVHeap Set value error, index invalid 312,10000 16");

    // A slot whose mark was cleared behind its value's back is not taken twice.
    const LRV first("first");
    // Slot 0 now looks free but still holds its value. The next value is refused with the index -1
    // instead of overwriting it.
    m_heap.SetBit(0, false);
    EXPECT_EQ(LRV("second").value, -1);
    ExpectLogged("LRVHeap Add value error,  index:0 , pool.Count:1second");
    EXPECT_EQ(first.GetString(), "first");
    // Mark and value of slot 0 disagree by now, and the heap outlives the test.
    m_heap.Clear();
}

TEST_F(ScriptValueTest, ARunGivesItsSlotsBackOnceHoweverLongItIs) {
    auto thing = std::make_shared<Thing>();
    std::optional<LRV> bystander;
    {
        LRVRun run;
        for (int index = 0; index < 20; ++index) {
            run.Add(index);
            run.Add(thing);
        }
        const LRVSpan args = run;
        // Of the 40 arguments, only the 20 objects take a slot. The numbers are held in the
        // arguments themselves.
        EXPECT_EQ(m_heap.Count(), 20);
        EXPECT_EQ(args[2].GetInt(), 1);
        EXPECT_EQ(LROArray(args.From(38))[0].GetInt(), 19);
        // A start past the end gives an empty span, while reading a single place outside throws.
        EXPECT_EQ(args.From(41).Length(), 0);
        EXPECT_THROW(args[40], std::out_of_range);
        EXPECT_THROW(args[-1], std::out_of_range);

        // The slots are free before the run ends, and "kept" moves into one of them. If the run
        // gave them back a second time, the bystander would be lost.
        args.Reset();
        bystander = LRV("kept");
    }
    EXPECT_EQ(bystander->GetString(), "kept");
    EXPECT_EQ(thing.use_count(), 1);

    const std::vector<IXDataRef> broken{std::make_shared<XDString>("a"), nullptr};
    EXPECT_THROW(LRVRun{broken}, NullError);
    // The one value left is the bystander, so the slot taken for "a" was given back although the
    // run could not be built.
    EXPECT_EQ(m_heap.Count(), 1);
}

TEST_F(ScriptValueTest, ACallsArgumentsTakeNoSlotOfThePoolAndLiveUntilItReturns) {
    auto thing = std::make_shared<Thing>();
    std::optional<LRV> copy;
    {
        LRVCallRun outer;
        outer.Add("fire");
        outer.Add(LRObj(thing));
        // An undefined argument is logged but keeps its place, so args[2] can be read below.
        outer.Add(LRObj());
        ExpectLogged("LRObj rvType is undefined!");
        {
            LRVCallRun inner;
            inner.Add(LRObj(thing));
            EXPECT_EQ(LRVSpan(inner)[0].GetValue<Thing>(), thing);
            // The three owners are the local variable, the outer run and the inner run.
            EXPECT_EQ(thing.use_count(), 3);
        }
        const LRVSpan args = outer;
        EXPECT_EQ(m_heap.Count(), 0);
        // Clearing the pool does not touch the arguments of a call, since they are not stored
        // there.
        m_heap.Clear();
        const std::optional<std::string_view> text = args[0].GetStringView();
        EXPECT_EQ(text, "fire");
        EXPECT_EQ(args[1].GetObject(), thing);
        EXPECT_TRUE(args[2].IsUndefined());

        // As a callee that starts a tag with the rest of its arguments gives them back.
        copy = args[1];
        // Gives back the arguments from position 1 on. The text at position 0 stays, and so does
        // the view into it.
        args.From(1).Reset();
        EXPECT_EQ(thing.use_count(), 1);
        EXPECT_EQ(args[1].GetObject(), nullptr);
        EXPECT_EQ(copy->GetObject(), nullptr);
        // There is one entry for two reads: args[1] was reset itself and answers quietly, while
        // the copy still refers to the freed place. That place has a negative index, unlike the
        // slots of the pool, which start at 0.
        ExpectLogged("LRVHeap.GetObj Error,value is nothing, index:-3 ");
        EXPECT_EQ(text, "fire");
    }
    EXPECT_EQ(copy->GetObject(), nullptr);
    ExpectLogged("LRVHeap.GetObj Error,index not invalid,-3 ");

    {
        LRVCallRun longer;
        for (int index = 0; index < 20; ++index)
            longer.Add(LRObj(thing));
        // Arguments beyond kKeptCapacity go to the pool and are given back with the rest when the
        // run ends.
        EXPECT_EQ(m_heap.Count(), 20 - LRVCallRun::kKeptCapacity);
        EXPECT_EQ(LRVSpan(longer)[19].GetObject(), thing);
        EXPECT_EQ(thing.use_count(), 21);
    }
    EXPECT_EQ(m_heap.Count(), 0);
    EXPECT_EQ(thing.use_count(), 1);
}

TEST_F(ScriptValueTest, ValueObjectsCompareByContent) {
    const auto thing = std::make_shared<Thing>();
    EXPECT_TRUE(XDString("a").IsSame(XDString("a")));
    EXPECT_TRUE(XDString("a").IsSame(Box("a")));
    EXPECT_TRUE(XDNumber(1).IsSame(Box(1u)));
    EXPECT_FALSE(XDNumber(1).IsSame(XDBool(true)));
    EXPECT_TRUE(XDVector3(XVector3::up).IsSame(XDVector3(XVector3::up)));
    EXPECT_TRUE(XDObject(thing).IsSame(XDObject(thing)));
    EXPECT_FALSE(XDObject(thing).IsSame(XDObject(std::make_shared<Thing>())));
    // Two boxes with the same content are equal, while two referents are equal only if they are
    // the same object.
    EXPECT_TRUE(XDObject(Box(true)).IsSame(XDObject(Box(true))));
    EXPECT_TRUE(XDObject(nullptr).IsSame(XDString("")));
}

TEST_F(ScriptValueTest, AFailedConversionThrowsFromAnArgumentAndIsLoggedByAValueObject) {
    const auto thing = std::make_shared<Thing>();
    EXPECT_EQ(LRObj(thing).GetValue<Thing>(), thing);
    EXPECT_EQ(LRObj::kNull.GetValue<Thing>(), nullptr);
    EXPECT_EQ(LRObj(1.5).GetValue<std::string>(), "1.5");
    EXPECT_THROW(LRObj(3).GetValue<Thing>(), CastError);
    EXPECT_THROW(LRObj(thing).GetValue<XVector3>(), CastError);
    // Null can become an empty reference, but there is no null vector, so this throws.
    EXPECT_THROW(LRObj::kNull.GetValue<XVector3>(), NullError);

    EXPECT_EQ(XDObject(thing).GetValue<Thing>(), thing);
    EXPECT_EQ(XDObject(thing).GetValue<XTableBase>(), nullptr);
    ExpectLogged("XData change type error,");
}

TEST(LScriptEnumeratorTest, CopiesShareOneStop) {
    int polls = 0;
    // The condition holds at its second call. The copy makes that call and stops the wait for
    // both, so the last Poll does not ask again and polls stays at 2.
    LScriptEnumerator wait([&] { return ++polls == 2; });
    LScriptEnumerator copy = wait;
    EXPECT_TRUE(wait.Poll());
    EXPECT_FALSE(copy.Poll());
    EXPECT_FALSE(wait.Poll());
    EXPECT_EQ(polls, 2);

    LScriptEnumerator endless([] { return false; });
    // The stop set through a temporary copy reaches the original, although the copy is gone by
    // then.
    LScriptEnumerator(endless).SetStop();
    EXPECT_FALSE(endless.Poll());
}

TEST(LScriptEnumeratorTest, AResetCopyStopsWaitingAndStillStopsTheOthers) {
    LScriptEnumerator wait([] { return false; });
    LScriptEnumerator reset = wait.GetEnumerator();
    reset.Reset();
    EXPECT_FALSE(reset.Poll());
    EXPECT_TRUE(wait.Poll());
    EXPECT_EQ(reset.Current(), nullptr);
    // The reset copy has lost its condition but not its link to the shared stop.
    reset.SetStop();
    EXPECT_FALSE(wait.Poll());
}

}  // namespace
}  // namespace Zorlo
