#include <algorithm>
#include <random>
#include <tuple>
#include <utility>

#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/LMonsterObject.h"
#include "battle/units/targets/LBroadPhase.h"
#include "battle/units/targets/LFightArea.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr XVector3 kFarAway{5000, 0, 5000};

/// Bodies have a radius of 50, sight one of 300 and the big skill one of 200.
class LBroadPhaseTest : public BattleTest {
protected:
    void Begin() {
        StartFight({kInfantry, kInfantry2}, {kInfantry, kInfantry2, kInfantry3});
        HeroA().SetPosition({0, 0, 0});
    }

    LFightArea& Area() { return HeroA().fightArea(); }

    void CountEntries(std::string_view event, int& count) {
        Listen(HeroA(), event, [&count](const LRV&) { ++count; });
    }

    static auto Is(const LFightObject& unit) { return testing::Pointer(&unit); }
    static std::vector<const LFightObject*> Skill1Units(const LFightArea& area) {
        const std::span<LFightObject* const> units = area.GetSkill1Unit();
        return {units.begin(), units.end()};
    }
};

TEST_F(LBroadPhaseTest, AnEnemyIsAnnouncedOnceUntilItHasBeenLostForAFrame) {
    Begin();
    int sightings = 0;
    CountEntries("EVENT_ENEMY_ENTER_VIEW", sightings);
    const auto sightingsAfterFrameAt = [&](XVector3 position) {
        HeroB().SetPosition(position);
        RunFrames(1);
        return sightings;
    };
    EXPECT_EQ(sightingsAfterFrameAt({210, 0, 280}), 0) << "Touching is not enough.";
    EXPECT_EQ(sightingsAfterFrameAt({210, 0, 279}), 1);
    EXPECT_EQ(sightingsAfterFrameAt({-210, 0, -279}), 1);
    EXPECT_EQ(sightingsAfterFrameAt(kFarAway), 1);
    EXPECT_THAT(Area().GetSeekObjects(), ElementsAre(Is(HeroB())));
    EXPECT_EQ(sightingsAfterFrameAt({0, 0, 300}), 2);

    HeroB().DoDeath(true);
    RunFrames(2);
    EXPECT_THAT(Area().GetSeekObjects(), IsEmpty());
}

TEST_F(LBroadPhaseTest, TheBigSkillFindsFriendsTooButCountsOnlyEnemies) {
    ChangeRows("CfgUnitList { Id: 103 Deployment: 2 }");
    Begin();
    int sightings = 0;
    int inRange = 0;
    CountEntries("EVENT_ENEMY_ENTER_VIEW", sightings);
    CountEntries("EVENT_ENEMY_ENTER_CASTER", inRange);
    HeroB(0).SetPosition({0, 0, -200});
    HeroA(1).SetPosition({0, 0, 100});
    HeroB(2).SetPosition({0, 0, 240});
    HeroB(1).SetPosition({0, 0, 340});
    RunFrames(2);
    EXPECT_EQ(sightings, 3);
    EXPECT_EQ(inRange, 3);
    EXPECT_THAT(Skill1Units(Area()), ElementsAre(Is(HeroB(0)), Is(HeroA(1)), Is(HeroB(2))));
    EXPECT_EQ(Area().GetSkill1EnemyCount(), 2);
    EXPECT_EQ(Area().GetSkill1EnemyCountByDeployType(LDeployType::AIR), 1);
    EXPECT_EQ(Area().GetSkill1EnemyCountByDeployType(LDeployType::GROUND), 1);
}

TEST_F(LBroadPhaseTest, ASkillWithoutALimitReachesTheWholeField) {
    ChangeRows("CfgSkillList { Id: 1004 AttackDistance: -1 }");
    Begin();
    RunFrames(1);
    EXPECT_EQ(Skill1Units(Area()).size(), 4);
}

