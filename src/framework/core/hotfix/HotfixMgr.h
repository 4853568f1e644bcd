/// The fixed layer's one door into the hot-update layer: it loads that layer, calls its static methods by
/// class and method name, and makes its classes by name. It lives for the whole process, and keeps what it
/// has loaded across logouts until ClearOnlyFromEngine.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Delegate.h"
#include "framework/core/hotfix/IHotfixImpl.h"
#include "framework/core/modules/XModule.h"

namespace Zorlo {

class HotfixMgr final : public XModule {
public:
    /// Makes an unqualified class name a name of the hot-update layer.
    static constexpr std::string_view HotfixNameSpace = "ZHotfix.";

    using ImplFactory = Delegate<std::unique_ptr<IHotfixImpl>()>;
    /// The program says what runs the hot-update layer; without it nothing is ever loaded.
    static void SetImplFactory(ImplFactory factory);

    HotfixMgr() = default;

    void LoadHotFixAssembly();
    /// Drops the result. Does nothing while nothing is loaded.
    void Invoke(std::string_view type, std::string_view method, const std::any& instance = {},
                HotArgs args = {});
    /// The same, but a failure of the call throws to the caller instead of being logged.
    void Call(std::string_view type, std::string_view method, const std::any& instance = {},
              HotArgs args = {});
    /// Never adds the prefix. Empty while nothing is loaded.
    std::any CreateInstance(std::string_view typeName, HotArgs args);
    /// A name without a point is one of the hot-update layer's. Null while nothing is loaded.
    template <class T>
    std::shared_ptr<T> CreateInstance(std::string_view typeName) {
        return std::static_pointer_cast<T>(CreateTyped(typeName, HotType::Of<T>()));
    }
    /// The object as a T, or null when it is none.
    template <class T>
    std::shared_ptr<T> As(const std::any& object) const {
        if (const auto* exact = std::any_cast<std::shared_ptr<T>>(&object))
            return *exact;
        return std::static_pointer_cast<T>(CastTo(object, typeid(T)));
    }
    void ClearOnlyFromEngine();
    /// The frame step's: lets the implementation do its per-frame work.
    void OnRun() {
        if (m_impl)
            m_impl->OnRun();
    }

    /// Null before the first load and after ClearOnlyFromEngine.
    IHotfixImpl* impl() const { return m_impl.get(); }

    void OnPreload() override {}
    void OnBackstage() override {}
    void OnLogout() override {}
    bool KillInstance() override { return false; }
    std::string ToString() const override { return "HotfixMgr"; }

private:
    std::shared_ptr<void> CreateTyped(std::string_view typeName, const HotType& type);
    std::shared_ptr<void> CastTo(const std::any& object, const std::type_info& type) const;

    std::unique_ptr<IHotfixImpl> m_impl;
};

namespace XInterface {
/// The process's one, made at first use.
Zorlo::HotfixMgr& HotfixMgr();
}  // namespace XInterface

}  // namespace Zorlo
