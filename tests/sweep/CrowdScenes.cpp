// Crowd scenes: armies of both sides on the crowd-avoidance and the flocking movers, walking across each
// other and around obstacles in a real battle of the sample, for a few hundred frames. Everything that a
// scene holds is drawn from its seed by the integer generator below, so that every build draws the same.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <iostream>
#include <stdexcept>

#include "Sweep.h"
#include "battle/flow/EAiSkillType.h"
#include "battle/flow/GInterface.h"
#include "battle/flow/LPathFindType.h"
#include "battle/flow/agency/LLocalServer.h"
#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "battle/flow/records/PlayerData.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/flow/server/ErrorCounter.h"
#include "battle/flow/server/ServerBuild.h"
#include "battle/flow/statistics/LKDAMgr.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/movement/LFlockMoveCtrl.h"
#include "battle/units/movement/LRVOMoveCtrl.h"
#include "battle/units/movement/LTotalMoveCtrl.h"
#include "battle/units/objects/LHeroObject.h"
#include "config/PBData.h"
#include "config/proto/Stages.pb.h"
#include "config/proto/Units.pb.h"
#include "engine/platform/Log.h"
#include "framework/core/buffers/ByteArray.h"
#include "math/XDefine.h"
#include "pathfinding/flock/XBoid.h"
#include "pathfinding/rvo/Agent.h"
#include "pathfinding/rvo/Simulator.h"

namespace Zorlo::Sweep {

namespace {

constexpr int32_t kFrames = 300;
/// As often as the battle's own digests.
constexpr int32_t kDigestInterval = 30;
constexpr int32_t kLeastAgents = 10;
constexpr int32_t kMostArmiesASide = 6;
constexpr int32_t kMostMembers = 9;
/// Members stand three abreast, from this close (where the bodies of the largest collision radius drawn
/// overlap, and the flock's separation takes hold) to this far apart, before their jitter.
constexpr int32_t kLeastSpacing = 120;
constexpr int32_t kMostSpacing = 300;
constexpr int32_t kMemberJitter = 40;
/// The steps with which the server build runs a battle: shorter while the armies deploy.
constexpr int32_t kPreparationStepMS = 33;
constexpr int32_t kFightStepMS = 50;
constexpr int32_t kMostPreparationSteps = 4000;

/// splitmix64: the same numbers from the same seed on every machine and library.
class Draw {
public:
    explicit Draw(uint64_t seed) : m_state(seed) {}

    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    /// From `low` to `high`, both included.
    int32_t Range(int32_t low, int32_t high) {
        const auto span = static_cast<uint64_t>(int64_t{high} - low + 1);
        return static_cast<int32_t>(low + static_cast<int64_t>(Next() % span));
    }
    /// `in` times in `of`.
    bool Chance(int32_t in, int32_t of) { return Range(1, of) <= in; }

private:
    uint64_t m_state;
};

struct Member {
    // What the movers take from the unit: speed in cm/s, the body's radius, the crowd mover's neighbour
    // distance, and the reach of each walk, which is the boid's slowing radius too.
    int32_t speed = 0;
    int32_t collision = 0;
    int32_t searchRange = 0;
    int32_t reach = 0;
    LPathFindType mover = LPathFindType::RVO;
    /// The mover that it takes at the scene's switch frame, if it switches.
    std::optional<LPathFindType> switchTo;
    XVector3 start;
    /// Walked in turn, over and over: across the field, and back.
    std::array<XVector3, 2> goals;
};

struct Army {
    LBattleSide side = LBattleSide::ASide;
    int32_t heroId = 0;
    int32_t soldiers = 0;
    /// The centres of where its members stand and of where they walk to.
    XVector3 home;
    XVector3 away;
    int32_t spacing = 0;
    std::vector<Member> members;
};

struct Scene {
    /// The battle's own, which jitters the crowd mover's wishes.
    int32_t randSeed = 0;
    std::vector<Army> armies;
    /// Counter-clockwise, in centimetres on the ground.
    std::vector<std::vector<XVector3>> obstacles;
    /// 0 for none.
    int32_t switchFrame = 0;