TEST_F(LBroadPhaseTest, ANewcomerTakesThePlaceOfTheLastUnitLost) {
    Begin();
    HeroB(0).SetPosition({0, 0, -300});
    HeroB(1).SetPosition({0, 0, 300});
    RunFrames(1);
    EXPECT_THAT(Area().GetSeekObjects(), ElementsAre(Is(HeroB(0)), Is(HeroB(1))));
    HeroB(0).SetPosition(kFarAway);
    RunFrames(2);
    HeroB(2).SetPosition({300, 0, 0});
    RunFrames(1);
    EXPECT_THAT(Area().GetSeekObjects(), ElementsAre(Is(HeroB(2)), Is(HeroB(1))));
}

TEST_F(LBroadPhaseTest, ScriptsMayAddBoxesAndKillInTheMiddleOfASweep) {
    Begin();
    Listen(HeroA(), "EVENT_ENEMY_ENTER_VIEW", [this](const LRV& seen) {
        if (seen.GetValue<LFightObject>().get() != &HeroB(0))
            return HeroA().DoDeath(true);
        for (int32_t range = 500; range <= 600; ++range)
            HeroA().UpdateCurrAttr(LObjectAttr::ATTR_SEARCH_RANGE, range);
    });
    HeroB(0).SetPosition({0, 0, 300});
    HeroB(1).SetPosition({0, 0, 500});
    RunFrames(1);
    EXPECT_THAT(Area().GetSeekObjects(), ElementsAre(Is(HeroB(0))));
    RunFrames(2);
    EXPECT_TRUE(HeroA().IsDeath());
    EXPECT_THAT(Area().GetSeekObjects(), IsEmpty());
}

// A tower that falls stays on the field, and its area and counts are emptied in the middle of the sweep, but
// the big skill's list keeps what the sweep found before, until the owner's next frame.
TEST_F(LBroadPhaseTest, AnAreaEmptiedInTheMiddleOfASweepKeepsItsListButNotItsCounts) {
    Begin();
    Listen(HeroA(), "EVENT_ENEMY_ENTER_VIEW", [this](const LRV& seen) {
        if (seen.GetValue<LFightObject>().get() == &HeroB(1))
            Area().Reset();
    });
    HeroB(0).SetPosition({0, 0, -150});
    HeroB(1).SetPosition({0, 0, 280});
    RunFrames(1);
    EXPECT_THAT(Skill1Units(Area()), ElementsAre(Is(HeroB(0))));
    EXPECT_EQ(Area().GetSkill1EnemyCount(), 0);
    EXPECT_THAT(Area().GetSeekObjects(), ElementsAre(Is(HeroB(1))));
}

// A tower stays on the field when it falls, and its area is only emptied: a sighting that its range goes on
// to make in the same sweep finds no record of the unit, and keeps it as a first one. Here an enemy that
// sees further than the tower does brings it down, so that the tower's own sightings add nothing before.
TEST_F(LBroadPhaseTest, ARangeThatFallsInTheMiddleOfASweepStartsItsRecordsAfresh) {
    Begin();
    const std::shared_ptr<LMonsterObject> tower =
        Field().CreateMonster(1, kTower, {0, 0, 0}, LBattleSide::ASide, 1, nullptr, 0);
    HeroA().SetPosition(kFarAway);
    HeroB(0).SetPosition({0, 0, -1000});
    HeroB(0).UpdateCurrAttr(LObjectAttr::ATTR_SEARCH_RANGE, 500);
    HeroB(1).SetPosition({0, 0, 200});
    RunFrames(2);
    Listen(HeroB(0), "EVENT_ENEMY_ENTER_VIEW", [&](const LRV& seen) {
        if (seen.GetValue<LFightObject>() == tower)
            tower->DoDeath(true);
    });
    HeroB(0).SetPosition({0, 0, -450});
    RunFrames(1);
    ASSERT_TRUE(tower->IsDeath());
    EXPECT_THAT(tower->fightArea().GetSeekObjects(), ElementsAre(Is(HeroB(1))));
}

