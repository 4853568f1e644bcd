/*
 * Opens the tutorial to Lua: the trigger engine, the guide overlays, the data that guide windows
 * are opened with, and a set of C++ script handlers. Trigger calls that take or return lists work
 * on the Lua stack by hand, while simpler ones go through typed functions. The handler libraries
 * are exposed as delegates for a host to register, not as functions that a script calls directly.
 * BindUiTutorial is the entry point, and the adapters before it keep no state of their own.
 */
#include <vector>

#include "battle/flow/LInterface.h"
#include "battle/flow/parts/IUIHolder.h"
#include "config/proto/WorldEnums.pb.h"
#include "engine/base/Errors.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bind/Protected.h"
#include "hotfix/bind/ProtoFields.h"
#include "hotfix/bindings/Bindings.h"
#include "script/ScriptHandleSpanDele.h"
#include "script/builtins/LScriptHldBattle.h"
#include "script/builtins/LScriptHldCmn.h"
#include "script/builtins/LScriptHldGuide.h"
#include "script/builtins/LScriptHldUtil.h"
#include "ui/tutorial/GuideData.h"
#include "ui/tutorial/GuideMgr.h"
#include "ui/tutorial/TriggerMgr.h"

namespace Zorlo::Bindings {

namespace {

// Empty tag types: each gives ClassBinder a distinct C++ type under which the handlers of one
// library are listed. No instance is needed, as everything bound on them is static.
struct GuideBuiltinsFacade {};
struct CmnBuiltinsFacade {};
struct UtilBuiltinsFacade {};
struct BattleBuiltinsFacade {};

/// An entry point of a library that no fixed id reaches, for a host to register after the fixed ones.
template <ScriptHandler* Handler>
std::shared_ptr<const ScriptHandleSpanDele> EntryPoint() {
    // The handler is a template parameter, so each one gets its own function without arguments,
    // which is the form handed to StaticProperty. Every call builds a new delegate object; it is
    // const and held by shared pointer, so its holders can share it but not alter it.
    return std::make_shared<const ScriptHandleSpanDele>(Bind<Handler>());
}

/// The trigger engine of the displayed battle, which serves the tutorial outside battle too; nil without a
/// view of that battle.
TriggerMgr* DisplayedTriggerMgr() {
    IUIHolder* const holder = LInterface::DefaultUIHolder();
    // Nil has two sources: there is no default holder, or the holder's trigger manager is null or
    // of another class, which dynamic_cast turns into null.
    return holder ? dynamic_cast<TriggerMgr*>(holder->TriggerMgr()) : nullptr;
}

/// `InitTrigger(manager, finishedIds)`.
int InitTrigger(lua_State* L) {
    return HotBind::Guard(L, [L] {
        TriggerMgr& manager = HotBind::Get<TriggerMgr&>(L, 1);
        // The `true` is the flag that DoTrigger also passes for its list that may be nil. The
        // `return 1` below tells Lua that one result, the integer from InitTrigger, lies on the
        // stack.
        lua_pushinteger(L, manager.InitTrigger(HotBind::ListAt<int32_t>(L, 2, true)));
        return 1;
    });
}

/// `DoTrigger(manager, condition, onResult, args)`: onResult and args may be nil.
int DoTrigger(lua_State* L) {
    return HotBind::Guard(L, [L] {
        TriggerMgr& manager = HotBind::Get<TriggerMgr&>(L, 1);
        // Scripts pass the condition as a number, meant to be one of the ECTrgType values that
        // BindConditions registers. The cast takes the number over unchanged.
        const auto condition = static_cast<Config::ECTrgType>(HotBind::Get<int32_t>(L, 2));
        Action onResult = HotBind::Get<Action>(L, 3);
        const std::vector<int32_t> args = HotBind::ListAt<int32_t>(L, 4, true);
        // The boolean is what DoTrigger returns at once. The callback is moved into the engine,
        // which decides whether and when it runs.
        lua_pushboolean(L, manager.DoTrigger(condition, std::move(onResult), args));
        return 1;
    });
}

/// `GetFinishTriggerList(manager)`: a sequence of the ids in the order they finished.
int GetFinishTriggerList(lua_State* L) {
    return HotBind::Guard(L, [L] {
        const std::vector<int32_t>& finished = HotBind::Get<const TriggerMgr&>(L, 1).GetFinishTriggerList();
        // The size only reserves room. An empty list gives an empty table and not nil, so a script
        // can loop over the result without a check.
        lua_createtable(L, static_cast<int>(finished.size()), 0);
        for (size_t i = 0; i < finished.size(); ++i) {
            lua_pushinteger(L, finished[i]);
            // Lua sequences start at 1: for the finished ids 30 and 10, i = 0 stores 30 at index 1
            // and i = 1 stores 10 at index 2. The table lies at -2, beneath the id just pushed;
            // lua_rawseti pops that id, so the next round finds the table on top again.
            lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
        }
        return 1;
    });
}

// Takes the condition as a number, as DoTrigger does, so that scripts can use the same values for
// both calls.
bool IsGuideFinish(const TriggerMgr& manager, int32_t condition) {
    return manager.IsGuideFinish(static_cast<Config::ECTrgType>(condition));
}
int32_t CurRunningTrgId(const TriggerMgr& manager) { return manager.CurRunningTrgId; }
// Writes the field and nothing more: no trigger is started or stopped by the assignment itself.
void SetCurRunningTrgId(TriggerMgr& manager, int32_t triggerId) { manager.CurRunningTrgId = triggerId; }

// The flags, the path and the offset have getters only, so scripts can read them but not change
// them. Of the hand data, just the two object handles, goParent and go, can be written.
bool HandOf(const GuideHandData& data) { return data.bHand; }
const std::string& PathOf(const GuideHandData& data) { return data.goPath; }
bool MaskOf(const GuideHandData& data) { return data.bShowMask; }
Engine::Vector3 OffsetOf(const GuideHandData& data) { return data.vecOff; }
Handle<Engine::SceneObject> ParentObjectOf(const GuideHandData& data) { return data.goParent; }
// Stores the handle in the data object itself, so C++ code that holds the same GuideHandData sees
// the object that the script has set.
void SetParentObjectOf(GuideHandData& data, Handle<Engine::SceneObject> object) { data.goParent = object; }
Handle<Engine::SceneObject> ObjectOf(const GuideHandData& data) { return data.go; }
void SetObjectOf(GuideHandData& data, Handle<Engine::SceneObject> object) { data.go = object; }
const std::string& ImageOf(const GuideImageData& data) { return data.m_imgName; }
/// What the guide window was opened with.
template <class Data>
bool Holds(const std::any& param) {
    // The match is exact. A param that holds a shared_ptr<GuideImageData> gives true for
    // GuideImageData and false for GuideHandData; a raw pointer matches neither, and an empty any
    // reports the type void and gives false as well.
    return param.type() == typeid(std::shared_ptr<Data>);
}

void BindConditions(lua_State* L) {
    using Config::ECTrgType;
    // ECTrgType comes from a generated protobuf header and is bound with BindSchemaEnum, where the
    // enums of the UI code go through BindEnum.
    HotBind::BindSchemaEnum<ECTrgType>(L, "ECTrgType");
}

}  // namespace

void BindUiTutorial(lua_State* L) {
    using HotBind::ClassBinder;
    BindConditions(L);
    // The Raw entries are the stack-level functions above. IsGuideFinish is bound as Static over a
    // function whose first parameter is the manager, which fits the call
    // `manager:IsGuideFinish(condition)`. Displayed takes no argument and is the way for a script
    // to get a manager, so its result has to be checked for nil before use.
    ClassBinder<TriggerMgr>(L, "TriggerMgr")
        .Static<&DisplayedTriggerMgr>("Displayed")
        .Raw("InitTrigger", &InitTrigger)
        .Raw("DoTrigger", &DoTrigger)
        .Raw("GetFinishTriggerList", &GetFinishTriggerList)
        .Method<&TriggerMgr::ClearUnfinishDic>("ClearUnfinishDic")
        .Method<&TriggerMgr::OnTriggerEnd>("OnTriggerEnd")
        .Method<&TriggerMgr::AddFinishTrigger>("AddFinishTrigger")
        .Method<&TriggerMgr::AddFinishStep>("AddFinishStep")
        .Method<&TriggerMgr::QuitCurScript>("QuitCurScript")
        .Method<&TriggerMgr::IsGuideRunning>("IsGuideRunning")
        .Static<&IsGuideFinish>("IsGuideFinish")
        .Method<&TriggerMgr::IsBtnOpened>("IsBtnOpened")
        .Method<&TriggerMgr::GetUnFinishedTrgIdCount>("GetUnFinishedTrgIdCount")
        .Method<&TriggerMgr::StopTriggerByPriority>("StopTriggerByPriority")
        .Method<&TriggerMgr::QuitAllTrigger>("QuitAllTrigger")
        .Property<&CurRunningTrgId, &SetCurRunningTrgId>("CurRunningTrgId");
    // Instance gives the shared module that the other entries are called on. Those are bound
    // straight from the class without adapters, so a changed parameter list in GuideMgr also
    // changes what scripts have to pass.
    ClassBinder<GuideMgr>(L, "GuideMgr")
        .Static<&SharedModule<GuideMgr>>("Instance")
        .Method<&GuideMgr::ShowHand>("ShowHand")
        .Method<&GuideMgr::ShowImage>("ShowImage")
        .Method<&GuideMgr::ShowHandReset>("ShowHandReset")
        .Method<&GuideMgr::ShowHandWithObj>("ShowHandWithObj")
        .Method<&GuideMgr::ShowHandWithGo>("ShowHandWithGo")
        .Method<&GuideMgr::ShowHandInPos>("ShowHandInPos")
        .Method<&GuideMgr::CloseHand>("CloseHand")
        .Method<&GuideMgr::ShowCircle>("ShowCircle")
        .Method<&GuideMgr::CloseCircle>("CloseCircle")
        .Method<&GuideMgr::ShowDialog>("ShowDialog")
        .Method<&GuideMgr::CloseDialog>("CloseDialog")
        .Method<&GuideMgr::CloseImage>("CloseImage")
        .Method<&GuideMgr::SetUIVisible>("SetUIVisible")
        .Method<&GuideMgr::CloseMask>("CloseMask")
        .Method<&GuideMgr::CloseBg>("CloseBg")
        .Method<&GuideMgr::GuideMoveHand>("GuideMoveHand")
        .Method<&GuideMgr::IsSceneObjectActive>("IsSceneObjectActive")
        .Method<&GuideMgr::FindObject>("FindObject");
    // `Is` takes the parameter that a window was opened with, not a GuideHandData, and so is
    // called on the class: `GuideHandData.Is(param)`. A script can use it to tell hand data from
    // image data.
    ClassBinder<GuideHandData>(L, "GuideHandData")
        .Property<&HandOf>("bHand")
        .Property<&PathOf>("goPath")
        .Property<&MaskOf>("bShowMask")
        .Property<&OffsetOf>("vecOff")
        .Property<&ParentObjectOf, &SetParentObjectOf>("goParent")
        .Property<&ObjectOf, &SetObjectOf>("go")
        .Static<&Holds<GuideHandData>>("Is");
    ClassBinder<GuideImageData>(L, "GuideImageData")
        .Property<&ImageOf>("m_imgName")
        .Static<&Holds<GuideImageData>>("Is");
    // Each handler is named twice, once as a C++ function and once as the string that scripts
    // read, and the compiler cannot notice when the two differ. Reading a property yields a
    // delegate to register; it does not run the handler.
    ClassBinder<GuideBuiltinsFacade>(L, "LScriptHldGuide")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_GuideShowHand>>("Handle_GuideShowHand")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_GuideShowHandReset>>("Handle_GuideShowHandReset")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_GuideShowHandWithObj>>(
            "Handle_GuideShowHandWithObj")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_GuideShowHandInPos>>("Handle_GuideShowHandInPos")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_GuideCloseHand>>("Handle_GuideCloseHand")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_GuideShowCircle>>("Handle_GuideShowCircle")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_GuideCloseCircle>>("Handle_GuideCloseCircle")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_GuideShowDialog>>("Handle_GuideShowDialog")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_GuideSetUIVisible>>("Handle_GuideSetUIVisible")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_GuideCloseMask>>("Handle_GuideCloseMask")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_GuideCloseBg>>("Handle_GuideCloseBg")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_GuideCloseDialog>>("Handle_GuideCloseDialog")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_GuideMoveHandTo>>("Handle_GuideMoveHandTo")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_GuideShowFirstGetCard>>(
            "Handle_GuideShowFirstGetCard")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_OpenWindow>>("Handle_OpenWindow")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_CloseWindow>>("Handle_CloseWindow")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_IsWindowOpen>>("Handle_IsWindowOpen")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_FindSceneObjectPos>>("Handle_FindSceneObjectPos")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_GuideClosePanel>>("Handle_GuideClosePanel")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_BuildClickByType>>("Handle_BuildClickByType")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_IsHaveBuild>>("Handle_IsHaveBuild")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_SetPauseBattle>>("Handle_SetPauseBattle")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_GetUnitLevel>>("Handle_GetUnitLevel")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_GetUnitStarLv>>("Handle_GetUnitStarLv")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_GetBirthPlaceCenter>>(
            "Handle_GetBirthPlaceCenter")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_PlaySound>>("Handle_PlaySound")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_ShowOperationImage>>("Handle_ShowOperationImage")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_CloseOperationImage>>(
            "Handle_CloseOperationImage")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_wait_open_window>>("Handle_wait_open_window")
        .StaticProperty<&EntryPoint<&LScriptHldGuide::Handle_wait_close_window>>("Handle_wait_close_window");
    // One handler is listed for this library and for each of the two after it. Another one takes a
    // further StaticProperty line with its own EntryPoint.
    ClassBinder<CmnBuiltinsFacade>(L, "LScriptHldCmn")
        .StaticProperty<&EntryPoint<&LScriptHldCmn::Handle_stop_script>>("Handle_stop_script");
    ClassBinder<UtilBuiltinsFacade>(L, "LScriptHldUtil")
        .StaticProperty<&EntryPoint<&LScriptHldUtil::Handle_GetDirVector>>("Handle_GetDirVector");
    ClassBinder<BattleBuiltinsFacade>(L, "LScriptHldBattle")
        .StaticProperty<&EntryPoint<&LScriptHldBattle::Handle_GetSight>>("Handle_GetSight");
}

}  // namespace Zorlo::Bindings
