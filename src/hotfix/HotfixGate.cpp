#include "hotfix/HotfixGate.h"

#include "engine/graphics/Color.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/events/IEvent.h"
#include "framework/core/proto/AnyMessage.h"
#include "hotfix/HotDomain.h"
#include "hotfix/HotObject.h"
#include "hotfix/adaptors/CmdModule2HotAdaptor.h"
#include "hotfix/adaptors/IEnumeratorAdaptor.h"
#include "hotfix/adaptors/IEventAdaptor.h"
#include "hotfix/adaptors/ILogoutAdaptor.h"
#include "hotfix/adaptors/IMessageAdaptor.h"
#include "hotfix/adaptors/ScriptComponentAdaptor.h"
#include "hotfix/bind/DelegateRegistry.h"

namespace Zorlo::HotfixGate {

namespace {

constexpr int32_t kStringBuilderCapacity = 4;

std::shared_ptr<std::string> NewBuilder() { return std::make_shared<std::string>(); }
void ClearBuilder(std::string& builder) { builder.clear(); }

}  // namespace

void RegisterCrossBindingAdaptor(HotDomain& domain) {
    AdaptorRegistry& adaptors = domain.Adaptors();
    adaptors.Register(std::make_unique<ScriptComponentAdaptor::Registration>());
    adaptors.Register(std::make_unique<ILogoutAdaptor::Registration>());
    adaptors.Register(std::make_unique<IMessageAdaptor::Registration>());
    adaptors.Register(std::make_unique<IEventAdaptor::Registration>());
    adaptors.Register(std::make_unique<CmdModule2HotAdaptor::Registration>());
    adaptors.Register(std::make_unique<IEnumeratorAdaptor::Registration>());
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
    registry.Add<void()>();
    registry.Add<void(bool)>();
    registry.Add<void(const EventPtr&)>();
    registry.Add<void(Handle<Engine::TextAsset>)>();
    registry.Add<void(int32_t, const HotMessage&)>();
    registry.Add<void(int32_t, const AnyMessage&)>();
    registry.Add<void(int32_t, const EventPtr&)>();
    registry.Add<void(Vector2)>();
    registry.Add<void(int32_t)>();
    registry.Add<void(int32_t, const Instance&)>();
    registry.Add<void(float)>();
    registry.Add<void(Go)>();
    registry.Add<void(Go, Vector2)>();
    registry.Add<void(Go, int32_t)>();
    registry.Add<void(const std::string&)>();
    registry.Add<void(std::string)>();
    registry.Add<void(std::optional<Bytes>)>();
    registry.Add<void(Vector3)>();
    registry.Add<void(Go, bool)>();
    registry.Add<void(Color)>();
    registry.Add<void(Handle<Engine::Transform>)>();

    // Functions.
    registry.Add<HotMessage()>();
    registry.Add<int32_t()>();
    registry.Add<int32_t(int32_t)>();
    registry.Add<int32_t(const Instance&, const Instance&)>();
    registry.Add<int32_t(const HotMessage&, const HotMessage&)>();
    registry.Add<int32_t(const HotMessage&)>();
    registry.Add<std::string(const HotMessage&)>();
    registry.Add<bool(const HotMessage&)>();
    registry.Add<HotMessage(const Instance&)>();
    registry.Add<bool(const Instance&)>();
    registry.Add<Instance(const HotMessage&)>();
    registry.Add<int32_t(int32_t, int32_t)>();
    registry.Add<float()>();
    registry.Add<Vector3()>();
    registry.Add<Vector2()>();
    registry.Add<Color()>();
}

XSafePool<std::string>& StringBuilderPool() {
    static XSafePool<std::string> pool(Bind<&NewBuilder>(), Bind<&ClearBuilder>(), kStringBuilderCapacity);
    return pool;
}

}  // namespace Zorlo::HotfixGate
