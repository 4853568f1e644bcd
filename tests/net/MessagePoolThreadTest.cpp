/*
 * Checks that parsed protobuf messages are recycled without two holders ever sharing one object.
 * The first tests drive SlotPool directly with a counting type; the rest parse through pooled
 * parsers. Reuse shows as an equal raw address: a test notes an object's address, lets its last
 * reference go, parses again and compares. What a reused message holds is then judged by
 * serialising it, and the last test lets go of messages on another thread than the one that
 * parses.
 */
#include <google/protobuf/unknown_field_set.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "net/MessagePool.h"
#include "net/SlotPool.h"
#include "net/XProto.h"
#include "net/proto/Battle.pb.h"
#include "net/proto/vemra/Chat.pb.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

struct Counted {
    // How many threads hold the object now: zero while it is in the pool.
    std::atomic<int> holders = 0;
};

// The set starts with one object and the loop counts from 1, so kLimit - 1 more are taken. A set
// drops duplicates, so its size reaches kLimit only if every object was distinct; the Take after
// that gets null.
TEST(SlotPoolTest, AnObjectGivenBackIsTakenAgainAndThePoolEndsAtItsLimit) {
    SlotPool<Counted> pool;
    Counted* const first = pool.Take();
    pool.Give(first);
    EXPECT_EQ(pool.Take(), first);

    std::set<Counted*> taken{first};
    for (uint32_t count = 1; count < SlotPool<Counted>::kLimit; ++count)
        taken.insert(pool.Take());
    EXPECT_EQ(taken.size(), SlotPool<Counted>::kLimit);
    EXPECT_EQ(pool.Take(), nullptr);
    for (Counted* const object : taken)
        pool.Give(object);
}

// An object held by two threads at once would count two holders.
TEST(SlotPoolThreadTest, ThreadsThatTakeAndGiveAtOnceNeverHoldTheSameObject) {
    SlotPool<Counted> pool;
    std::atomic<int> shared = 0;
    // Each thread lets go in batches of uneven size: round 0 gives back one object, rounds 1 to 3
    // three, rounds 4 to 6 three, round 7 one again. No thread holds more than three, so the three
    // threads together need at most nine, and a null from Take is a failure.
    const auto churn = [&] {
        std::vector<Counted*> held;
        for (int round = 0; round < 20'000; ++round) {
            Counted* const object = pool.Take();
            ASSERT_NE(object, nullptr);
            // fetch_add returns the count before the addition, so anything but zero means another
            // holder.
            if (object->holders.fetch_add(1) != 0)
                ++shared;
            held.push_back(object);
            if (held.size() == 3 || round % 7 == 0) {
                for (Counted* const each : held) {
                    // The count must fall before Give: once given back, the object may be taken by
                    // another thread, which would see this holder still counted.
                    each->holders.fetch_sub(1);
                    pool.Give(each);
                }
                held.clear();
            }
        }
        for (Counted* const each : held) {
            each->holders.fetch_sub(1);
            pool.Give(each);
        }
    };
    { const std::jthread one(churn), two(churn), three(churn); }
    // The threads were joined at the end of the block above, so the count is final.
    EXPECT_EQ(shared, 0);
}

ZProto::PvpFrameRes Frame(int32_t frameNo) {
    ZProto::PvpFrameRes frame;
    frame.set_frameno(frameNo);
    frame.set_uniqueid(9);
    return frame;
}

Bytes FrameBody(int32_t frameNo) { return SerializeProto(Frame(frameNo)); }

class MessagePoolTest : public Testing::FrameworkTest {
protected:
    // One parser serves every Parse of a test, so an object let go after one call can come back
    // from the next.
    const MessageParser m_parser = XProto::PooledParserOf<ZProto::PvpFrameRes>();

    std::shared_ptr<ZProto::PvpFrameRes> Parse(int32_t frameNo) {
        return m_parser(FrameBody(frameNo)).As<ZProto::PvpFrameRes>();
    }
};

TEST_F(MessagePoolTest, AMessageThatIsHeldIsNotUsedAgainAndOneLetGoIs) {
    const std::shared_ptr<ZProto::PvpFrameRes> kept = Parse(1);
    std::shared_ptr<ZProto::PvpFrameRes> passing = Parse(2);
    // Kept only to compare addresses; it is not dereferenced once the message is let go.
    const ZProto::PvpFrameRes* const object = passing.get();
    ASSERT_NE(object, kept.get());
    passing.reset();
    std::shared_ptr<ZProto::PvpFrameRes> again = Parse(3);
    EXPECT_EQ(again.get(), object);

    // A weak reference holds it back too: it may still ask whether the message lives.
    const std::weak_ptr<ZProto::PvpFrameRes> watching = again;
    again.reset();
    // One object is held by kept and the other by the weak reference, so this parse needs a third.
    const std::shared_ptr<ZProto::PvpFrameRes> other = Parse(4);
    EXPECT_NE(other.get(), object);
    EXPECT_TRUE(watching.expired());
    EXPECT_EQ(kept->frameno(), 1);
    EXPECT_EQ(other->frameno(), 4);
    EXPECT_EQ(other->uniqueid(), 9);
}

