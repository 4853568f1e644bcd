/// Lets an interpreted class be a script component: the engine attaches a native proxy component to the
/// scene object, which forwards the engine's notices to the interpreted instance. A scene object's
/// AddComponent and GetComponent, called from the hot-update layer with an interpreted component class,
/// make and find such proxies.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "hotfix/HotAdaptorObject.h"
#include "hotfix/LuaRef.h"
#include "hotfix/adaptors/CrossBindingAdaptor.h"
#include "hotfix/adaptors/HotClassBridge.h"

namespace Zorlo {

struct ScriptComponentAdaptor {
    class Adaptor final : public Engine::Component, public HotAdaptorObject {
    public:
        Adaptor() = default;

        /// Binds the component to the instance at `index`; a bound one keeps its method array.
        void ForceRedirect(HotDomain& domain, lua_State* L, int index);
        bool IsBound() const { return m_bridge.has_value(); }

        bool PushInstance(lua_State* L) const override;
        /// The engine owns the component: native code holds it by handle, and the component pins its
        /// instance itself until it is destroyed.
        std::shared_ptr<void> PinnedOwner(lua_State*) override { return nullptr; }
        std::string ToString() const { return m_bridge ? m_bridge->MasterToString() : std::string(); }

        /// The construction hook.
        void Ctor() { Forward(0); }
        /// Only the add-component redirection calls these two beside the engine.
        void RunCreated() { Forward(1); }
        void RunEnabled() { Forward(2); }
        /// Neither the engine nor the fixed layer calls this.
        void CallOnUpdate() { Forward(6); }

    protected:
        // Creation and enable notices that come before the binding are ignored.
        void OnCreate() override { Forward(1); }
        void OnEnable() override { Forward(2); }
        void OnStart() override { Forward(3); }
        void OnDisable() override { Forward(4); }
        void OnDestroy() override { Forward(5); }
        void OnDispose() override;

    private:
        void OnLateUpdate() override { Forward(7); }
        void Forward(int index) {
            if (m_bridge)
                m_bridge->Invoke(index);
        }

        std::optional<HotClassBridge> m_bridge;
        std::unique_ptr<LuaRef> m_pin;
    };

    class Registration final : public CrossBindingAdaptor {
    public:
        Registration();
        const HotBind::ClassInfo* BaseCLRType() const override;
        const HotBind::ClassInfo& AdaptorType() const override;
        void Attach(HotDomain& domain, lua_State* L, int index) const override;
    };

    /// Puts the two redirections into the domain's SceneObject class.
    static void RedirectComponentCalls(HotDomain& domain);
};

}  // namespace Zorlo
