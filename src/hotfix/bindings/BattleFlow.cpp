#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

#include "battle/flow/BattleExitReason.h"
#include "battle/flow/EAiSkillType.h"
#include "battle/flow/LBattleSide.h"
#include "battle/flow/LBattleUtils.h"
#include "battle/flow/LInterface.h"
#include "battle/flow/PlayerState.h"
#include "battle/flow/agency/LLocalServer.h"
#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/events/FieldEvents.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/GHolder.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/PubWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/layout/MapData.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "battle/flow/records/CBattleResultProto.h"
#include "battle/flow/records/LCardInfo.h"
#include "battle/flow/server/BattleCommand.h"
#include "battle/flow/server/RecordJson.h"
#include "battle/flow/server/ServerBuild.h"
#include "battle/flow/stage/LBattleStage.h"
#include "battle/flow/timers/ITimerMgr.h"
#include "battle/units/objects/LDeployType.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/objects/LHeroObject.h"
#include "battle/view/robot/BattleAIRules.h"
#include "config/proto/Cards.pb.h"
#include "engine/base/Bytes.h"
#include "engine/base/Errors.h"
#include "engine/base/JsonText.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/log/XLogInAbstract.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bind/ProtoFields.h"
#include "hotfix/bindings/Bindings.h"
#include "net/proto/Battle.pb.h"
#include "pathfinding/PathNodeState.h"
#include "script/ILScript.h"
#include "script/LScriptObject.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/events/LEventMgr.h"