// A message used again holds what its new body says, and nothing of the one before.
TEST_F(MessagePoolTest, AMessageUsedAgainHoldsOnlyItsNewBody) {
    const MessageParser parser = XProto::PooledParserOf<ZProto::PvpEndBoth>();
    ZProto::PvpEndBoth full;
    full.set_frameno(8);
    full.set_uniqueid(3);
    full.set_aresult(static_cast<ZProto::BattleEndType>(1));
    const ZProto::PvpEndBoth* object = nullptr;
    {
        // The inner block ends this message's life before the second parse, so that its object is
        // free by then.
        const AnyMessage first = parser(SerializeProto(full));
        object = first.As<ZProto::PvpEndBoth>().get();
    }
    ZProto::PvpEndBoth bare;
    bare.set_frameno(9);
    const std::shared_ptr<ZProto::PvpEndBoth> second = parser(SerializeProto(bare)).As<ZProto::PvpEndBoth>();

    // Without this check the next one would prove little: a new object has no old fields to lose.
    // A leftover unique id or result would lengthen the serialised form.
    EXPECT_EQ(second.get(), object);
    EXPECT_EQ(second->SerializeAsString(), bare.SerializeAsString());
}

// A frame holds two integers, fields 1 and 2, and no record: what its parse cannot place is dropped, also
// from a message used again.
TEST_F(MessagePoolTest, AFlatMessageKeepsNothingThatItsSchemaDoesNotDeclare) {
    // A tag is the field number times eight plus the wire type. 0x30 is field 6 as an integer,
    // 0x0D field 1 as four bytes, 0x33 and 0x34 open and close field 6 as a group, and 0x80 0x01
    // is 128, field 16. The 0x08 inside the group goes with the group, so only the 3 after it is
    // kept.
    const struct {
        const char* what;
        Bytes input;
        Bytes kept;
    } cases[] = {
        {"an unknown number", {0x30, 9, 0x08, 1}, {0x08, 1}},
        {"an integer sent as four bytes", {0x0D, 1, 2, 3, 4, 0x10, 2}, {0x10, 2}},
        {"a group", {0x33, 0x08, 1, 0x34, 0x08, 3}, {0x08, 3}},
        {"a long unknown number", {0x80, 0x01, 5, 0x10, 4}, {0x10, 4}},
        {"nothing unknown", {0x08, 7, 0x10, 8}, {0x08, 7, 0x10, 8}},
    };
    // Each frame is let go at the end of its case, so later cases can parse into a used object;
    // the second round gives the first case one too.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [what, input, kept] : cases) {
            const std::shared_ptr<ZProto::PvpFrameRes> frame = m_parser(input).As<ZProto::PvpFrameRes>();
            EXPECT_EQ(SerializeProto(*frame), kept) << what;
            EXPECT_TRUE(frame->GetReflection()->GetUnknownFields(*frame).empty()) << what;
        }
    }
}

// A chat message's list holds records that hold records in turn (the list is field 1, its records' users
// field 5, a user's id field 1): what the parse cannot place is dropped at every depth.
TEST_F(MessagePoolTest, ANestedMessageKeepsNothingThatItsSchemaDoesNotDeclare) {
    const MessageParser parser = XProto::PooledParserOf<Vemra::ChatInfoMsgRes>();
    const Bytes whole = {0x0A, 4, 0x2A, 2, 0x08, 7};
    // Lengths must shrink with what is dropped: the 6 of a record becomes 4 once the two bytes of
    // field 9 (0x48, 1) are gone. A record left with nothing stays in the list as 0x0A, 0.
    const struct {
        const char* what;
        Bytes input;
        Bytes kept;
    } cases[] = {
        {"at the top", {0x10, 1, 0x0A, 4, 0x2A, 2, 0x08, 7}, whole},
        {"in a record of the list", {0x0A, 6, 0x48, 1, 0x2A, 2, 0x08, 7}, whole},
        {"in a record's record", {0x0A, 6, 0x2A, 4, 0x08, 7, 0x48, 1}, whole},
        {"a list of records sent as an integer", {0x0A, 2, 0x28, 3}, {0x0A, 0}},
        {"in the second record of the list", {0x0A, 0, 0x0A, 2, 0x48, 1}, {0x0A, 0, 0x0A, 0}},
        {"nothing unknown", whole, whole},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& [what, input, kept] : cases)
            EXPECT_EQ(SerializeProto(*parser(input).As<Vemra::ChatInfoMsgRes>()), kept) << what;
    }
}

