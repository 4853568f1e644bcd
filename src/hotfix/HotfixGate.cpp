#include "hotfix/HotfixGate.h"

#include <any>

#include "battle/flow/layout/MapData.h"
#include "engine/base/Object.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Material.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/WarningType.h"
#include "framework/core/events/IEvent.h"
#include "framework/core/proto/AnyMessage.h"
#include "framework/core/text/Regex.h"
#include "hotfix/DelegateValues.h"
#include "hotfix/HotDomain.h"
#include "hotfix/HotObject.h"
#include "hotfix/adaptors/CmdModule2HotAdaptor.h"
#include "hotfix/adaptors/IEnumeratorAdaptor.h"
#include "hotfix/adaptors/IEventAdaptor.h"
#include "hotfix/adaptors/ILogoutAdaptor.h"
#include "hotfix/adaptors/IMessageAdaptor.h"
#include "hotfix/adaptors/IParserAdaptor.h"
#include "hotfix/adaptors/NotiferMgrAdaptor.h"
#include "hotfix/adaptors/SceneBaseAdaptor.h"
#include "hotfix/adaptors/ScriptComponentAdaptor.h"
#include "hotfix/adaptors/UIWidgetAdaptor.h"
#include "hotfix/adaptors/WindowBaseAdaptor.h"
#include "hotfix/adaptors/WindowViewAdaptor.h"
#include "hotfix/bind/LuaDelegate.h"
#include "hotfix/bindings/ScriptValues.h"
#include "script/ILScript.h"
#include "script/ILScriptLco.h"
#include "script/LScriptExecResult.h"
#include "script/LScriptObject.h"
#include "script/values/LROArray.h"
#include "sdk/ColdDKMgr.h"
#include "sdk/SDKRecords.h"
#include "ui/IWindowBase.h"
#include "ui/UIWidget.h"
#include "worldmap/MarchId.h"

