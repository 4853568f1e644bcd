/// A displayed battle whose logic objects get their real views: the view holder is plugged into the root
/// before it is made, so the client field creates a view for each unit that the deployment adds. The unit
/// pool holds a model for every unit of the test tables, a health bar for each side and a floating text.
#pragma once

#include <gmock/gmock.h>

#include "battle/flow/GInterface.h"
#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/parts/HolderParts.h"
#include "battle/units/objects/LMonsterObject.h"
#include "battle/view/field/BattleClientMgr.h"
#include "battle/view/field/BattleObjectExt.h"
#include "battle/view/field/UIHolder.h"
#include "battle/view/model/FlyText.h"
#include "battle/view/objects/UIHeroObject.h"
#include "config/proto/BattleEnums.pb.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Renderers.h"
#include "engine/platform/Clock.h"
#include "engine/scene/SceneObject.h"
#include "support/BattleFixture.h"
#include "support/Tables.h"
#include "ui/TextMgr.h"

namespace Zorlo::Testing {

class ViewObjectTest : private ViewHolderOf<UIHolder>, public ShownBattleTest {
protected:
    // The language resources of the view's templates.
    static constexpr int32_t kFlyTextRes = 9;

    ViewObjectTest() {
        // The parameters that views read: the bars' resources and offset, the texts' template, lives,
        // speeds and heights, the army icons that a bar shows, and what the soldier crowds go by.
        ChangeRows(
            "CfgBattleSysParamsList { Id: 25 ValueInt: 0 } CfgBattleSysParamsList { Id: 29 ValueInt: 20 }"
            "CfgBattleSysParamsList { Id: 36 ValueInt: 500 }"
            "CfgBattleSysParamsList { Id: 38 ValuesInt: [1200, 2000] }"
            "CfgBattleSysParamsList { Id: 39 ValuesInt: [2500, 4000] }"
            "CfgBattleSysParamsList { Id: 57 ValuesInt: [800, 1400] }"
            "CfgBattleSysParamsList { Id: 58 ValuesInt: [800, 1400] }"
            "CfgBattleSysParamsList { Id: 59 ValueInt: 30 }"
            "CfgBattleSysParamsList { Id: 73 ValueFloat { Numerator: 5000 } }"
            "CfgBattleSysParamsList { Id: 74 ValueFloat { Numerator: 3000 } }"
            "CfgBattleSysParamsList { Id: 75 ValueInt: 0 }"
            "CfgBattleSysParamsList { Id: 35 ValueInt: 9 }"
            "CfgBattleSysParamsList { Id: 42 ValuesInt: [7, 8] }"
            "CfgBattleSysParamsList { Id: 48 ValueInt: 1200 }"
            "CfgBattleSysParamsList { Id: 49 ValueInt: 1500 }"
            "CfgBattleSysParamsList { Id: 50 ValueInt: 1800 }"
            "CfgBattleSysParamsList { Id: 51 ValueFloat { Numerator: 20000 } }"
            "CfgBattleSysParamsList { Id: 52 ValueInt: 2100 }"
            "CfgBattleSysParamsList { Id: 53 ValueFloat { Numerator: 30000 } }"
            "CfgBattleSysParamsList { Id: 54 ValueFloat { Numerator: 40000 } }"
            "CfgBattleSysParamsList { Id: 61 ValueInt: 0 } CfgBattleSysParamsList { Id: 62 ValueInt: 0 }"
            "CfgBattleSysParamsList { Id: 63 ValueInt: 0 } CfgBattleSysParamsList { Id: 64 ValueInt: 0 }"
            "CfgBattleSysParamsList { Id: 65 ValueInt: 30 }"
            "CfgBattleSysParamsList { Id: 66 ValueInt: 0 } CfgBattleSysParamsList { Id: 67 ValueInt: 0 }");
        LoadLanguage(
            "CfgResourceList { Id: 7 Name: \"hpbar_a\" } CfgResourceList { Id: 8 Name: \"hpbar_b\" }"
            "CfgResourceList { Id: 9 Name: \"flytext.template\" } CfgResourceList { Id: 5 Name: \"buff\" }");
        BattleObjectExt::EnterBattleScene();
        // The battle scene's birth line, which the field looks for when the battle's view starts.
        Engine::SceneObject::Create(std::string(BattleClientField::kBirthPlaceName));
        for (const Config::ECUnitType unitType :
             {Config::UtHero, Config::UtMonster, Config::UtTower, Config::UtChief})
            PoolUnitModels(unitType, false);
        Pool("hpbar_a", Bar("hpbar_a"));
        Pool("hpbar_b", Bar("hpbar_b"));
        Engine::SceneObject& text =
            Engine::SceneObject::Create("flytext", Engine::SceneObject::Home::Outside);
        text.AddComponent<FlyText>();
        Pool(FlyTextName(), text);
    }

