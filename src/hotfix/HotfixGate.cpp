#include "hotfix/HotfixGate.h"

#include <any>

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
#include "ui/IWindowBase.h"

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
    using Go = Handle<Engine::SceneObject>;
    using Vector2 = Engine::Vector2;
    using Vector3 = Engine::Vector3;
    using Color = Engine::Color;
    DelegateRegistry& registry = domain.Delegates();

    // Actions.
    HotBind::Register<void()>(registry);
    HotBind::Register<void(WindowPtr)>(registry);
    HotBind::Register<void(WarningResult)>(registry);
    HotBind::Register<void(bool)>(registry);
    HotBind::Register<void(const EventPtr&)>(registry);
    HotBind::Register<void(const std::any&)>(registry);
    HotBind::Register<void(Handle<Engine::TextAsset>)>(registry);
    HotBind::Register<void(int32_t, const HotMessage&)>(registry);
    HotBind::Register<void(int32_t, const AnyMessage&)>(registry);
    HotBind::Register<void(int32_t, const EventPtr&)>(registry);
    HotBind::Register<void(Vector2)>(registry);
    HotBind::Register<void(int32_t)>(registry);
    HotBind::Register<void(int32_t, const Instance&)>(registry);
    HotBind::Register<void(float)>(registry);
    HotBind::Register<void(Go)>(registry);
    HotBind::Register<void(Go, Vector2)>(registry);
    HotBind::Register<void(Go, int32_t)>(registry);
    HotBind::Register<void(const std::string&)>(registry);
    HotBind::Register<void(std::string)>(registry);
    HotBind::Register<void(std::optional<Bytes>)>(registry);
    HotBind::Register<void(Vector3)>(registry);
    HotBind::Register<void(Go, bool)>(registry);
    // The input listeners' drop (with the dragged object) and the axis lead of a drag.
    HotBind::Register<void(Go, Go)>(registry);
    HotBind::Register<void(Go, float)>(registry);
    HotBind::Register<void(Color)>(registry);
    HotBind::Register<void(Handle<Engine::Transform>)>(registry);
    HotBind::Register<void(Handle<Engine::Material>)>(registry);
    // The loop scroll list's callbacks: an item's rectangle and type, the end of a drag.
    HotBind::Register<void(Handle<Engine::RectTransform>, int32_t)>(registry);
    HotBind::Register<void(const Engine::PointerEvent&)>(registry);
    // The script built-ins that the layer registers, and its script events' callbacks.
    HotBind::Register<Bindings::HotScriptHandlerSignature>(registry);
    HotBind::Register<Bindings::HotEventCallbackSignature>(registry);

    // Functions.
    HotBind::Register<HotMessage()>(registry);
    HotBind::Register<int32_t()>(registry);
    HotBind::Register<int32_t(int32_t)>(registry);
    HotBind::Register<int32_t(const Instance&, const Instance&)>(registry);
    HotBind::Register<int32_t(const HotMessage&, const HotMessage&)>(registry);
    HotBind::Register<int32_t(const HotMessage&)>(registry);
    HotBind::Register<std::string(const HotMessage&)>(registry);
    HotBind::Register<bool(const HotMessage&)>(registry);
    HotBind::Register<HotMessage(const Instance&)>(registry);
    HotBind::Register<bool(const Instance&)>(registry);
    HotBind::Register<Instance(const HotMessage&)>(registry);
    HotBind::Register<int32_t(int32_t, int32_t)>(registry);
    // The circular layout's own order of its children.
    HotBind::Register<int32_t(Handle<Engine::Transform>, Handle<Engine::Transform>)>(registry);
    HotBind::Register<float()>(registry);
    HotBind::Register<Vector3()>(registry);
    HotBind::Register<Vector2()>(registry);
    HotBind::Register<Color()>(registry);
}

XSafePool<std::string>& StringBuilderPool() {
    static XSafePool<std::string> pool(Bind<&NewBuilder>(), Bind<&ClearBuilder>(), kStringBuilderCapacity);
    return pool;
}

}  // namespace Zorlo::HotfixGate