    bool NeedsSimulator() const {
        for (const Army& army : armies) {
            for (const Member& member : army.members) {
                if (member.mover == LPathFindType::RVO || member.switchTo == LPathFindType::RVO)
                    return true;
            }
        }
        return false;
    }
};

std::vector<int32_t> SampleIdsOf(Config::ECUnitType type) {
    std::vector<int32_t> ids;
    for (const auto& [id, row] : Config::PBData::UnitDic()) {
        if (row->unittype() == type)
            ids.push_back(id);
    }
    if (ids.empty())
        throw std::runtime_error(
            fmt::format("the unit table has no unit of type {}", static_cast<int>(type)));
    return ids;
}

/// Six places on a side, three across and two deep, each wide enough for the largest army.
XVector3 SlotCentre(LBattleSide side, int32_t slot) {
    const int32_t x = (slot % 3 - 1) * 1400;
    const int32_t z = 1000 + (slot / 3) * 1200;
    return {x, 0, side == LBattleSide::ASide ? -z : z};
}

/// A member's place around the army's centre.
XVector3 Rank(Draw& draw, XVector3 centre, int32_t spacing, int32_t index) {
    // Drawn one after the other: the order of a call's arguments is the compiler's.
    const int32_t dx = draw.Range(-kMemberJitter, kMemberJitter);
    const int32_t dz = draw.Range(-kMemberJitter, kMemberJitter);
    return centre + XVector3((index % 3 - 1) * spacing + dx, 0, (index / 3 - 1) * spacing + dz);
}

/// Distinct slots of one side, in a drawn order.
std::array<int32_t, kMostArmiesASide> ShuffledSlots(Draw& draw) {
    std::array<int32_t, kMostArmiesASide> slots{0, 1, 2, 3, 4, 5};
    for (int32_t i = kMostArmiesASide - 1; i > 0; --i)
        std::swap(slots[static_cast<size_t>(i)], slots[static_cast<size_t>(draw.Range(0, i))]);
    return slots;
}

/// A box, a diamond or a hexagon in the middle of the field, clear of where the armies stand.
std::vector<XVector3> DrawObstacle(Draw& draw) {
    const int32_t cx = draw.Range(-1600, 1600);
    const int32_t cz = draw.Range(-300, 300);
    switch (draw.Range(0, 2)) {
        case 0: {
            const int32_t hx = draw.Range(50, 250);
            const int32_t hz = draw.Range(50, 250);
            return {
                {cx - hx, 0, cz - hz}, {cx + hx, 0, cz - hz}, {cx + hx, 0, cz + hz}, {cx - hx, 0, cz + hz}};
        }
        case 1: {
            const int32_t r = draw.Range(80, 250);
            return {{cx + r, 0, cz}, {cx, 0, cz + r}, {cx - r, 0, cz}, {cx, 0, cz - r}};
        }
        default: {
            // Thousandths of the radius, every sixtieth degree.
            constexpr std::array<std::pair<int32_t, int32_t>, 6> kCorners{
                {{1000, 0}, {500, 866}, {-500, 866}, {-1000, 0}, {-500, -866}, {500, -866}}};
            const int32_t r = draw.Range(80, 250);
            std::vector<XVector3> corners;
            for (const auto& [x, z] : kCorners)
                corners.push_back({cx + x * r / 1000, 0, cz + z * r / 1000});
            return corners;
        }
    }
}

LPathFindType Other(LPathFindType mover) {
    return mover == LPathFindType::RVO ? LPathFindType::FLOCK : LPathFindType::RVO;
}

Scene DrawScene(int32_t seed, const std::vector<int32_t>& heroIds) {
    Draw draw(static_cast<uint64_t>(seed));
    Scene scene;
    scene.randSeed = draw.Range(1, 1 << 30);

    // All on one mover, or each army on one of its own with a few members on the other.
    enum Kind { AllRvo, AllFlock, Mixed };
    const int32_t kindDrawn = draw.Range(0, 3);
    const Kind kind = kindDrawn == 0 ? AllRvo : kindDrawn == 1 ? AllFlock : Mixed;
    scene.switchFrame = draw.Chance(2, 3) ? draw.Range(60, 240) : 0;
    // Sparse armies and dense ones.
    const int32_t leastMembers = draw.Range(1, kMostMembers - 4);

    for (const LBattleSide side : {LBattleSide::ASide, LBattleSide::BSide}) {
        const LBattleSide enemy = side == LBattleSide::ASide ? LBattleSide::BSide : LBattleSide::ASide;
        const std::array<int32_t, kMostArmiesASide> slots = ShuffledSlots(draw);
        const int32_t armyCount = draw.Range(2, kMostArmiesASide);
        for (int32_t a = 0; a < armyCount; ++a) {
            Army army;
            army.side = side;
            army.heroId =
                heroIds[static_cast<size_t>(draw.Range(0, static_cast<int32_t>(heroIds.size()) - 1))];
            army.soldiers = draw.Range(100, 2000);
            army.home = SlotCentre(side, slots[static_cast<size_t>(a)]);
            army.away = SlotCentre(enemy, draw.Range(0, kMostArmiesASide - 1));
            army.spacing = draw.Range(kLeastSpacing, kMostSpacing);
            army.members.resize(static_cast<size_t>(draw.Range(leastMembers, kMostMembers)));
            scene.armies.push_back(std::move(army));
        }
    }

    int32_t total = 0;
    for (const Army& army : scene.armies)
        total += static_cast<int32_t>(army.members.size());
    for (size_t a = 0; total < kLeastAgents; a = (a + 1) % scene.armies.size()) {
        if (scene.armies[a].members.size() < kMostMembers) {
            scene.armies[a].members.emplace_back();
            ++total;
        }
    }

    for (Army& army : scene.armies) {
        const LPathFindType armyMover = kind == AllRvo      ? LPathFindType::RVO
                                        : kind == AllFlock  ? LPathFindType::FLOCK
                                        : draw.Chance(1, 2) ? LPathFindType::RVO
                                                            : LPathFindType::FLOCK;
        for (size_t m = 0; m < army.members.size(); ++m) {
            Member& member = army.members[m];
            member.speed = draw.Range(100, 450);
            member.collision = draw.Range(30, 120);
            member.searchRange = draw.Range(150, 1000);
            member.reach = draw.Range(20, 200);
            member.mover = kind == Mixed && draw.Chance(1, 4) ? Other(armyMover) : armyMover;
            // In a scene of one mover, a switch gives a unit a fresh mover of the same kind.
            if (scene.switchFrame != 0 && draw.Chance(1, 3))
                member.switchTo = kind == Mixed ? Other(member.mover) : member.mover;
            member.start = Rank(draw, army.home, army.spacing, static_cast<int32_t>(m));
            member.goals = {Rank(draw, army.away, army.spacing, static_cast<int32_t>(m)), member.start};
        }
    }

    const int32_t obstacleCount = draw.Range(0, 4);
    for (int32_t o = 0; o < obstacleCount; ++o)
        scene.obstacles.push_back(DrawObstacle(draw));
    return scene;
}

std::shared_ptr<CPushBeginWar> StartRecordOf(const Scene& scene, int32_t soldierId, int32_t stageId) {
    auto record = std::make_shared<CPushBeginWar>();
    record->AUserId = 1;
    record->BUserId = 2;
    record->ACheifId = GInterface::kFirstChiefId;
    record->BCheifId = GInterface::kSecondChiefId;
    record->SyncMode = BattleMode::AttackLand;
    record->RandSeed = scene.randSeed;
    record->StageId = stageId;
    for (const Army& army : scene.armies) {
        auto hero = std::make_shared<HeroInfo>();
        hero->Id = army.heroId;
        hero->Level = 1;
        hero->Soldier.Id = soldierId;
        hero->Soldier.SoldierNum = army.soldiers;
        (army.side == LBattleSide::ASide ? record->AHeroList : record->BHeroList).push_back(std::move(hero));
    }
    return record;
}

struct Walker {
    std::shared_ptr<LHeroObject> unit;
    const Member* plan = nullptr;
    int32_t memberIndex = 0;
    size_t nextGoal = 0;
};

struct Outcome {
    int32_t agents = 0;
    int32_t frames = 0;
    std::vector<std::pair<int32_t, std::string>> digests;
};

/// One scene in one battle of a holder of the pool, which it gives back when it ends.
class SceneRun {
public:
    SceneRun(const Scene& scene, const std::shared_ptr<CPushBeginWar>& record)
        : m_scene(scene), m_record(record), m_root(ServerBuild::CreateHolder(record)) {}
    SceneRun(const SceneRun&) = delete;
    SceneRun& operator=(const SceneRun&) = delete;