// The sweep keeps its pairs from frame to frame and hears only of the ends that pass each other, and the
// areas find a unit's record again by where the box's last sighting left it, so units that wander in and out
// of each other's ranges, and now and then all jump at once, must still be found as a sweep from scratch
// finds them. A big skill's list is in the order of its targets along z, and holds the units whose bodies
// (50) the skill's circle (200) overlaps; every unit's z is its own. An area holds the units found in this
// frame or the one before, and a unit is announced when a range finds it first since it was last forgotten:
// sight finds the enemies whose bodies it overlaps (300 and 50).
TEST_F(LBroadPhaseTest, UnitsThatWanderAreFoundInTheOrderOfASweepFromScratch) {
    StartFight({kInfantry, kInfantry2, kInfantry3}, {kInfantry, kInfantry2, kInfantry3});
    std::vector<LFightObject*> units;
    for (size_t place = 0; place < 3; ++place)
        units.insert(units.end(), {&HeroA(place), &HeroB(place)});
    const size_t count = units.size();

    enum Range { kSight, kSkill };
    using Entry = std::tuple<const LFightObject*, Range, const LFightObject*>;  // Seeker, range, unit.
    std::vector<Entry> announced;
    for (LFightObject* const seeker : units) {
        for (const Range range : {kSight, kSkill}) {
            const char* const event = range == kSight ? "EVENT_ENEMY_ENTER_VIEW" : "EVENT_ENEMY_ENTER_CASTER";
            Listen(*seeker, event, [&announced, seeker, range](const LRV& unit) {
                announced.emplace_back(seeker, range, unit.GetValue<LFightObject>().get());
            });
        }
    }
    // Far apart for two frames, so that every area forgets what the lining up showed it.
    for (size_t index = 0; index < count; ++index)
        units[index]->SetPosition({static_cast<int32_t>(index) * 1000 + 10000, 0, 10000});
    RunFrames(2);
    announced.clear();

    struct Pair {
        bool foundBefore = false;  ///< In the frame before.
        bool inSight = false;
        bool inRange = false;
        bool sightSince = false;  ///< Since the seeker last forgot the unit.
        bool rangeSince = false;
    };
    std::vector<Pair> pairs(count * count);

    std::mt19937 random(7);
    const auto step = [&](int32_t from, int32_t by) {
        return std::clamp(from + std::uniform_int_distribution(-by, by)(random), -60, 60) * 10;
    };
    std::vector<XVector3> places(count);
    for (int frame = 0; frame < 300; ++frame) {
        const bool turnOver = frame % 50 == 49;            // Every end passes most others.
        const int32_t stride = frame % 50 == 24 ? 60 : 4;  // In tens of centimetres.
        for (size_t index = 0; index < count; ++index) {
            XVector3& place = places[index];
            if (turnOver)
                place = {-place.x, 0, -place.z};
            else
                place = {step(place.x / 10, stride), 0,
                         step(place.z / 10, stride) + static_cast<int32_t>(index)};
            units[index]->SetPosition(place);
        }
        RunFrames(1);

        std::vector<Entry> firstSeen;
        for (size_t from = 0; from < count; ++from) {
            const LFightObject& seeker = *units[from];
            std::vector<const LFightObject*> inRange;
            std::vector<const LFightObject*> held;
            for (size_t to = 0; to < count; ++to) {
                const LFightObject* const unit = units[to];
                const int64_t dx = unit->GetPosition().x - seeker.GetPosition().x;
                const int64_t dz = unit->GetPosition().z - seeker.GetPosition().z;
                Pair& pair = pairs[from * count + to];
                if (!pair.foundBefore)
                    pair.sightSince = pair.rangeSince = false;
                const bool wasFound = pair.foundBefore;
                pair.inSight = unit != &seeker && !unit->IsBattleSide(seeker.GetBattleSide()) &&
                               dx * dx + dz * dz < 350 * 350;
                pair.inRange = unit != &seeker && dx * dx + dz * dz < 250 * 250;
                if (pair.inSight && !std::exchange(pair.sightSince, true))
                    firstSeen.emplace_back(&seeker, kSight, unit);
                if (pair.inRange && !std::exchange(pair.rangeSince, true))
                    firstSeen.emplace_back(&seeker, kSkill, unit);
                pair.foundBefore = pair.inSight || pair.inRange;
                if (pair.inRange)
                    inRange.push_back(unit);
                if (pair.foundBefore || wasFound)
                    held.push_back(unit);
            }
            std::ranges::sort(inRange, {}, [](const LFightObject* unit) { return unit->GetPosition().z; });
            const std::vector<const LFightObject*> found = Skill1Units(seeker.fightArea());
            ASSERT_EQ(found, inRange) << "frame " << frame;
            const auto enemies = std::ranges::count_if(inRange, [&](const LFightObject* unit) {
                return !unit->IsBattleSide(seeker.GetBattleSide());
            });
            ASSERT_EQ(seeker.fightArea().GetSkill1EnemyCount(), enemies) << "frame " << frame;
            ASSERT_EQ(seeker.fightArea().GetSkill1EnemyCountByDeployType(LDeployType::GROUND), enemies);

            std::vector<const LFightObject*> seen;
            for (const std::shared_ptr<LFightObject>& unit : seeker.fightArea().GetSeekObjects())
                seen.push_back(unit.get());
            std::ranges::sort(seen);
            std::ranges::sort(held);
            // A list that has been read, by the heroes' own scripts too, stays as it was until the next
            // frame.
            ASSERT_TRUE(std::ranges::includes(held, seen)) << "frame " << frame;
        }
        std::ranges::sort(firstSeen);
        std::ranges::sort(announced);
        ASSERT_EQ(announced, firstSeen) << "frame " << frame;
        announced.clear();
    }
}

