/*
 * Checks the quest and chat messages of the Vemra protocol by filling them through their setters,
 * comparing the serialized bytes, and parsing bytes back. Most of the interest lies in what is
 * left out: scalars at zero disappear, whereas list entries and submessages that were created are
 * written even when empty. The two round trips build a nested message, compare it with hand-laid
 * bytes, read those bytes and serialize the result again. The tests are independent of one
 * another.
 */
#include <gmock/gmock.h>

#include "framework/core/proto/ParseProto.h"
#include "net/proto/vemra/Chat.pb.h"
#include "net/proto/vemra/Quests.pb.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;

TEST(VemraQuestsTest, VipQuestIdsArePackedAndReadInEitherForm) {
    Vemra::VIPQuest vip;
    EXPECT_EQ(SerializeProto(vip), Bytes());
    vip.add_idlist(0);
    EXPECT_EQ(SerializeProto(vip), Bytes({26, 1, 0}));  // unlike a scalar, a listed 0 is written

    // Without this the 0 added above would lead the list.
    vip.clear_idlist();
    for (int32_t id : {1, 2, 300}) {
        vip.add_idlist(id);
    }
    // Tag 26 is field 3 as a length-delimited run. The length counts bytes, not ids: 300 takes two
    // (172, 2), so three ids make 4.
    EXPECT_EQ(SerializeProto(vip), Bytes({26, 4, 1, 2, 172, 2}));

    // Tag 24 is the same field 3 as single varints, one tag for each id.
    EXPECT_THAT(ParseProto<Vemra::VIPQuest>(Bytes{24, 1, 24, 2}).idlist(), ElementsAre(1, 2));
    // Single entries and a packed run mix, in the order met; field 1 is no field of the record.
    const auto mixed = ParseProto<Vemra::VIPQuest>(Bytes{24, 5, 8, 9, 26, 2, 1, 2, 16, 7, 24, 3});
    // Traced: 24, 5 adds 5; 8, 9 is skipped; 26, 2, 1, 2 adds 1 and 2; 16, 7 sets the time; 24, 3
    // adds 3.
    EXPECT_THAT(mixed.idlist(), ElementsAre(5, 1, 2, 3));
    EXPECT_EQ(mixed.time(), 7);
    // Written back in field order and as one packed run, whatever form the ids came in.
    EXPECT_EQ(SerializeProto(mixed), Bytes({16, 7, 26, 4, 5, 1, 2, 3}));
}

TEST(VemraQuestsTest, FlashRequestHasNoFieldTwo) {
    Vemra::QuestFlashReq flash;
    flash.set_type(Vemra::QuestType_Al);
    flash.set_flashtype(Vemra::QuestFlashType_Diamond);
    EXPECT_EQ(SerializeProto(flash), Bytes({8, 3, 24, 3}));
    // The 16, 1 in the middle is field 2; it is skipped without disturbing its neighbours and is
    // not written again.
    EXPECT_EQ(SerializeProto(ParseProto<Vemra::QuestFlashReq>(Bytes{8, 3, 16, 1, 24, 3})),
              Bytes({8, 3, 24, 3}));
}

TEST(VemraQuestsTest, EmptyBoardIsWrittenAndStaysApartFromTheOther) {
    Vemra::QuestInfRes info;
    // The call matters for its side effect: asking for the mutable submessage creates it, and from
    // then on it counts as present.
    info.mutable_interiorquest();
    EXPECT_EQ(SerializeProto(info), Bytes({26, 0}));

    // Tag 34 is field 4, the alliance board; 26 above is field 3, the interior one.
    const auto alliance = ParseProto<Vemra::QuestInfRes>(Bytes{34, 0});
    EXPECT_TRUE(alliance.has_alliancequest());
    EXPECT_FALSE(alliance.has_interiorquest());
    EXPECT_FALSE(ParseProto<Vemra::QuestInfRes>(Bytes()).has_interiorquest());
}