TEST_F(MessagePoolTest, ADamagedBodyThrowsAndItsObjectIsUsedForTheNext) {
    // A tag with no value after it.
    EXPECT_THROW(m_parser(Bytes{0x08}), InvalidProtoError);
    const std::shared_ptr<ZProto::PvpFrameRes> next = Parse(5);
    EXPECT_EQ(next->frameno(), 5);
}

TEST_F(MessagePoolTest, ALargeBodyGetsAMessageOfItsOwn) {
    const MessageParser parser = XProto::PooledParserOf<Vemra::ChatCustomMsg>();
    Vemra::ChatCustomMsg small, large;
    small.set_content("short");
    // The content alone is as long as the limit; its tag and length take the body past it.
    large.set_content(std::string(MessagePool::kLargestPooledBody, 'x'));
    // The temporary message dies with this statement, so its object is free when the large body is
    // parsed.
    const Vemra::ChatCustomMsg* smallObject = parser(SerializeProto(small)).As<Vemra::ChatCustomMsg>().get();
    const std::shared_ptr<Vemra::ChatCustomMsg> parsed =
        parser(SerializeProto(large)).As<Vemra::ChatCustomMsg>();

    EXPECT_NE(parsed.get(), smallObject);
    EXPECT_EQ(parsed->content(), large.content());
    EXPECT_EQ(parser(SerializeProto(small)).As<Vemra::ChatCustomMsg>().get(), smallObject);
}

TEST_F(MessagePoolTest, PastThePoolsLimitAMessageIsMadeOfItsOwn) {
    std::vector<std::shared_ptr<ZProto::PvpFrameRes>> held;
    // The bound is inclusive: kLimit + 1 messages are held at once, and the last is the one past
    // the limit.
    for (uint32_t count = 0; count <= SlotPool<Counted>::kLimit; ++count)
        held.push_back(Parse(static_cast<int32_t>(count)));

    EXPECT_EQ(held.back()->frameno(), static_cast<int32_t>(SlotPool<Counted>::kLimit));
    EXPECT_EQ(held.front()->frameno(), 0);
}

// The registry may be cleared, and its pools with it, while a handler still holds a message.
TEST_F(MessagePoolTest, AMessageOutlivesItsPool) {
    // Made directly, so that the test holds the reference that it drops.
    std::shared_ptr<MessagePool> pool = MessagePool::Make(ZProto::PvpFrameRes::default_instance());
    const AnyMessage kept = pool->Parse(FrameBody(6));
    pool.reset();
    EXPECT_EQ(kept.As<ZProto::PvpFrameRes>()->frameno(), 6);
}

// The network thread parses, the main thread lets go: each object goes back only after its reader is done.
TEST_F(MessagePoolTest, MessagesParsedOnOneThreadAndDroppedOnAnotherComeBackWhole) {
    std::atomic<bool> isDone = false;
    std::vector<std::shared_ptr<ZProto::PvpFrameRes>> handedOver;
    std::mutex lock;
    // Declared after everything it uses, because its destructor joins: a failed assertion that
    // returns early still waits for the thread before the lock and the list go.
    const std::jthread parsing([&] {
        for (int32_t frameNo = 0; frameNo < 20'000; ++frameNo) {
            std::shared_ptr<ZProto::PvpFrameRes> message = Parse(frameNo);
            const std::scoped_lock held(lock);
            handedOver.push_back(std::move(message));
        }
        isDone = true;
    });
    int32_t expected = 0;
    // isDone is set after the last push, and the count keeps the loop going until what was pushed
    // before it has been checked.
    while (!isDone || expected < 20'000) {
        std::vector<std::shared_ptr<ZProto::PvpFrameRes>> taken;
        {
            const std::scoped_lock held(lock);
            // Swapping keeps the lock short. The messages are read and then let go outside it,
            // while the other thread parses into objects that come back.
            taken.swap(handedOver);
        }
        for (const std::shared_ptr<ZProto::PvpFrameRes>& message : taken) {
            // A single thread appends in order, so an object overwritten while still held would
            // show a wrong number here.
            ASSERT_EQ(message->frameno(), expected);
            ++expected;
        }
    }
}

}  // namespace
}  // namespace Zorlo