    /// The battle's start opens the battle's window and, in a solo, its mask; the test tables and scene have
    /// neither, and the field logs that. Any other error fails the test. BattleTest::StartFight leaves the
    /// log alone.
    void StartFight() {
        BattleTest::StartFight();
        DropUnshownParts();
    }
    void StartFight(const UnitIds& sideA, const UnitIds& sideB) {
        BattleTest::StartFight(sideA, sideB);
        DropUnshownParts();
    }
    void DropUnshownParts() {
        for (const std::string& error : m_log.TakeErrors()) {
            const bool unshown = error.find("WindowMgr.OpenWindow") != std::string::npos ||
                                 error.find("Mask SpriteRenderer is null") != std::string::npos;
            if (!unshown)
                ADD_FAILURE() << error;
        }
    }

    UIHolder& ViewHolder() const { return dynamic_cast<UIHolder&>(*m_root.ClientHolder()); }
    BattleClientField& ClientField() const { return ViewHolder().ClientField(); }

    /// The view that the field made for the object; throws when it has none of that kind.
    template <class View = UIFightObject>
    View& ViewOf(const LBaseObject& obj) const {
        const auto view = std::dynamic_pointer_cast<View>(ClientField().GetObjectByKey(obj.GetObjectKey()));
        if (!view)
            throw std::logic_error("The object has no view of that kind.");
        return *view;
    }

    /// Everything sent on the battle's hub under that id from now on.
    std::shared_ptr<std::vector<EventPtr>> Heard(ColdEventId eventId) {
        auto heard = std::make_shared<std::vector<EventPtr>>();
        m_root.RegisterEvent(eventId, [heard](const EventPtr& evt) { heard->push_back(evt); });
        return heard;
    }

    /// Advances the view timers by that many milliseconds, in rendered frames of 16 ms.
    void RunViewTime(int32_t ms) {
        constexpr int32_t kFrameMS = 16;
        for (int32_t done = 0; done < ms; done += kFrameMS)
            ViewHolder().OnRun(std::min(kFrameMS, ms - done));
    }

    /// The units of that type, on both sides, get models "model" with an animator and a "skin" child,
    /// which carries the sprite of a sprite model.
    void PoolUnitModels(Config::ECUnitType unitType, bool sprite) {
        for (const LBattleSide side : {LBattleSide::ASide, LBattleSide::BSide}) {
            Engine::SceneObject& model =
                Engine::SceneObject::Create("model", Engine::SceneObject::Home::Outside);
            model.AddComponent<Engine::Animator>();
            Engine::SceneObject& skin = Engine::SceneObject::Create("skin");
            skin.GetTransform().SetParent(model.GetTransform(), Engine::Transform::Keep::LocalPlacement);
            skin.GetTransform().SetLocalPosition({0, 0.25f, 0});
            if (sprite)
                skin.AddComponent<Engine::SpriteRenderer>();
            Pool(BattleObjectExt::GetCacheUnitTemplate(ViewHolder(), side, unitType, "model"), model);
        }
    }

    /// The pool of that name hands out copies of `original`, which waits outside the scene.
    static void Pool(const std::string& name, Engine::SceneObject& original) {
        BattleObjectExt::AddPool(name, original);
    }

    static std::string FlyTextName() { return TextMgr::GetLanguageResPath(kFlyTextRes); }

    /// A bar with the one part that it cannot do without.
    static Engine::SceneObject& Bar(std::string name) {
        Engine::SceneObject& bar =
            Engine::SceneObject::Create(std::move(name), Engine::SceneObject::Home::Outside);
        Engine::SceneObject& value = Engine::SceneObject::Create("HpValue");
        value.GetTransform().SetParent(bar.GetTransform(), Engine::Transform::Keep::LocalPlacement);
        value.AddComponent<Engine::SpriteRenderer>();
        return bar;
    }
};

}  // namespace Zorlo::Testing