TEST(VemraQuestsTest, QuestInformationRoundTrip) {
    Vemra::QuestInfRes info;
    info.set_ierrorno(Vemra::ErrFailure);
    // The pointers returned by the add_ and mutable_ calls belong to `info` and must not be
    // deleted or outlive it.
    Vemra::TypeTwQuest* group = info.add_ktypetwquest();
    group->set_type(Vemra::TwQuestType_Grow);
    Vemra::TwQuestItem* quest = group->add_ktwquestitem();
    quest->set_curid(300);
    quest->set_state(Vemra::QuestState_Over);
    Vemra::InAlQuest* board = info.mutable_alliancequest();
    board->mutable_kinalquesthead()->set_time(60);
    Vemra::InAlQuestItem* item = board->add_kinalquestitem();
    item->set_iid(5);
    item->set_bisget(true);
    // Both calls reach the same submessage; the second does not start a new one.
    info.mutable_krecomdtwquest()->set_curid(7);
    info.mutable_krecomdtwquest()->set_state(Vemra::QuestState_Doing);

    // The second byte of each of the last three rows is the length of what follows: the quest
    // group has 9 bytes (8, 2, then 18, 5 and five bytes of item), the alliance board 10 (four of
    // head, six of item).
    const Bytes wire{8,  1,                                         // IErrorNo
                     18, 9,  8,  2, 18, 5,  8,  172, 2, 16, 4,      // KTypeTwQuest
                     34, 10, 10, 2, 24, 60, 18, 4,   8, 5,  40, 1,  // AllianceQuest
                     50, 4,  8,  7, 16, 2};                         // KRecomdTwQuest
    EXPECT_EQ(SerializeProto(info), wire);

    const auto read = ParseProto<Vemra::QuestInfRes>(wire);
    EXPECT_EQ(read.ierrorno(), Vemra::ErrFailure);
    ASSERT_EQ(read.ktypetwquest_size(), 1);
    EXPECT_EQ(read.ktypetwquest(0).ktwquestitem(0).curid(), 300);
    EXPECT_EQ(read.alliancequest().kinalquesthead().time(), 60);
    EXPECT_TRUE(read.alliancequest().kinalquestitem(0).bisget());
    EXPECT_FALSE(read.has_interiorquest());
    EXPECT_FALSE(read.has_vipquest());
    EXPECT_EQ(read.krecomdtwquest().state(), Vemra::QuestState_Doing);
    // Covers the fields not checked one by one above, such as the group's type and the item's id.
    EXPECT_EQ(SerializeProto(read), wire);
}

TEST(VemraQuestsTest, SpeedUpKindIsTheSharedEnumeration) {
    Vemra::QuestSpeedReq speed;
    // The setter for the kind takes a SpdType; a value of some other enumeration would not compile
    // here.
    speed.set_type(Vemra::QuestType_Vip);
    speed.set_ispdtype(Vemra::SpdType_Diam);
    speed.set_ispdid(9);
    speed.set_inum(2);
    EXPECT_EQ(SerializeProto(speed), Bytes({8, 4, 16, 1, 24, 9, 32, 2}));
}

TEST(VemraChatTest, DefaultsAreNotWritten) {
    Vemra::ChatInfoMsgReq ask;
    // Eworld is the zero value, so setting it leaves no trace in the bytes.
    ask.set_channel(Vemra::Eworld);
    ask.set_reqcount(20);
    EXPECT_EQ(SerializeProto(ask), Bytes({24, 20}));
    EXPECT_EQ(SerializeProto(Vemra::GetRelationListReq()), Bytes());
    EXPECT_EQ(SerializeProto(Vemra::GetBlackListReq()), Bytes());

    Vemra::AddBlackListRes added;
    added.set_ierrorno(Vemra::ErrFailure);
    EXPECT_EQ(SerializeProto(added), Bytes({8, 1}));
    // An actor id missing from the bytes reads as 0, so a reader cannot tell it from one sent as
    // 0.
    EXPECT_EQ(ParseProto<Vemra::AddBlackListRes>(Bytes{8, 1}).iactorid(), 0);
    added.set_iactorid(-1);
    EXPECT_EQ(SerializeProto(added), Bytes({8, 1, 16, 255, 255, 255, 255, 255, 255, 255, 255, 255, 1}));
}

