#include "battle/flow/LInterface.h"
#include "battle/flow/layout/MapRecords.h"
#include "battle/units/objects/ILBaseObject.h"
#include "battle/units/objects/ILHeroObject.h"
#include "battle/view/camera/BattleCamera.h"
#include "battle/view/camera/BattleCameraMove.h"
#include "battle/view/camera/BattleMainCamera.h"
#include "battle/view/field/BattleClientField.h"
#include "battle/view/field/BrithPlaceCtrl.h"
#include "battle/view/field/UIHolder.h"
#include "battle/view/objects/UIChiefObject.h"
#include "battle/view/objects/UIFightObject.h"
#include "battle/view/objects/UIHeroObject.h"
#include "battle/view/spring/SpringManager.h"
#include "config/proto/Skills.pb.h"
#include "engine/base/Errors.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"

namespace Zorlo::Bindings {

namespace {

struct UIHolderFacade {};

/// Null in a program without views.
UIHolder* DefaultUIHolder() { return dynamic_cast<UIHolder*>(LInterface::DefaultUIHolder()); }

/// The views of the field's units, in the field's order, as a sequence from 1.
int FightObjects(lua_State* L) {
    return HotBind::Guard(L, [L] {
        const BattleClientField& field = HotBind::Get<const BattleClientField&>(L, 1);
        lua_createtable(L, static_cast<int>(field.FightObjects().Count()), 0);
        lua_Integer index = 0;
        for (const auto& [key, view] : field.FightObjects()) {
            HotBind::Push(L, view);
            lua_rawseti(L, -2, ++index);
        }
        return 1;
    });
}

/// The views of the field's other objects, its effects, in the field's order, as a sequence from 1.
int ParticleObjects(lua_State* L) {
    return HotBind::Guard(L, [L] {
        const BattleClientField& field = HotBind::Get<const BattleClientField&>(L, 1);
        lua_createtable(L, static_cast<int>(field.ParticleObjects().Count()), 0);
        lua_Integer index = 0;
        for (const auto& [key, view] : field.ParticleObjects()) {
            HotBind::Push(L, view);
            lua_rawseti(L, -2, ++index);
        }
        return 1;
    });
}

/// The tint of the units that an aimed skill covers. The skill is a battle skill row.
void RefreshCoverShine(BattleClientField& field, Engine::Vector3 signPos,
                       const std::shared_ptr<const google::protobuf::Message>& skill, LBattleSide side) {
    const auto* row = dynamic_cast<const Config::CfgBattleSkill*>(skill.get());
    if (!row)
        throw CastError("The skill is a CfgBattleSkill row.");
    field.RefreshCoverShine(signPos, *row, side);
}

// The settings of the second camera rig that a scene template or the layer may set.
template <float BattleMainCamera::*Field>
float HeightOf(const BattleMainCamera& rig) {
    return rig.*Field;
}
template <float BattleMainCamera::*Field>
void SetHeight(BattleMainCamera& rig, float value) {
    rig.*Field = value;
}
Engine::Vector3 InitPosOf(const BattleMainCamera& rig) { return rig.m_initPos; }
void SetInitPosField(BattleMainCamera& rig, Engine::Vector3 value) { rig.m_initPos = value; }
Handle<Engine::SceneObject> InitMainCamera(BattleMainCamera& rig) { return &rig.InitMainCamera(); }

// The public status of a model's springs.
bool IsRuning(const SpringManager& springs) { return springs.isRuning; }
bool IsStoping(const SpringManager& springs) { return springs.isStoping; }

/// `ShakeMove(index, path)`: the path is a sequence of Vector3 offsets.
int ShakeMove(lua_State* L) {
    return HotBind::Guard(L, [L] {
        BattleCameraMove& mover = HotBind::Get<BattleCameraMove&>(L, 1);
        const auto index = HotBind::Get<int32_t>(L, 2);
        luaL_checktype(L, 3, LUA_TTABLE);
        std::vector<Engine::Vector3> path;
        // The offsets the table holds: its metamethods are not run, so a proxy cannot make the path endless.
        const lua_Integer count = HotBind::SequenceLength(L, 3);
        for (lua_Integer i = 1; i <= count; ++i) {
            lua_rawgeti(L, 3, i);
            path.push_back(HotBind::Get<Engine::Vector3>(L, -1));
            lua_pop(L, 1);
        }
        mover.ShakeMove(index, std::move(path));
        return 0;
    });
}

/// A birth scope of a stage layout, in centimetres: centre x and z, width along x and depth along z.
std::shared_ptr<MapScopeData> NewScope(std::string name, int32_t x, int32_t z, int32_t width, int32_t depth) {
    auto scope = std::make_shared<MapScopeData>();
    scope->m_name = std::move(name);
    scope->m_rect = {x, z, width, depth};
    return scope;
}

Handle<Engine::SceneObject> CreateGround(BrithPlaceCtrl& marker, const MapScopeData& scope) {
    if (scope.m_rect.size() < MapScopeData::kRectSize)
        throw std::out_of_range("A birth scope has four numbers.");
    return &marker.CreateGround(scope);
}

}  // namespace

// What the battle window reads of the battle's views.
void BindBattleView(lua_State* L) {
    using HotBind::ClassBinder;
    ClassBinder<UIBaseObject>(L, "UIBaseObject")
        .Method<&UIBaseObject::GetObjectKey>("GetObjectKey")
        .Method<&UIBaseObject::GetShadowObject>("GetShadowObject");
    ClassBinder<UIFightObject>(L, "UIFightObject")
        .Base<UIBaseObject>()
        .Method<&UIFightObject::InitShadow>("InitShadow");
    // The chance, with its cool-down, that a hero plays its skill animation.
    ClassBinder<UIHeroObject>(L, "UIHeroObject")
        .Base<UIFightObject>()
        .Method<&UIHeroObject::CheckSkillAnimCondition>("CheckSkillAnimCondition")
        .Method<&UIHeroObject::BeginSkillAnimCD>("BeginSkillAnimCD");
    ClassBinder<UIChiefObject>(L, "UIChiefObject").Base<UIHeroObject>();
    // After a change of the replay speed, and around the aiming of a skill.
    ClassBinder<BattleClientField>(L, "BattleClientField")
        .Raw("FightObjects", &FightObjects)
        .Raw("ParticleObjects", &ParticleObjects)
        .Method<&BattleClientField::GetBattleCamera>("GetBattleCamera")
        .Static<&RefreshCoverShine>("RefreshCoverShine")
        .Method<&BattleClientField::UpdateSceneObjsAnimSpeed>("UpdateSceneObjsAnimSpeed")
        .Method<&BattleClientField::ResetCoverShine>("ResetCoverShine");
    // The camera's operations that the layer, or scene data, may call.
    ClassBinder<BattleCameraMove>(L, "BattleCameraMove")
        .Base<Engine::Component>()
        .Method<&BattleCameraMove::SetFollowTarget>("SetFollowTarget")
        .Method<&BattleCameraMove::LinerMove>("LinerMove")
        .Method<&BattleCameraMove::LinerMoveEnd>("LinerMoveEnd")
        .Method<&BattleCameraMove::ResetDestinationPos>("ResetDestinationPos")
        .Method<&BattleCameraMove::ResetTargetPos>("ResetTargetPos")
        .Raw("ShakeMove", &ShakeMove);
    ClassBinder<BattleCamera>(L, "BattleCamera")
        .Base<Engine::Component>()
        .Method<&BattleCamera::GetMainCamera>("GetMainCamera");
    // A second camera rig, which the layer may put on a scene object of its own.
    ClassBinder<BattleMainCamera>(L, "BattleMainCamera")
        .Base<Engine::Component>()
        .AsComponent()
        .Property<&HeightOf<&BattleMainCamera::m_mainCameraInitH>,
                  &SetHeight<&BattleMainCamera::m_mainCameraInitH>>("m_mainCameraInitH")
        .Property<&HeightOf<&BattleMainCamera::m_mainCameraCurrH>,
                  &SetHeight<&BattleMainCamera::m_mainCameraCurrH>>("m_mainCameraCurrH")
        .Property<&HeightOf<&BattleMainCamera::m_mainCameraMinH>,
                  &SetHeight<&BattleMainCamera::m_mainCameraMinH>>("m_mainCameraMinH")
        .Property<&HeightOf<&BattleMainCamera::m_mainCameraMaxH>,
                  &SetHeight<&BattleMainCamera::m_mainCameraMaxH>>("m_mainCameraMaxH")
        .Property<&InitPosOf, &SetInitPosField>("m_initPos")
        .Method<&BattleMainCamera::SetInitPos>("SetInitPos")
        .Method<&BattleMainCamera::Init>("Init")
        .Method<&BattleMainCamera::SetCameraScope>("SetCameraScope")
        .Static<&InitMainCamera>("InitMainCamera")
        .Method<&BattleMainCamera::InitMapCamera>("InitMapCamera");
    // The springs of a model, which nothing in the fixed layer starts or stops.
    ClassBinder<SpringManager>(L, "SpringManager")
        .Base<Engine::Component>()
        .AsComponent()
        .Method<&SpringManager::Init>("Init")
        .Method<&SpringManager::Run>("Run")
        .Method<&SpringManager::Stop>("Stop")
        .Property<&IsRuning>("isRuning")
        .Property<&IsStoping>("isStoping");
    ClassBinder<MapScopeData>(L, "MapScopeData").Static<&NewScope>("New");
    // The marker of a birth scope, on any scene object that carries it.
    ClassBinder<BrithPlaceCtrl>(L, "BrithPlaceCtrl")
        .Base<Engine::Component>()
        .AsComponent()
        .Method<&BrithPlaceCtrl::InitMaxLen>("InitMaxLen")
        .Static<&CreateGround>("CreateGround")
        .Method<&BrithPlaceCtrl::InitBrithPlaceBack>("InitBrithPlaceBack")
        .Method<&BrithPlaceCtrl::SetBrithPlaceLength>("SetBrithPlaceLength")
        .Method<&BrithPlaceCtrl::GetRenderOffset>("GetRenderOffset")
        .Method<&BrithPlaceCtrl::SetRenderOffset>("SetRenderOffset")
        .Method<&BrithPlaceCtrl::Destroy>("Destroy");
    ClassBinder<UIHolder>(L, "UIHolder")
        .Method<&UIHolder::ClientField>("ClientField")
        .Static<&DefaultUIHolder>("Default");
}

}  // namespace Zorlo::Bindings