    ~SceneRun() {
        ServerBuild::GiveBack(m_root);
        // A holder of the pool must not hand this simulator to the next battle.
        Logic().Core().SetRvoSimulator(nullptr);
    }

    Outcome Run() {
        Deploy();
        TakeOver();
        Outcome outcome;
        outcome.agents = static_cast<int32_t>(m_walkers.size());
        for (int32_t frame = 1; frame <= kFrames && m_root->location() == PlayerState::Battling; ++frame) {
            if (frame == m_scene.switchFrame)
                SwitchMovers();
            SendIdleOn();
            if (m_simulator)
                m_simulator->doStep();
            RunOneFrame();
            outcome.frames = frame;
            if (frame % kDigestInterval == 0)
                outcome.digests.emplace_back(frame, Digest());
        }
        return outcome;
    }

private:
    LHolder& Logic() const { return m_root->LogicHolder(); }
    LBattleServerMgr& Field() const { return Logic().BattleServerMgr(); }

    /// As the server build starts a logic-only battle, up to the start of the fight.
    void Deploy() {
        const auto stage = Config::PBData::BattleStageDic().TryGetValue(m_record->EffectiveStageId());
        if (!stage)
            throw std::runtime_error(fmt::format("the tables have no stage {}", m_record->StageId));
        m_root->SetSyncMode(m_record->SyncMode);
        m_root->SetLocation(PlayerState::PrepareBattle);
        LHolder& logic = Logic();
        logic.RolePlayer().m_userLevel = 1;
        logic.RolePlayer().m_userId = m_record->AUserId;
        logic.SetAiType(EAiSkillType::World);
        logic.SetBSideAiSkillType(EAiSkillType::World);
        logic.StageInfo().m_stageId = m_record->EffectiveStageId();
        logic.Core().KdaMgr().InitHeroKDA(m_record);
        if (!logic.MapDataMgr().LoadMap(stage->relatedmap()))
            throw std::runtime_error("the stage's map would not load: " + stage->relatedmap());
        if (!logic.ServerAgency().SetMapBattleInfo(*m_record))
            throw std::runtime_error("the agency refused the scene's start record");
        m_armies[0] = Field().CreateArmyList(m_record->AUserId, m_record->AHeroList, LBattleSide::ASide);
        m_armies[1] = Field().CreateArmyList(m_record->BUserId, m_record->BHeroList, LBattleSide::BSide);
        if (!Field().InitBattle(m_record, m_armies[0], m_armies[1]))
            throw std::runtime_error("the deployment refused the scene's armies");
        for (int32_t step = 0; step < kMostPreparationSteps && m_root->location() < PlayerState::Battling;
             ++step)
            Step(m_root->location() == PlayerState::PrepareBattle ? kPreparationStepMS : kFightStepMS);
        if (m_root->location() != PlayerState::Battling)
            throw std::runtime_error("the fight did not start");
    }

