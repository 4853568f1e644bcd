/*
 * Passes calls into the hot-update layer on to a single implementation, which the registered
 * factory makes at the first load. SetImplFactory therefore has to come before LoadHotFixAssembly.
 * While there is no implementation, calls do nothing and creations come back empty, so callers
 * need no check of their own.
 */
#include "framework/core/hotfix/HotfixMgr.h"

#include "engine/base/ProcessWide.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

struct Factory {
    HotfixMgr::ImplFactory make;
};

}  // namespace

void HotfixMgr::SetImplFactory(ImplFactory factory) { ProcessWide<Factory>().make = std::move(factory); }

void HotfixMgr::LoadHotFixAssembly() {
    // A repeated load keeps the implementation and only asks it to load again; the factory runs
    // again only after ClearOnlyFromEngine.
    if (!m_impl) {
        const ImplFactory& make = ProcessWide<Factory>().make;
        if (!make) {
            XLog::LogError("HotfixMgr has nothing to run the hot-update layer with.");
            return;
        }
        m_impl = make();
    }
    m_impl->LoadHotFixAssembly();
}

void HotfixMgr::Invoke(std::string_view type, std::string_view method, const std::any& instance,
                       HotArgs args) {
    if (m_impl)
        m_impl->Invoke(type, method, instance, args);
}

void HotfixMgr::Call(std::string_view type, std::string_view method, const std::any& instance, HotArgs args) {
    if (m_impl)
        m_impl->Call(type, method, instance, args);
}

std::any HotfixMgr::CreateInstance(std::string_view typeName, HotArgs args) {
    return m_impl ? m_impl->CreateInstance(typeName, args) : std::any();
}

std::shared_ptr<void> HotfixMgr::CreateTyped(std::string_view typeName, const HotType& type) {
    return m_impl ? m_impl->CreateInstance(typeName, type) : nullptr;
}

std::shared_ptr<void> HotfixMgr::CastTo(const std::any& object, const std::type_info& type) const {
    // As() comes here only when the object does not hold exactly a shared_ptr<T>; an empty object
    // gives null without asking the implementation.
    return m_impl && object.has_value() ? m_impl->Cast(object, type) : nullptr;
}

void HotfixMgr::ClearOnlyFromEngine() {
    if (!m_impl) {
        XLog::LogError("HotfixMgr try to ClearOnlyFromEngine but impl is null!");
        return;
    }
    // Destroy runs while m_impl is still set, so code it calls can still reach the layer through
    // this manager.
    m_impl->Destroy();
    m_impl.reset();
}

Zorlo::HotfixMgr& XInterface::HotfixMgr() { return ProcessWide<Zorlo::HotfixMgr>(); }

}  // namespace Zorlo