namespace Zorlo::HotfixGate {

namespace {

constexpr int32_t kStringBuilderCapacity = 4;

std::shared_ptr<std::string> NewBuilder() { return std::make_shared<std::string>(); }
void ClearBuilder(std::string& builder) { builder.clear(); }

}  // namespace

void RegisterCrossBindingAdaptor(HotDomain& domain) {
    AdaptorRegistry& adaptors = domain.Adaptors();
    adaptors.Register(std::make_unique<ScriptComponentAdaptor::Registration>());
    adaptors.Register(std::make_unique<WindowViewAdaptor::Registration>());
    adaptors.Register(std::make_unique<UIWidgetAdaptor::Registration>());
    adaptors.Register(std::make_unique<WindowBaseAdaptor::Registration>());
    adaptors.Register(std::make_unique<ILogoutAdaptor::Registration>());
    adaptors.Register(std::make_unique<IMessageAdaptor::Registration>());
    adaptors.Register(std::make_unique<IEventAdaptor::Registration>());
    adaptors.Register(std::make_unique<CmdModule2HotAdaptor::Registration>());
    adaptors.Register(std::make_unique<IEnumeratorAdaptor::Registration>());
    adaptors.Register(std::make_unique<SceneBaseAdaptor::Registration>());
    adaptors.Register(std::make_unique<NotiferMgrAdaptor::Registration>());
    // The rich text's tag parsers, which the layer may write, come after the bases that it extends.
    adaptors.Register(std::make_unique<IParserAdaptor::Registration>());
}

void RegisterDelegateConvertor(HotDomain& domain) {
    using HotMessage = std::shared_ptr<IMessage>;
    using Instance = std::shared_ptr<HotObject>;
    using Widget = std::shared_ptr<UIWidget>;
    using Go = Handle<Engine::SceneObject>;
    using Vector2 = Engine::Vector2;
    using Vector3 = Engine::Vector3;
    using Color = Engine::Color;
    using Pair = std::pair<int32_t, Delegate<void(int32_t)>>;
    using Goods = std::shared_ptr<const Config::CfgGoods>;
    using MapBuilding = std::shared_ptr<const Config::CfgMapBuilding>;
    DelegateRegistry& registry = domain.Delegates();

    // Actions. The fixed layer's own callback types are these signatures themselves, so each is named beside
    // the signature that it is.
    HotBind::Register<void()>(registry, "Action",
                              {"SDKLoginFailHandler", "SDKPaySuccHandler", "SDKPayFailHandler",
                               "SDKLogoutHandler", "SDKAuthFailHandler"});
    HotBind::Register<void(WindowPtr)>(registry, "Action_IWindowBase");
    HotBind::Register<void(WarningResult)>(registry, "Action_WarningResult");
    HotBind::Register<void(bool)>(registry, "Action_Bool");
    HotBind::Register<void(const EventPtr&)>(registry, "Action_IEvent");
    // The untyped callbacks of events and loaded bytes, which get any value.
    HotBind::Register<void(const std::any&)>(registry, "Action_Object");
    HotBind::Register<void(Handle<Engine::TextAsset>)>(registry, "Action_TextAsset");
    HotBind::Register<void(int32_t, const HotMessage&)>(registry, "Action_Int32_HotMessage");
    HotBind::Register<void(int32_t, const AnyMessage&)>(registry, "Action_Int32_ProtoMessage",
                                                        {"ProtoCallback"});
    // A hot-update event is an IEvent to the fixed layer, so one registration serves both.
    HotBind::Register<void(int32_t, const EventPtr&)>(registry, "Action_Int32_IEvent");
    HotBind::Register<void(Handle<Engine::RectTransform>, int32_t)>(registry, "Action_RectTransform_Int32");
    HotBind::Register<void(Vector2)>(registry, "Action_Vector2");
    HotBind::Register<void(int32_t)>(registry, "Action_Int32");
    HotBind::Register<void(int32_t, const Instance&)>(registry, "Action_Int32_Instance");
    HotBind::Register<void(MapData&)>(registry, "Action_MapData");
    HotBind::Register<void(float)>(registry, "Action_Float");
    HotBind::Register<void(Go)>(registry, "Action_SceneObject");
    HotBind::Register<void(std::vector<std::shared_ptr<IXData>>)>(registry, "Action_IXDataArray");
    HotBind::Register<void(Go, Vector2)>(registry, "Action_SceneObject_Vector2");
    HotBind::Register<void(Go, int32_t)>(registry, "Action_SceneObject_Int32");
    HotBind::Register<void(std::string)>(registry, "Action_String", {"SDKLoginSuccHandler", "SDKHandler"});
    HotBind::Register<void(std::optional<Bytes>)>(registry, "Action_Bytes");
    HotBind::Register<void(const Engine::PointerEvent&)>(registry, "Action_PointerEventData");
    HotBind::Register<Bindings::HotScriptHandlerSignature>(
        registry, "Action_ILScript_LScriptObject_ILScriptLco_LScriptExecResult_Int32_LROArray");
    HotBind::Register<Bindings::HotEventCallbackSignature>(registry, "Action_LROArray");
    HotBind::Register<void(Vector3)>(registry, "Action_Vector3");
    HotBind::Register<void(Go, bool)>(registry, "Action_SceneObject_Bool");
    HotBind::Register<void(Handle<Engine::Material>)>(registry, "Action_Material");
    // The downloads report the bytes received so far, and nothing else, on the fetch's own thread.
    HotBind::Register<void(int64_t)>(registry, "Action_Sender_DownloadProgress");
    HotBind::Register<void(SDKLoginResult)>(registry, "Action_SDKLoginResult", {"SDKAuthSuccHandler"});
    HotBind::Register<void(Color)>(registry, "Action_Color");
    HotBind::Register<void(Handle<Engine::Transform>)>(registry, "Action_Transform");
    // The input listeners' drop (with the dragged object) and the axis lead of a drag.
    HotBind::Register<void(Go, Go)>(registry, "Action_SceneObject_SceneObject");
    HotBind::Register<void(Go, float)>(registry, "Action_SceneObject_Float");
    // The answers of a pay order and of an upload, and assets loaded without a type.
    HotBind::Register<void(std::shared_ptr<SDKPayParams>)>(registry, "Action_SDKPayParams");
    HotBind::Register<void(std::shared_ptr<SDKPayParams>, const std::string&)>(registry,
                                                                               "Action_SDKPayParams_String");
    HotBind::Register<void(bool, const std::string&)>(registry, "Action_Bool_String");
    HotBind::Register<void(Handle<Engine::Object>)>(registry, "Action_Asset");

    // Functions.
    HotBind::Register<HotMessage()>(registry, "Func_HotMessage");
    HotBind::Register<int32_t()>(registry, "Func_Int32");
    HotBind::Register<int32_t(int32_t)>(registry, "Func_Int32_Int32");
    HotBind::Register<int32_t(const Instance&, const Instance&)>(registry, "Func_Instance_Instance_Int32");
    HotBind::Register<int32_t(const HotMessage&, const HotMessage&)>(registry,
                                                                     "Func_HotMessage_HotMessage_Int32");
    HotBind::Register<int32_t(const HotMessage&)>(registry, "Func_HotMessage_Int32");
    HotBind::Register<std::string(const HotMessage&)>(registry, "Func_HotMessage_String");
    HotBind::Register<bool(const HotMessage&)>(registry, "Func_HotMessage_Bool");
    HotBind::Register<HotMessage(const Instance&)>(registry, "Func_Instance_HotMessage");
    HotBind::Register<bool(const Instance&)>(registry, "Func_Instance_Bool");
    HotBind::Register<Instance(const HotMessage&)>(registry, "Func_HotMessage_Instance");
    HotBind::Register<MarchId(const HotMessage&)>(registry, "Func_HotMessage_MarchId");
    HotBind::Register<int32_t(int32_t, int32_t)>(registry, "Func_Int32_Int32_Int32");
    HotBind::Register<float()>(registry, "Func_Float");
    HotBind::Register<Vector3()>(registry, "Func_Vector3");
    HotBind::Register<Vector2()>(registry, "Func_Vector2");
    HotBind::Register<std::string(const Regex::Groups&)>(registry, "Func_Match_String");
    HotBind::Register<Color()>(registry, "Func_Color");
    HotBind::Register<int32_t(const MapBuilding&, const MapBuilding&)>(
        registry, "Func_CfgMapBuilding_CfgMapBuilding_Int32");
    HotBind::Register<int32_t(const std::vector<Instance>&, const std::vector<Instance>&)>(
        registry, "Func_InstanceList_InstanceList_Int32");
    HotBind::Register<int32_t(const Pair&, const Pair&)>(registry, "Func_Pair_Pair_Int32");
    HotBind::Register<int32_t(const Goods&, const Goods&)>(registry, "Func_CfgGoods_CfgGoods_Int32");
    HotBind::Register<int32_t(const Widget&, const Widget&)>(registry, "Func_HotWidget_HotWidget_Int32");
    // The circular layout's own order of its children.
    HotBind::Register<int32_t(Handle<Engine::Transform>, Handle<Engine::Transform>)>(
        registry, "Func_Transform_Transform_Int32");
}

XSafePool<std::string>& StringBuilderPool() {
    static XSafePool<std::string> pool(Bind<&NewBuilder>(), Bind<&ClearBuilder>(), kStringBuilderCapacity);
    return pool;
}

}  // namespace Zorlo::HotfixGate
