/// A displayed battle whose armies get their army views, with a model for every soldier, the parameters that
/// soldier views read and the models of a bullet, its shadow, and the effects of the test tables.
#pragma once

#include "battle/flow/events/ObjectEvents.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/objects/LSpecSoldierObject.h"
#include "battle/view/army/UIArmyObject.h"
#include "battle/view/army/UISpecSoldierObject.h"
#include "battle/view/model/GameObjCtrl.h"
#include "battle/view/objects/ViewObjectFixture.h"
#include "engine/scene/SceneObject.h"

namespace Zorlo::Testing {

class ArmyViewTest : public ViewObjectTest {
protected:
    // The battle parameters of soldiers: a knight gains 20 cm/s a step, an infantry soldier pauses 800 to
    // 800 ms between attacks, an archer 1200 to 2000, a vehicle 2500 to 4000 and holds its fire on 30 %
    // of its turns; a repel ends with 500 ms of standing; knights leave 200 ms + 60 ms for each place in
    // ten, charge 300 cm past the army of reference, turn for 300 ms and wait 400 ms.
    static constexpr std::string_view kSoldierParams = R"(
        CfgBattleSysParamsList { Id: 17 ValueInt: 300 }
        CfgBattleSysParamsList { Id: 24 ValueInt: 0 }
        CfgBattleSysParamsList { Id: 29 ValueInt: 20 }
        CfgBattleSysParamsList { Id: 36 ValueInt: 500 }
        CfgBattleSysParamsList { Id: 37 ValueInt: 400 }
        CfgBattleSysParamsList { Id: 38 ValuesInt: [1200, 2000] }
        CfgBattleSysParamsList { Id: 39 ValuesInt: [2500, 4000] }
        CfgBattleSysParamsList { Id: 40 ValuesInt: [200, 60] }
        CfgBattleSysParamsList { Id: 57 ValuesInt: [800, 800] }
        CfgBattleSysParamsList { Id: 58 ValuesInt: [800, 1400] }
        CfgBattleSysParamsList { Id: 59 ValueInt: 30 }
        CfgBattleSysParamsList { Id: 75 ValueInt: 0 }
        CfgSysParamsList { Id: 71 ValueInt: 300 }
        CfgBattleBulletList { BulletId: 1 BulletModelName: "arrow" ShadowModelName: "arrowshadow" ShadowScale: 50
                              BulletSpeed: 1000 BulletMaxHeight: 500 EndPosEffect: 1 }
    )";

    ArmyViewTest() {
        ChangeRows(std::string(kSoldierParams));
        PoolUnitModels(Config::UtSpecSoldier, false);
        for (const char* name : {"arrowshadow", "spark", "trail"})
            Pool(name, Engine::SceneObject::Create(name, Engine::SceneObject::Home::Outside));
        // An arrow that flies with its part "loop", and shows "death" when it goes.
        Engine::SceneObject& arrow = Engine::SceneObject::Create("arrow", Engine::SceneObject::Home::Outside);
        for (const char* part : {"loop", "death"}) {
            Engine::SceneObject& child = Engine::SceneObject::Create(part);
            child.GetTransform().SetParent(arrow.GetTransform(), Engine::Transform::Keep::LocalPlacement);
            child.SetActive(part == std::string_view("loop"));
        }
        Pool("arrow", arrow);
    }

    /// The battle's start, and what it logged but for the parts that the test battle does not show.
    std::vector<std::string> StartFightTakingErrors() {
        BattleTest::StartFight();
        return TakeStartErrors();
    }
    /// The battle before its fight, which the crowds do not run in.
    void Deploy() {
        EXPECT_TRUE(BattleTest::Deploy());
        EXPECT_THAT(TakeStartErrors(), ::testing::IsEmpty());
    }
    std::vector<std::string> TakeStartErrors() {
        std::vector<std::string> errors = m_log.TakeErrors();
        std::erase_if(errors, [](const std::string& error) {
            return error.find("WindowMgr.OpenWindow") != std::string::npos ||
                   error.find("Mask SpriteRenderer is null") != std::string::npos;
        });
        return errors;
    }

    UIArmyObject& ArmyViewA(size_t place = 0) const { return *ClientField().ArmyASideObjs().at(place); }
    UIArmyObject& ArmyViewB(size_t place = 0) const { return *ClientField().ArmyBSideObjs().at(place); }
    UISpecSoldierObject& SoldierA(size_t index = 0) const { return *ArmyViewA().GetSoldierList().at(index); }

    /// The animator state that the soldier's model was last asked to play.
    static int32_t MotionOf(const UISpecSoldierObject& soldier) {
        return soldier.sceneObject()->GetComponent<GameObjCtrl>()->StateNameHash();
    }

    void SendArmyState(LArmyObject& army, LBaseState state) {
        const auto args = BattleEventArgs_ArmyObjChangeState::New(m_holder);
        args->newState = state;
        army.SendEvent(ColdEventId::ArmyObj_ChangeState, args);
    }

    void SendAffect(LArmyObject& army, Config::ECSoldierAffectType type, int32_t speed, int32_t force,
                    int32_t dirt) {
        const auto args = BattleEventArgs_ArmyObjSoldierAffect::New(m_holder);
        args->AffectType = type;
        args->Speed = speed;
        args->Force = force;
        args->Dirt = dirt;
        army.SendEvent(ColdEventId::ArmyObj_SoldierAffect, args);
    }

    /// How many copies of that pool's model are out of it and active.
    static int32_t ActiveCopies(std::string_view name) {
        int32_t count = 0;
        for (Engine::Object* object : Engine::Object::All()) {
            if (auto* sceneObject = dynamic_cast<Engine::SceneObject*>(object);
                sceneObject && sceneObject->Name() == name && sceneObject->IsActiveInHierarchy())
                ++count;
        }
        return count;
    }
};

}  // namespace Zorlo::Testing
