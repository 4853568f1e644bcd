#include "sweep/BattlePlayer.h"

#include <algorithm>
#include <utility>

#include "battle/flow/LBattleSide.h"
#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "config/PBData.h"
#include "config/proto/Cards.pb.h"
#include "engine/base/Bytes.h"
#include "engine/base/ProcessWide.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo::Sweep {

namespace {

Delegate<void(RootHolder&)>& Hook() { return BattleHooks::Current().AfterLogicFrame; }

template <class Input>
PlayerInput InputOf(const std::shared_ptr<Input>& input) {
    return {.frame = input->frameno(), .uniqueId = input->uniqueid(), .message = input};
}

/// The agency frame before which no card goes.
constexpr int32_t kFirstCardFrame = 1;
/// The level at which a battle plays its cards.
constexpr int32_t kBattleCardLevel = 1;

PlayerInput CardOf(ByteArrayReadOnly& in) {
    PlayerInput input;
    input.frame = std::max(in.ReadInt(), kFirstCardFrame);
    input.uniqueId = in.ReadInt();
    in.ReadInt();  // The actor.
    CardDeploy card;
    card.cardId = in.ReadInt();
    ZProto::PTVector3 place;
    LVideoAgency::PTVector3Deserialize(place, in);
    card.birthPos = XVector3(place.x(), place.y(), place.z());
    input.card = card;
    return input;
}

}  // namespace

std::vector<PlayerInput> PlayerInputsOf(const CPushBeginWar& record) {
    std::vector<PlayerInput> inputs;
    for (const std::shared_ptr<const ZProto::PvpMsgWrapper>& wrapper : record.BattleMsg) {
        ByteArrayReadOnly in(AsBytes(wrapper->battlemsg()));
        PlayerInput input;
        switch (wrapper->battlemsgid()) {
            case ZProto::CmdPvpSendSkill: input = InputOf(LVideoAgency::SendSkillBothDeserialize(in)); break;
            case ZProto::CmdPvpClientTransform:
                input = InputOf(LVideoAgency::PvpClientTransformBothDeserialize(in));
                break;
            case ZProto::CmdPvpClientChangeAiSkill: {
                const auto change = LVideoAgency::PvpClientChangeAiSkillDeserialize(in);
                input = InputOf(change);
                input.isAutoSwitch = change->battleside() == static_cast<int32_t>(LBattleSide::ASide);
                break;
            }
            case ZProto::CmdPvpSendSoldiers: input = CardOf(in); break;
            default: continue;
        }
        if (!in.HasOverrun())
            inputs.push_back(std::move(input));
    }
    std::ranges::stable_sort(inputs, {},
                             [](const PlayerInput& input) { return std::pair(input.frame, input.uniqueId); });
    return inputs;
}

BattlePlayer::BattlePlayer(RootHolder& holder, std::vector<PlayerInput> inputs)
    : m_holder(holder),
      m_before(std::exchange(Hook(), Bind<&BattlePlayer::AfterLogicFrame>(*this))),
      m_inputs(std::move(inputs)) {}

// The hooks may have gone already when the process-wide state is reset.
BattlePlayer::~BattlePlayer() {
    if (BattleHooks* hooks = ExistingProcessWide<BattleHooks>())
        hooks->AfterLogicFrame = m_before;
}

void BattlePlayer::SendDue() {
    LServerAgency& agency = m_holder.ServerAgency();
    for (; m_next < m_inputs.size() && m_inputs[m_next].frame <= agency.GetCurFrame(); ++m_next) {
        const PlayerInput& input = m_inputs[m_next];
        m_hasSwitchedAuto = m_hasSwitchedAuto || input.isAutoSwitch;
        if (input.card) {
            // The agency stamps an input with the last frame that it has been given.
            m_cardsSent.push_back({input.card->cardId, agency.GetRecMaxFrame()});
            agency.NotifyCreateUnit(LBattleSide::ASide, input.card->cardId, input.card->birthPos);
        } else {
            agency.NotifyServerMsg(input.message, false);
        }
    }
}

void BattlePlayer::AfterLogicFrame(RootHolder& root) {
    m_before(root);
    if (&root != &m_holder)
        return;
    CountTakenCards();
    if (!std::exchange(m_hasTakenBigSkills, true))
        TakeBigSkills();
    SendDue();
}

// A logic frame takes the inputs stamped before it, before anything else of the frame. A card that the table
// lacks stops there, with an error; any other spends forage, which every side has enough of, and brings its
// units.
void BattlePlayer::CountTakenCards() {
    const int32_t frame = m_holder.NowBigFrame();
    std::erase_if(m_cardsSent, [&](const SentCard& card) {
        if (card.stamp >= frame)
            return false;
        const int64_t key = Config::PBData::GenKey(card.cardId, kBattleCardLevel);
        ++(Config::PBData::BattleCardDic().TryGetValue(key) ? m_cardsPlayed : m_cardsSkipped);
        return true;
    });
}

// A battle that the client shows puts side A's big skills in the player's hands before it deploys. A
// logic-only battle leaves them to the AI, and nothing reads the choice before the fight begins in frame 10,
// so the player takes them at the end of the first frame; unless an Auto switch of the player's came before,
// which that frame has played, and which the battle keeps.
void BattlePlayer::TakeBigSkills() {
    if (!m_hasSwitchedAuto)
        m_holder.LogicHolder().SetAiType(EAiSkillType::SectionManual);
}

}  // namespace Zorlo::Sweep
