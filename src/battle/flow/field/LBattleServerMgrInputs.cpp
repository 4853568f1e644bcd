// The inputs that the battlefield carries out: played cards, and the commands that clients send each other.
#include "battle/flow/events/FieldEvents.h"
#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "battle/flow/records/StageInfo.h"
#include "config/PBData.h"
#include "config/proto/Cards.pb.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/log/XLogInAbstract.h"
#include "framework/core/text/Strings.h"
#include "net/proto/Battle.pb.h"
#include "net/records/XBaseProtocol.h"

namespace Zorlo {

namespace {

// Used both for the card's row and for the unit that is created from it.
constexpr int32_t kCardLevel = 1;
/// A digest that arrives before this battle frame is dropped.
constexpr int32_t kFirstJudgedFrame = 2;

/// Zeros in place of what is missing could pass for a surrender, or for a digest that differs.
void RequireWhole(const ByteArrayReadOnly& payload) {
    // The overrun is looked at once for the whole command, so this must be called after the last
    // read; an earlier call would miss the fields that follow it.
    if (payload.HasOverrun())
        throw std::length_error("The command is cut short.");
}

// The order of the reads is the layout of the command. Each read has its own statement, because
// C++ does not fix the order in which a call's arguments are evaluated.
std::shared_ptr<GameEventArgs> ReadCardOperation(ByteArrayReadOnly& payload) {
    auto args = std::make_shared<GameEventArgs>(ColdEventId::UnitItemBtnClick);
    args->SetSender(payload.ReadUnsignedInt32());
    args->SetData(payload.ReadInt());
    args->SetParam1(payload.ReadString());
    args->SetParam2(payload.ReadByte());
    RequireWhole(payload);
    return args;
}

std::shared_ptr<GameEventArgs> ReadChatLine(ByteArrayReadOnly& payload) {
    auto args = std::make_shared<GameEventArgs>(ColdEventId::BattleChatTransfer);
    args->SetSender(payload.ReadInt());
    const std::optional<int64_t> number = Strings::ParseInteger<int64_t>(payload.ReadString());
    if (!number)
        throw std::invalid_argument("The chat command's text is no number.");
    args->SetData(*number);
    // These two arrive in reverse: 5 and then 8 on the wire become {8, 5} in Param2. The value for
    // Param1 comes after both, so the reads cannot be moved into the order of the setters.
    const int32_t second = payload.ReadInt();
    const int32_t first = payload.ReadInt();
    args->SetParam1(payload.ReadInt());
    args->SetParam2(std::vector{first, second});
    RequireWhole(payload);
    return args;
}

XAngle BirthHeading(const MapData& layout, LBattleSide side) {
    const MapScopeData* scope = layout.GetMapScopeData(MapScopeData::TYPE_BIRTH, side, MapData::kAnyIndex);
    // A layout without a birth scope for the side gives a heading of 0 degrees.
    return XAngle::CreateXAngleFromEngineDegree(scope ? scope->m_angle : 0);
}

}  // namespace

void LBattleServerMgr::OnMsgHandleUserTranferCmd(const ZProto::PvpClientTransformBoth& cmd) {
    ByteArrayReadOnly payload(AsBytes(cmd.msg()));
    switch (cmd.msgid()) {
        case XBaseProtocol::USER_CMD_NET_FIGHT_RECORD: OnPeerDigest(payload); break;
        case XBaseProtocol::USER_CMD_OPERATE_CARD:
            // Without a display the payload is not even read, so a command that is cut short
            // throws only where it would be shown. The chat command works the same way.
            if (m_holder.NeedUIDisplay())
                m_holder.SendEvent(ReadCardOperation(payload));
            break;
        case XBaseProtocol::Battle_Chat_Transfer:
            if (m_holder.NeedUIDisplay())
                m_holder.SendEvent(ReadChatLine(payload));
            break;
        case XBaseProtocol::USER_CMD_BATTLE_QUICK_WIN: OnQuickWin(payload); break;
        case XBaseProtocol::Battle_Deploy_ArmyData:
            // The whole payload is taken as text for the log, and the field is left alone.
            m_holder.Logger().LogError(payload.ReadUTFBytes(static_cast<int32_t>(payload.Remaining())));
            break;
        default: break;
    }
}

void LBattleServerMgr::OnPeerDigest(ByteArrayReadOnly& payload) {
    // This comes before any read, so in frames 0 and 1 even a digest that is cut short is dropped
    // without throwing.
    const int32_t now = m_holder.GetBattleFrame();
    if (now < kFirstJudgedFrame)
        return;
    const auto side = static_cast<LBattleSide>(payload.ReadInt());
    LJudgerData digest;
    digest.m_battleFrame = payload.ReadInt();
    digest.m_md5 = payload.ReadString();
    RequireWhole(payload);
    // The server echoes this client's own commands.
    if (side == m_holder.StageInfo().GetRoleSide())
        return;

    // The digest carries the frame its sender wrote into it, while the judging is started with
    // this client's own current frame. The two need not be equal.
    AddPeerJudgeData(std::move(digest));
    OnRunJudge(now);
}

void LBattleServerMgr::OnQuickWin(ByteArrayReadOnly& payload) {
    const auto winner = static_cast<LBattleSide>(payload.ReadInt());
    RequireWhole(payload);
    // The command names the winning side, and each client turns it into its own result. If ASide
    // is named, a client playing ASide reports Win and one playing BSide reports Lost.
    GMBattleQuickEnd(winner == m_holder.StageInfo().GetRoleSide() ? ZProto::Win : ZProto::Lost);
}

bool LBattleServerMgr::OnMsgCreateUnit(const ZProto::PvpSendSoldiersBoth& stream) {
    // The stage answers the opponent for any user id but the local player's.
    const std::shared_ptr<LBattlePlayer>& player = m_holder.StageInfo().GetPlayer(stream.actorid());
    // Comparing the ids keeps an unknown user from playing a card as the opponent. All three
    // checks come before the payment, so a refused message costs nothing.
    if (!player || player->m_userID != stream.actorid() || !stream.has_birthpos())
        throw NullError("A card needs a player and a place.");
    const LBattleSide side = player->m_battleSide;
    const int32_t cardId = stream.cardid();
    const XVector3 birthPos(stream.birthpos().x(), stream.birthpos().y(), stream.birthpos().z());

    const auto card = Config::PBData::BattleCardDic()[Config::PBData::GenKey(cardId, kCardLevel)];
    // The cost is passed as a negative change: a card that costs 3 adds -3. Payment comes before
    // creation, so a side that cannot pay gets no unit and no birth event is sent.
    if (!ModifyForageByCardId(side, cardId, static_cast<LCardType>(card->cardtype()), -card->troopcost()))
        return false;
    const MapData& layout = m_holder.MapDataMgr().GetCurMapData();
    TryCreateCard(stream.actorid(), side, BirthHeading(layout, side), cardId, kCardLevel, birthPos,
                  layout.m_bNotHurt);

    // Only the announcements depend on the display; the payment and the unit are the same without
    // one.
    if (m_holder.NeedUIDisplay()) {
        const auto args = BattleEventArgs_OnSoldierBirth::New(m_holder);
        args->m_battleSide = side;
        args->m_unitId = cardId;
        m_holder.SendEvent(ColdEventId::Battle_OnSoldierBirthSuccess, args);
        // The same record goes to the holder's listeners and then to the side's, so it should not
        // be altered by the first.
        GetSideInfo(side).SendEvent(ColdEventId::HeroObj_OnSoldierBirth, args);
    }
    return true;
}

}  // namespace Zorlo