    /// The battle's own AI stands down; the scene's walks are all that move the units from now on.
    void TakeOver() {
        const IBattlefieldShadow::UnitList units = Field().GetAllSceneUnits(true);
        for (const std::shared_ptr<LFightObject>& unit : units) {
            unit->SetCanStartAI(false);
            unit->StopAI();
        }
        if (m_scene.NeedsSimulator()) {
            m_simulator = std::make_shared<RVO::Simulator>(*m_root);
            m_simulator->DoBegin();
            for (const std::vector<XVector3>& obstacle : m_scene.obstacles) {
                std::vector<RVO::Vector2> corners;
                for (const XVector3& corner : obstacle)
                    corners.push_back(LRVOMoveCtrl::ToRVOVector2(corner));
                m_simulator->addObstacle(corners);
            }
            m_simulator->processObstacles();
            Logic().Core().SetRvoSimulator(m_simulator);
        }

        std::array<size_t, 2> placeInSide{};
        for (const Army& plan : m_scene.armies) {
            const size_t side = plan.side == LBattleSide::ASide ? 0 : 1;
            LArmyObject& army = *m_armies[side].at(placeInSide[side]++);
            if (!army.HeroObj())
                throw std::runtime_error("an army of the scene has no hero");
            for (size_t m = 0; m < plan.members.size(); ++m) {
                const Member& member = plan.members[m];
                std::shared_ptr<LHeroObject> unit =
                    m == 0 ? army.HeroObj()
                           : Field().CreateHero(army.UserId(), member.start, plan.side, army);
                if (!unit)
                    throw std::runtime_error("a member of an army could not be made");
                unit->SetCanStartAI(false);
                unit->StopAI();
                unit->UpdateCurrAttr(LObjectAttr::ATTR_MOVE_SPEED, Fix64(member.speed));
                unit->UpdateCurrAttr(LObjectAttr::ATTR_COLLISION, Fix64(member.collision));
                unit->UpdateCurrAttr(LObjectAttr::ATTR_SEARCH_RANGE, Fix64(member.searchRange));
                unit->SetPosition(member.start);
                m_walkers.push_back({std::move(unit), &member, static_cast<int32_t>(m), 0});
            }
        }
        for (Walker& walker : m_walkers) {
            Choose(walker, walker.plan->mover);
            SendOn(walker);
        }
    }

