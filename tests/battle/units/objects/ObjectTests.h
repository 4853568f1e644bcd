/// What the tests of the battle's objects share.
#pragma once

#include <fmt/format.h>

#include "battle/flow/events/ObjectEvents.h"
#include "battle/units/objects/LMonsterObject.h"
#include "framework/core/events/Unbox.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {

/// Stands where an object's view would, and notes its events as "id values": "124 (1,0,2)".
class ViewLog {
public:
    // Subscribes to the object's own dispatcher, so only events raised after construction are
    // noted. Each lambda picks the values worth comparing; the order of the lines is the order in
    // which the events were raised.
    explicit ViewLog(XEventDispatcher& hub) {
        using enum ColdEventId;
        Note<BattleEventArgs_OnHeroReBirth>(hub, HeroObj_OnHeroRebirth,
                                            [](auto& e) { return EnumName(e.m_heroSide); });
        Note<BattleEventArgs_ShowHpMp>(hub, BaseObject_ShowHpMp, [](auto& e) { return e.bVisible; });
        Note<BattleEventArgs_ShowSkin>(hub, BaseObject_ShowSkin, [](auto& e) { return e.bVisible; });
        Note<BattleEventArgs_LookAt>(hub, BaseObject_LookAt, [](auto& e) { return TextOf(e.m_targetPos); });
        // The suffix tells a step of a running turn from a turn made at once.
        Note<BattleEventArgs_LookTo>(hub, BaseObject_LookTo, [](auto& e) {
            return fmt::format("{}{}", e.m_targetAngle.radian(), e.m_targetAngle.smooth() ? " smooth" : "");
        });
        Note<BattleEventArgs_SetPosition>(hub, BaseObject_SetPosition,
                                          [](auto& e) { return TextOf(e.m_newPos); });
        Note<BattleEventArgs_SetSmoothMove>(hub, BaseObject_SetSmoothMove, [](auto& e) {
            return fmt::format("{} {} {}", TextOf(e.m_fromPos), TextOf(e.m_toPos), e.m_diffTime);
        });
        Note<BattleEventArgs_UpdateHp>(hub, FightObj_UpdateHp, [](auto& e) {
            return fmt::format("{} {} {}", e.m_hpFrom, e.m_hpTo, e.currBooldNum);
        });
        // This event has no record type of its own here; the flag is boxed in its first parameter,
        // and for a direct DoDeath it is the argument of that call.
        Note<IEvent>(hub, FightObj_DoDeath, [](auto& e) { return Unbox<bool>(e.param1()); });
        Note<BattleEventArgs_UpdateBaseState>(hub, FightObj_UpdateBaseState, [](auto& e) {
            return fmt::format("{} {} {}", EnumName(e.m_newState), static_cast<int>(e.m_motionId),
                               e.m_animatorSpeed);
        });
        // These three carry a bare integer as their data: for the scale its new value, for the
        // dead soldier model its object key.
        for (const ColdEventId id : {FightObj_InitHud, FightObj_UpdateModelScale, SpecSoldier_DoDeath})
            Note<IEvent>(hub, id, [](auto& e) { return Unbox<int32_t>(e.data()); });
    }

    // Hands over the lines and leaves the list empty, so the next call returns only what came
    // later.
    Trace Take() { return std::exchange(*m_lines, {}); }

private:
    static std::string TextOf(XVector3 v) { return fmt::format("({},{},{})", v.x, v.y, v.z); }

    // Record is the type the event must have: the cast to a reference throws if another arrives.
    // Describe may return whatever fmt can print.
    template <class Record, class Describe>
    void Note(XEventDispatcher& hub, ColdEventId id, Describe describe) {
        // The handler holds the list itself and not the ViewLog, because it stays registered and
        // the object may raise events after the log has gone.
        hub.RegisterEvent(id, [lines = m_lines, id, describe](const EventPtr& evt) {
            lines->push_back(
                fmt::format("{} {}", static_cast<int>(id), describe(dynamic_cast<Record&>(*evt))));
        });
    }

    std::shared_ptr<Trace> m_lines = std::make_shared<Trace>();
};

// Base of the object tests. It doesn't start the fight, so a derived fixture or the test must do
// so before Spawn.
class ObjectTest : public ShownBattleTest {
protected:
    // Goes through the field, so the unit is run with the battle's frames. The caller's pointer
    // keeps a unit readable after the field has let it go.
    std::shared_ptr<LMonsterObject> Spawn(int32_t unitId, XVector3 position = {},
                                          LBattleSide side = LBattleSide::ASide) {
        return Field().CreateMonster(1, unitId, position, side, 1, nullptr, 0);
    }

    /// A script that notes its start and its end, and otherwise waits for good.
    static void AddWatchedScript(const std::string& name, const std::vector<std::string>& params = {}) {
        // The wait in init keeps the script running until something ends it, and only then does
        // the destroy part write its line.
        AddScript(name, Tags({{"init", {Call("trace", {Text(name)}), Call("wait", {0})}, params},
                              {"destroy", {Call("trace", {Text(name + " ends")}), Call("return")}}}));
    }
};

}  // namespace Zorlo::Testing