TEST(VemraChatTest, EveryParameterIsAnEntryEvenWhenEmpty) {
    Vemra::ChatSysMsg system;
    system.set_textid(7);
    system.add_param("");
    system.add_param("a");
    // The empty string is kept as 18, 0. Dropping it would shift the later parameters to lower
    // positions.
    const Bytes wire{8, 7, 18, 0, 18, 1, 'a'};
    EXPECT_EQ(SerializeProto(system), wire);
    EXPECT_THAT(ParseProto<Vemra::ChatSysMsg>(wire).param(), ElementsAre("", "a"));
}

TEST(VemraChatTest, ChatMessageRoundTrip) {
    Vemra::ChatInfoMsgRes messages;
    Vemra::ChatInfoMsg* message = messages.add_chatinfos();
    message->set_chatinfoid(1);
    message->set_channel(Vemra::Ealliance);
    // 2^31 is one past the largest int32, so a field narrowed to 32 bits would fail. On the wire
    // it is four bytes of 128 and an 8, since 8 << 28 is 2^31.
    message->set_sendtime(int64_t{1} << 31);
    message->set_infotype(Vemra::EuserMsg);
    Vemra::ChatUserMsg* user = message->add_usermsg();
    user->set_userid(3);
    user->set_username("Al");
    user->set_chattype(Vemra::Eemoji);
    user->set_chatcontent(":)");

    // EuserMsg is the zero value, which is why no info type appears between the send time and
    // UserMsg. The outer 24 bytes are 10 for the first three fields and 14 for UserMsg with its
    // tag and length.
    const Bytes wire{10, 24,                                                      // ChatInfos
                     8,  1,  16, 1, 24, 128, 128, 128, 128, 8,                    // id, channel, send time
                     42, 12, 8,  3, 18, 2,   'A', 'l', 48,  1, 58, 2, ':', ')'};  // UserMsg
    EXPECT_EQ(SerializeProto(messages), wire);

    const auto read = ParseProto<Vemra::ChatInfoMsgRes>(wire);
    ASSERT_EQ(read.chatinfos_size(), 1);
    EXPECT_EQ(read.chatinfos(0).sendtime(), int64_t{1} << 31);
    EXPECT_EQ(read.chatinfos(0).infotype(), Vemra::EuserMsg);
    ASSERT_EQ(read.chatinfos(0).usermsg_size(), 1);
    EXPECT_EQ(read.chatinfos(0).usermsg(0).username(), "Al");
    EXPECT_EQ(read.chatinfos(0).usermsg(0).chattype(), Vemra::Eemoji);
    EXPECT_EQ(read.chatinfos(0).sysmsg_size(), 0);
    EXPECT_EQ(SerializeProto(read), wire);
}

TEST(VemraChatTest, ListsOfPlayers) {
    Vemra::GetBlackListRes blacklist;
    blacklist.add_kdata()->set_iactorid(9);
    blacklist.mutable_kdata(0)->set_kname("b");
    // A player without any data still takes a place in the list, as 10, 0.
    blacklist.add_kdata();
    EXPECT_EQ(SerializeProto(blacklist), Bytes({10, 5, 8, 9, 18, 1, 'b', 10, 0}));

    Vemra::EnterChatReq enter;
    enter.set_iactorid(5);
    enter.set_ktoken("t");
    EXPECT_EQ(SerializeProto(enter), Bytes({8, 5, 18, 1, 't'}));
}

}  // namespace
}  // namespace Zorlo