    void Choose(const Walker& walker, LPathFindType mover) const {
        LHeroObject& unit = *walker.unit;
        const std::shared_ptr<LArmyObject>& army = unit.GetArmyObject();
        unit.totalMoveCtrl().ResetPathFindType(mover, army ? army->Flock().get() : nullptr,
                                               walker.memberIndex);
    }

    /// Toward its next goal.
    static void SendOn(Walker& walker) {
        const Member& plan = *walker.plan;
        if (walker.unit->TryFlyToPos(plan.goals[walker.nextGoal], plan.reach))
            walker.nextGoal = (walker.nextGoal + 1) % plan.goals.size();
    }

    static bool IsGone(const Walker& walker) { return walker.unit->IsDeath(); }

    void SendIdleOn() {
        for (Walker& walker : m_walkers) {
            if (!IsGone(walker) && !walker.unit->totalMoveCtrl().IsPathMoving())
                SendOn(walker);
        }
    }

    /// A unit on a new mover stands until it is told again: one that was walking goes on toward its goal.
    void SwitchMovers() {
        for (Walker& walker : m_walkers) {
            if (IsGone(walker) || !walker.plan->switchTo)
                continue;
            const bool wasWalking = walker.unit->totalMoveCtrl().IsPathMoving();
            Choose(walker, *walker.plan->switchTo);
            if (!wasWalking)
                continue;
            const size_t goals = walker.plan->goals.size();
            walker.nextGoal = (walker.nextGoal + goals - 1) % goals;
            SendOn(walker);
        }
    }

    void Step(int32_t stepMS) {
        if (m_root->HasCaughtUp())
            m_root->LocalServer().OnRun(XDefine::UNIT_MS_PER_FRAME);
        m_root->OnRunBattle(stepMS, m_root->location());
    }

    /// Exactly one logic frame, granted as the server build grants it.
    void RunOneFrame() {
        const int32_t before = m_root->NowBigFrame();
        for (int32_t step = 0;
             step < 4 && m_root->NowBigFrame() == before && m_root->location() == PlayerState::Battling;
             ++step)
            Step(kFightStepMS);
        if (m_root->NowBigFrame() != before + 1 && m_root->location() == PlayerState::Battling)
            throw std::runtime_error(fmt::format("frame {} was not granted once", before + 1));
    }