// What hears of a sighting may end the battle, and what hears of the end may begin the next battle on the
// same holder there and then, and run it. The pairs that the last battle's sweep had still to hand on are
// gone with it, and the next battle's own, which its frames have handed on already, must not be handed on
// again.
TEST_F(LBroadPhaseTest, TheNextBattleBegunInsideASweepIsNotSweptAgainByIt) {
    Begin();
    HeroB(0).SetPosition({0, 0, 300});
    HeroB(1).SetPosition({0, 0, -250});
    LHeroObject* nextA = nullptr;
    Listen(HeroA(), "EVENT_ENEMY_ENTER_VIEW", [&](const LRV&) {
        if (nextA)
            return;
        StartFight({kInfantry}, {kInfantry});
        nextA = &HeroA();
        nextA->SetPosition({0, 0, 0});
        HeroB().SetPosition({0, 0, 150});
        RunFrames(1);
    });
    RunFrames(1);
    ASSERT_NE(nextA, nullptr);
    EXPECT_THAT(Skill1Units(nextA->fightArea()), ElementsAre(Is(HeroB())));
}

// Both face along z, and a push is a fifth of a metre-long vector. From (60, 80) the push and the heading add
// up to (60, 180); with its perpendicular that is (240, 120), or (89, 44) at a metre's length.
TEST_F(LBroadPhaseTest, APushedBodyStepsAside) {
    const struct {
        const char* what;
        XVector3 start;
        int32_t mass;
        bool pushesBack;
        XVector3 end, pusherEnd;
    } cases[] = {
        {"aslant", {60, 0, 80}, 10, false, {77, 0, 88}, {}},
        {"each other", {60, 0, 80}, 10, true, {77, 0, 88}, {-17, 0, -8}},
        {"heavier", {60, 0, 80}, 11, true, {60, 0, 80}, {-17, 0, -8}},
        {"head on", {0, 0, -80}, 10, false, {20, 0, -80}, {}},
        {"later on one axis only", {60, 0, -80}, 10, true, {60, 0, -80}, {}},
        {"apart", {101, 0, 80}, 10, true, {101, 0, 80}, {}},
    };
    Begin();
    LHeroObject& pusher = HeroA(0);
    LHeroObject& other = HeroA(1);
    pusher.SetAngle({});
    other.SetAngle({});
    pusher.SetCanPush(true);
    for (const auto& push : cases) {
        pusher.SetPosition({});
        other.SetPosition(push.start);
        other.UpdateCurrAttr(LObjectAttr::ATTR_MASS, push.mass);
        other.SetCanPush(push.pushesBack);
        LBroadPhase sweep;
        sweep.RegisterObject(other);
        sweep.RegisterObject(pusher);
        sweep.OnRun(XDefine::UNIT_MS_PER_FRAME);
        EXPECT_EQ(other.GetPosition(), push.end) << push.what;
        EXPECT_EQ(pusher.GetPosition(), push.pusherEnd) << push.what;
    }
}

}  // namespace
}  // namespace Zorlo::Testing