namespace Zorlo::Bindings {

namespace {

using ServerBuild::BattleCommand;

// The facades are namespaces of functions: each is a class table without objects.
struct LInterfaceFacade {};
struct BattleCommandFacade {};
struct LBattleUtilsFacade {};

/// Every record that the layer starts comes from outside: a game server's battle data, or a start file. One
/// with more heroes than its places or a value out of its range describes no battle, and fails to start as
/// any record that no battle can run: the holder logs why, leaves the reason in the battle's result, and a
/// shown battle warns the player. The record is checked as it stands when it starts, after whatever the layer
/// has set on it since it was read, and the battle plays a copy of it as checked: a shown battle reads its
/// record again once its scene has loaded, and what the layer changes on its own record by then must not
/// reach the battle unchecked.
bool StartBattle(RootHolder& holder, const std::shared_ptr<CPushBeginWar>& record) {
    holder.RefuseWhileStepping("StartBattle");
    if (!record)
        return holder.StartBattle(record);
    auto checked = std::make_shared<CPushBeginWar>(*record);
    for (CPushBeginWar::HeroList* heroes : {&checked->AHeroList, &checked->BHeroList})
        for (std::shared_ptr<HeroInfo>& hero : *heroes)
            if (hero)
                hero = std::make_shared<HeroInfo>(*hero);
    if (const std::optional<std::string> fault = ServerBuild::FindRecordFault(*checked)) {
        holder.Logger().LogError(*fault);
        return holder.LogicHolder().FailToStart(*fault);
    }
    return holder.StartBattle(checked);
}

// A mode is a set of flags, which the layer combines as a number.
int32_t HolderModeOf(const RootHolder& holder) { return static_cast<int32_t>(holder.syncMode()); }
void SetHolderMode(RootHolder& holder, int32_t mode) { holder.SetSyncMode(static_cast<BattleMode>(mode)); }

// The properties' setters are their own functions, so that a wrong value names the property and not the
// operation that it shares its work with.
void SetFrameSpeedTimes(RootHolder& holder, int32_t speedTime) { holder.UpdateFrameSpeedTime(speedTime); }
void SetASideAiSkillType(LHolder& holder, EAiSkillType type) { holder.SetAiType(type); }

bool MidwayWinOf(const BattleEventArgs_MidwayExitbattle& args) { return args.m_isWin; }
void SetMidwayWin(BattleEventArgs_MidwayExitbattle& args, bool isWin) { args.m_isWin = isWin; }

/// The skill rule of a card robot, which keeps its holder alive for as long as the layer keeps the rule.
struct KeptSkillRule {
    std::shared_ptr<GHolder> holder;
    BattleAIRuleSkill rule;
};
std::shared_ptr<BattleAIRuleSkill> NewSkillRule(const std::shared_ptr<GHolder>& holder, LBattleSide side) {
    if (!holder)
        throw NullError("There is no holder.");
    auto kept = std::make_shared<KeptSkillRule>(KeptSkillRule{holder, BattleAIRuleSkill(*holder, side)});
    return {kept, &kept->rule};
}
/// The targets are fight objects as the layer sees them, a list from 1 on; each is skipped when dead.
int ShouldUseSkillByHpAndMenace(lua_State* L) {
    return HotBind::Guard(L, [L] {
        const BattleAIRuleSkill& rule = HotBind::Get<const BattleAIRuleSkill&>(L, 1);
        const auto targets = HotBind::ListAt<std::shared_ptr<ILFightObject>>(L, 2);
        const auto row = HotBind::Get<std::shared_ptr<const google::protobuf::Message>>(L, 3);
        const auto cfg = std::dynamic_pointer_cast<const Config::CfgBattleAIRobot>(row);
        if (!cfg)
            HotBind::ArgumentError(L, 3,
                                   row ? "a CfgBattleAIRobot expected, got a " + row->GetTypeName()
                                       : std::string("a CfgBattleAIRobot expected, got nil"));
        const LCardInfo& selfCard = HotBind::Get<const LCardInfo&>(L, 4);
        const bool bHurt = HotBind::Get<bool>(L, 5);
        std::vector<std::shared_ptr<LFightObject>> objects;
        objects.reserve(targets.size());
        for (const std::shared_ptr<ILFightObject>& target : targets)
            objects.push_back(std::dynamic_pointer_cast<LFightObject>(target));
        lua_pushboolean(L, rule.ShouldUseSkillByHpAndMenace(objects, *cfg, selfCard, bHurt));
        return 1;
    });
}

/// The state is compared by its order, so a number that names no state is refused rather than kept.
void SetLocation(RootHolder& holder, PlayerState location) {
    const auto members = EnumMembers<PlayerState>();
    if (std::none_of(members.begin(), members.end(),
                     [&](const EnumMember& each) { return each.value == static_cast<int32_t>(location); }))
        throw std::out_of_range("There is no battle state " + std::to_string(static_cast<int32_t>(location)) +
                                ".");
    holder.SetLocation(location);
}

/// A part of a holder, or of one of its parts, which keeps the holder alive for as long as the layer keeps
/// the part: a logic-only holder goes when the layer lets it go, and its parts with it.
template <auto Part,
          class Owner = std::remove_const_t<typename HotBind::Detail::Traits<decltype(Part)>::Class>>
auto PartOf(const std::shared_ptr<Owner>& owner) {
    if (!owner)
        throw NullError("There is no holder.");
    auto& part = ((*owner).*Part)();
    return std::shared_ptr<std::remove_reference_t<decltype(part)>>(owner, &part);
}

bool RegisterHolderEvent(RootHolder& holder, int32_t eventId, EventListener listener) {
    return holder.RegisterEvent(eventId, std::move(listener));
}

// The inputs that the battle has recorded so far, read from 0, as messages that stay read only.
int32_t MsgCount(const LServerAgency& agency) { return static_cast<int32_t>(agency.MsgList().size()); }
std::shared_ptr<const google::protobuf::Message> MsgAt(const LServerAgency& agency, int32_t index) {
    const auto& list = agency.MsgList();
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        throw std::out_of_range("There is no recorded input " + std::to_string(index) + " of " +
                                std::to_string(list.size()) + ".");
    return list[static_cast<size_t>(index)];
}

// A position is a vector, or its three centimetre components in its place.
void NotifyCreateUnitAt(LServerAgency& agency, LBattleSide side, int32_t cardId, int32_t x, int32_t y,
                        int32_t z) {
    agency.NotifyCreateUnit(side, cardId, XVector3(x, y, z));
}
void NotifyCreateUnit(LServerAgency& agency, LBattleSide side, int32_t cardId, XVector3 birthPos) {
    agency.NotifyCreateUnit(side, cardId, birthPos);
}
bool NotifyChiefSkillAt(LServerAgency& agency, LBattleSide side, int32_t skillId, int32_t x, int32_t y,
                        int32_t z, int32_t targetKey) {
    return agency.NotifyChiefSkill(side, skillId, XVector3(x, y, z), targetKey);
}
bool NotifyChiefSkill(LServerAgency& agency, LBattleSide side, int32_t skillId, XVector3 targetPos,
                      int32_t targetKey) {
    return agency.NotifyChiefSkill(side, skillId, targetPos, targetKey);
}

std::string CombineBytesToString(std::string_view bytes) {
    return LVideoAgency::CombineBytesToString(AsBytes(bytes));
}

void PvpMsgWrapperDeserialize(const LServerAgency& agency,
                              const std::shared_ptr<const google::protobuf::Message>& wrapper) {
    const auto* typed = dynamic_cast<const ZProto::PvpMsgWrapper*>(wrapper.get());
    if (!typed)
        throw CastError("argument #2 must be a ZProto.PvpMsgWrapper, not " +
                        (wrapper ? "a " + wrapper->GetTypeName() : std::string("nil")) + ".");
    agency.PvpMsgWrapperDeserialize(*typed);
}

/// The units' state in its binary form, read into the live units of the same keys. A form that ends before
/// the count it gives is refused after what it held was read, not taken as a whole.
void DeserializeField(LBattleServerMgr& field, std::string_view bytes) {
    ByteArrayReadOnly reader(bytes);
    field.Deserialize(reader);
    if (reader.HasOverrun())
        throw std::invalid_argument("argument #2 ends before the units' state it counts (" +
                                    std::to_string(bytes.size()) + " bytes)");
}

/// A mirror of a fight object, for the creating script (which may be none). The birth place is a vector, or
/// its three centimetre components in its place.
std::shared_ptr<LHeroObject> CreateMirror(LBattleServerMgr& field, const std::shared_ptr<ILScript>& script,
                                          XVector3 birthPos, const std::shared_ptr<LFightObject>& fightObj,
                                          int32_t inHP, int32_t survivalTimeMS, std::string aiScriptName,
                                          int32_t star, int32_t grade) {
    if (!fightObj)
        throw NullError("argument #4 must be the fight object to mirror, not nil.");
    return field.CreateMirror(script.get(), birthPos, *fightObj, inHP, survivalTimeMS,
                              std::move(aiScriptName), star, grade);
}
std::shared_ptr<LHeroObject> CreateMirrorAt(LBattleServerMgr& field, const std::shared_ptr<ILScript>& script,
                                            int32_t x, int32_t y, int32_t z,
                                            const std::shared_ptr<LFightObject>& fightObj, int32_t inHP,
                                            int32_t survivalTimeMS, std::string aiScriptName, int32_t star,
                                            int32_t grade) {
    return CreateMirror(field, script, XVector3(x, y, z), fightObj, inHP, survivalTimeMS,
                        std::move(aiScriptName), star, grade);
}

void DestroyLoseFlag(LBattleServerMgr& field, LBattleSide loseSide) { field.DestroyLoseFlag(loseSide); }

// The two forms of the end type share their values, so one function answers for both.
ZProto::BattleEndType GetOpponentEndType(ZProto::BattleEndType endType) {
    return LBattleUtils::GetOpponentEndType(endType);
}

std::string ConvertPTVector3ToString(const std::shared_ptr<const google::protobuf::Message>& pos) {
    const auto* typed = dynamic_cast<const ZProto::PTVector3*>(pos.get());
    if (!typed)
        throw CastError("argument #1 must be a ZProto.PTVector3, not " +
                        (pos ? "a " + pos->GetTypeName() : std::string("nil")) + ".");
    return LBattleUtils::ConvertPTVector3ToString(*typed);
}

/// The free place that the walk grid finds near `position`, or `position` itself when there is none.
XVector3 RecheckCollisionPosition(const LHolder& holder, LDeployType deployType, int32_t radius,
                                  XVector3 position, PathNodeState forbidState) {
    LBattleUtils::RecheckCollisionPosition(holder, deployType, radius, position, forbidState);
    return position;
}

// The draws that first start the battle's sequence anew from a seed: whole numbers when both bounds are.
int32_t RangeFromSeed(LRandom& random, int32_t min, int32_t max, int32_t seed) {
    return random.Range(min, max, seed);
}
float RangeFromSeedF(LRandom& random, float min, float max, int32_t seed) {
    return random.Range(min, max, seed);
}
int RangeFromSeedThunk(lua_State* L) {
    return lua_isinteger(L, 2) && lua_isinteger(L, 3) ? HotBind::Detail::StaticThunk<&RangeFromSeed>(L)
                                                      : HotBind::Detail::StaticThunk<&RangeFromSeedF>(L);
}

// The holder's current stage layout.
std::shared_ptr<MapData> CurMapDataOf(const std::shared_ptr<MapDataMgr>& mgr) {
    if (!mgr)
        throw NullError("There is no layout manager.");
    return std::shared_ptr<MapData>(mgr, &mgr->GetCurMapData());
}
XVector3 LimitPositionInBirthScope(const MapData& layout, LBattleSide battleSide, XVector3 position) {
    return layout.LimitPositionInBirthScope(battleSide, position);
}

const LFightObject& FightObjectAt(const std::shared_ptr<LFightObject>& fightObj) {
    if (!fightObj)
        throw NullError("argument #2 must be a fight object, not nil.");
    return *fightObj;
}
void CheckSummerKilledCondition(LBattleStage& stage, const std::shared_ptr<LFightObject>& fightobj,
                                LBattleSide selfSide, LBattleSide enemySide) {
    stage.CheckSummerKilledCondition(FightObjectAt(fightobj), selfSide, enemySide);
}
bool CheckHaveOtherUnitByBattleSide(const LBattleStage& stage, const std::shared_ptr<LFightObject>& target,
                                    bool bIgnoreOtherTrigger) {
    return stage.CheckHaveOtherUnitByBattleSide(FightObjectAt(target), bIgnoreOtherTrigger);
}

const std::string& StartFile() { return BattleCommand::Current().StartFile(); }
bool NextFile() { return BattleCommand::Current().NextFile(); }
std::shared_ptr<CPushBeginWar> ReadStartFile() { return BattleCommand::Current().ReadStartFile(); }
void Watch(const std::shared_ptr<RootHolder>& holder) { BattleCommand::Current().Watch(holder); }
void Finish() { BattleCommand::Current().Finish(); }
void Fail(std::string_view fault) { BattleCommand::Current().Fail(StartFile() + ": " + std::string(fault)); }
// Empty without a relay.
const std::string& RelayHost() { return BattleCommand::Current().Options().relayHost; }
int32_t RelayPort() { return BattleCommand::Current().Options().relayPort; }
LBattleSide Side() { return BattleCommand::Current().Options().side; }
bool PlaysItself() { return BattleCommand::Current().Options().playsItself; }
void NoteRelayReached() { BattleCommand::Current().NoteRelayReached(); }
bool HasReachedRelay() { return BattleCommand::Current().HasReachedRelay(); }

void BindEnums(lua_State* L) {
    HotBind::BindEnum<PlayerState>(L, "PlayerState");
    HotBind::BindEnum<BattleExitReason>(L, "BattleExitReason");
    HotBind::BindEnum<EAiSkillType>(L, "EAiSkillType");
    // FullSide stands for both sides, and SideSize is the length of a table indexed by side.
    HotBind::BindEnum<LBattleSide>(L, "LBattleSide");
    // The result window's parameter, which the fixed layer passes boxed.
    HotBind::BindSchemaEnum<ZProto::BattleEndType>(L, "BattleEndType");
}

}  // namespace

void BindBattleFlow(lua_State* L) {
    using HotBind::ClassBinder;
    BindEnums(L);
    ClassBinder<LLocalServer>(L, "LLocalServer").Method<&LLocalServer::OnRun>("OnRun");
    ClassBinder<LVideoAgency>(L, "LVideoAgency")
        .Method<&LVideoAgency::ChangeVideoSpeed>("ChangeVideoSpeed")
        .Method<&LVideoAgency::GetVideoSpeedTimes>("GetVideoSpeedTimes")
        .Static<&CombineBytesToString>("CombineBytesToString");
    ClassBinder<LServerAgency>(L, "LServerAgency")
        .Base<LVideoAgency>()
        .Method<&LServerAgency::GetCurFrame>("GetCurFrame")
        .Method<&LServerAgency::GetRecMaxFrame>("GetRecMaxFrame")
        .Method<&LServerAgency::GetRecMaxUniqueId>("GetRecMaxUniqueId")
        .Static<&PvpMsgWrapperDeserialize>("PvpMsgWrapperDeserialize")
        .Method<&LServerAgency::NotifyServerMsg>("NotifyServerMsg")
        .Method<&LServerAgency::OnBinaryReceived>("OnBinaryReceived")
        .Raw("NotifyCreateUnit", &HotBind::NumberOr<&NotifyCreateUnitAt, &NotifyCreateUnit, 4>)
        .Raw("NotifyChiefSkill", &HotBind::NumberOr<&NotifyChiefSkillAt, &NotifyChiefSkill, 4>)
        .Static<&MsgCount>("MsgCount")
        .Static<&MsgAt>("MsgAt");
    // A holder's clock, whose frame count the fixed layer never moves by hand.
    ClassBinder<ITimerMgr>(L, "ITimerMgr").Method<&ITimerMgr::GotoFrame>("GotoFrame");
    // The stage layout, whose clamping of a position into a birth area nothing in the fixed layer asks for.
    ClassBinder<MapDataMgr>(L, "MapDataMgr").Static<&CurMapDataOf>("GetCurMapData");
    ClassBinder<MapData>(L, "MapData").Static<&LimitPositionInBirthScope>("LimitPositionInBirthScope");
    ClassBinder<GHolder>(L, "GHolder")
        .Method<&GHolder::GetBattleFrame>("GetBattleFrame")
        .Property<&PartOf<&GHolder::timerMgr>>("timerMgr")
        .Property<&PartOf<&GHolder::MapDataMgr>>("MapDataMgr")
        .Property<&PartOf<&GHolder::EventMgr>>("EventMgr");
    // A card robot's test of a chief's skill against the targets around, which no robot asks yet.
    ClassBinder<BattleAIRuleSkill>(L, "BattleAIRuleSkill")
        .Static<&NewSkillRule>("New")
        .Raw("ShouldUseSkillByHpAndMenace", &ShouldUseSkillByHpAndMenace);
    // What a player's leaving mid-way says: whether it counts as a win.
    ClassBinder<BattleEventArgs_MidwayExitbattle>(L, "BattleEventArgs_MidwayExitbattle")
        .Base<IEvent>()
        .Constructor<>("New")
        .Property<&MidwayWinOf, &SetMidwayWin>("m_isWin");
    // The battlefield owns the stage's scripts.
    ClassBinder<LBattleServerMgr>(L, "LBattleServerMgr")
        .Base<LScriptObject>()
        .Method<&LBattleServerMgr::OnBattleMidWayExitbattle>("OnBattleMidWayExitbattle")
        .Method<&LBattleServerMgr::CalVideoUploadScore>("CalVideoUploadScore")
        .Raw("CreateMirror", &HotBind::NumberOr<&CreateMirrorAt, &CreateMirror, 3>)
        .Static<&DeserializeField>("Deserialize")
        .Static<&DestroyLoseFlag>("DestroyLoseFlag");
    // The stage's rules, which the logic's core holds.
    ClassBinder<LBattleStage>(L, "LBattleStage")
        .Static<&CheckSummerKilledCondition>("CheckSummerKilledCondition")
        .Static<&CheckHaveOtherUnitByBattleSide>("CheckHaveOtherUnitByBattleSide");
    ClassBinder<LRandom>(L, "LRandom").Raw("Range", &RangeFromSeedThunk);
    ClassBinder<LogicCoreWidget>(L, "LogicCoreWidget")
        .Property<&PartOf<&LogicCoreWidget::BattleStage>>("BattleStage")
        .Property<&PartOf<&LogicCoreWidget::Random>>("Random");
    ClassBinder<LBattleUtilsFacade>(L, "LBattleUtils")
        .Static<&GetOpponentEndType>("GetOpponentEndType")
        .Static<&ConvertPTVector3ToString>("ConvertPTVector3ToString")
        .Static<&RecheckCollisionPosition>("RecheckCollisionPosition");
    ClassBinder<LHolder>(L, "LHolder")
        .Base<GHolder>()
        .Property<&PartOf<&LHolder::Core>>("Core")
        .Property<&PartOf<&LHolder::BattleServerMgr>>("BattleServerMgr")
        .Method<&LHolder::SetAiType>("SetAiType")
        .Property<&LHolder::aSideAiSkillType, &SetASideAiSkillType>("aSideAiSkillType")
        .Property<&LHolder::bSideAiSkillType, &LHolder::SetBSideAiSkillType>("bSideAiSkillType");
    ClassBinder<PubWidget>(L, "PubWidget")
        .Property<&PartOf<&PubWidget::RolePlayer>>("RolePlayer")
        .Property<&PartOf<&PubWidget::StageInfo>>("StageInfo");
    ClassBinder<RootHolder>(L, "RootHolder")
        .Method<&RootHolder::HolderKey>("HolderKey")
        .Static<&StartBattle>("StartBattle")
        .Method<&RootHolder::ExitBattleScene>("ExitBattleScene")
        .Method<&RootHolder::UpdateFrameSpeedTime>("UpdateFrameSpeedTime")
        .Property<&RootHolder::frameSpeedTimes, &SetFrameSpeedTimes>("frameSpeedTimes")
        .Method<&RootHolder::Pause>("Pause")
        .Method<&RootHolder::Resume>("Resume")
        .Method<&RootHolder::InPausing>("InPausing")
        .Property<&RootHolder::location, &SetLocation>("location")
        .Property<&HolderModeOf, &SetHolderMode>("syncMode")
        .Method<&RootHolder::inPreparation>("inPreparation")
        .Method<&RootHolder::IsBattleLogicRunning>("IsBattleLogicRunning")
        .Method<&RootHolder::IsRecBattleReport>("IsRecBattleReport")
        .Method<&RootHolder::IsClientReplay>("IsClientReplay")
        .Method<&RootHolder::IsRefight>("IsRefight")
        .Method<&RootHolder::IsFullReplay>("IsFullReplay")
        .Property<&PartOf<&RootHolder::LogicHolder>>("LogicHolder")
        .Property<&PartOf<&RootHolder::ServerAgency>>("ServerAgency")
        .Property<&PartOf<&RootHolder::LocalServer>>("LocalServer")
        .Property<&PartOf<&RootHolder::Pub>>("Pub")
        .Static<&RegisterHolderEvent>("RegisterEvent");
    ClassBinder<LInterfaceFacade>(L, "LInterface")
        .Static<&LInterface::CreateHolder>("CreateHolder")
        .Static<&LInterface::FindHolder>("FindHolder")
        .Static<&LInterface::PutHolder>("PutHolder")
        .Static<&LInterface::RemoveBattleKey>("RemoveBattleKey")
        .StaticProperty<&LInterface::ScriptHandlerMgr>("ScriptHandlerMgr");
    // The client's battle command.
    ClassBinder<BattleCommandFacade>(L, "BattleCommand")
        .Static<&StartFile>("StartFile")
        .Static<&NextFile>("NextFile")
        .Static<&RelayHost>("RelayHost")
        .Static<&RelayPort>("RelayPort")
        .Static<&Side>("Side")
        .Static<&PlaysItself>("PlaysItself")
        .Static<&NoteRelayReached>("NoteRelayReached")
        .Static<&HasReachedRelay>("HasReachedRelay")
        .Static<&ReadStartFile>("ReadStartFile")
        .Static<&Watch>("Watch")
        .Static<&Finish>("Finish")
        .Static<&Fail>("Fail");
}

}  // namespace Zorlo::Bindings