    /// Every agent in the order it was made: its unit's place, its mover's state and velocity, and what
    /// the mover keeps of its own: the agent's or the boid's position and velocity, bit for bit.
    std::string Digest() const {
        ByteArray bytes;
        bytes.Write(static_cast<int32_t>(m_walkers.size()));
        for (const Walker& walker : m_walkers) {
            const LHeroObject& unit = *walker.unit;
            bytes.Write(unit.GetObjectKey());
            bytes.Write(IsGone(walker));
            if (IsGone(walker))
                continue;
            const XVector3 position = unit.GetPosition();
            const LPathMoveCtrl& mover = unit.totalMoveCtrl().pathMoveCtrl();
            const XVector3 velocity = mover.GetVelocity();
            for (const int32_t value :
                 {position.x, position.y, position.z, static_cast<int32_t>(mover.GetState()), velocity.x,
                  velocity.y, velocity.z})
                bytes.Write(value);
            if (const auto* crowd = dynamic_cast<const LRVOMoveCtrl*>(&mover)) {
                bytes.Write(static_cast<int32_t>(LPathFindType::RVO));
                bytes.Write(crowd->Agent() != nullptr);
                if (const RVO::Agent* agent = crowd->Agent().get()) {
                    for (const Fix64 value : {agent->m_position.x(), agent->m_position.y(),
                                              agent->m_velocity.x(), agent->m_velocity.y()})
                        bytes.Write(value.RawValue());
                }
            } else if (const auto* flock = dynamic_cast<const LFlockMoveCtrl*>(&mover)) {
                bytes.Write(static_cast<int32_t>(LPathFindType::FLOCK));
                bytes.Write(flock->Boid() != nullptr);
                if (const XBoid* boid = flock->Boid().get()) {
                    for (const float value :
                         {boid->GetPos().x, boid->GetPos().z, boid->GetVel().x, boid->GetVel().z})
                        bytes.Write(value);
                }
            }
        }
        return LBattlefieldBase::DigestOf(bytes);
    }

    const Scene& m_scene;
    std::shared_ptr<CPushBeginWar> m_record;
    std::shared_ptr<RootHolder> m_root;
    std::array<LBattleDeployment::ArmyList, 2> m_armies;
    std::shared_ptr<RVO::Simulator> m_simulator;
    std::vector<Walker> m_walkers;
};

std::string LineOf(int32_t seed, const Outcome& outcome, int32_t errors) {
    std::vector<std::string> digests;
    for (const auto& [frame, md5] : outcome.digests)
        digests.push_back(fmt::format(R"({{"frame":{},"md5":"{}"}})", frame, md5));
    return fmt::format(R"({{"scene":{},"agents":{},"frames":{},"digests":[{}],"errors":{}}})", seed,
                       outcome.agents, outcome.frames, fmt::join(digests, ","), errors);
}

}  // namespace

bool RunCrowdScenes(int32_t first, int32_t last, std::ostream& out) {
    const std::vector<int32_t> heroIds = SampleIdsOf(Config::UtHero);
    const int32_t soldierId = SampleIdsOf(Config::UtSpecSoldier).front();
    const auto& stages = Config::PBData::BattleStageDic();
    if (stages.IsEmpty())
        throw std::runtime_error("the tables have no stage");
    const int32_t stageId = stages.begin()->first;

    const int32_t step = first <= last ? 1 : -1;
    for (int32_t seed = first;; seed += step) {
        const Scene scene = DrawScene(seed, heroIds);
        try {
            const ServerBuild::ErrorCounter errors;
            Outcome outcome;
            {
                SceneRun run(scene, StartRecordOf(scene, soldierId, stageId));
                outcome = run.Run();
            }
            out << LineOf(seed, outcome, errors.count()) << std::endl;
        } catch (const std::exception& error) {
            std::cerr << fmt::format("zorlo-sweep: crowd scene {}: {}\n", seed, error.what());
            return false;
        }
        if (seed == last)
            break;
    }
    return true;
}

}  // namespace Zorlo::Sweep
