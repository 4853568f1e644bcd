/// Runs the hot-update layer in the embedded Lua interpreter: loads "zhotfix.bytes" into a new domain, sets
/// the domain up, and calls and makes the layer's classes by name.
#pragma once

#include <memory>
#include <optional>

#include "engine/base/Bytes.h"
#include "framework/core/hotfix/IHotfixImpl.h"

namespace Zorlo {

class HotDomain;
class DebugService;

class HotfixImpl_Interpreter final : public IHotfixImpl {
public:
    /// The port of the debug service, on the loopback interface only.
    static constexpr uint16_t kDebugPort = 56000;

    HotfixImpl_Interpreter();
    ~HotfixImpl_Interpreter() override;

    std::any CreateInstance(std::string_view typeName, HotArgs args) override;
    std::shared_ptr<void> CreateInstance(std::string_view typeName, const HotType& type) override;
    std::any Invoke(std::string_view type, std::string_view method, const std::any& instance,
                    HotArgs args) override;
    std::any Call(std::string_view type, std::string_view method, const std::any& instance,
                  HotArgs args) override;
    void LoadHotFixAssembly() override;
    void Destroy() override;
    std::shared_ptr<void> Cast(const std::any& object, const std::type_info& type) const override;
    void OnRun() override;

    /// Null after Destroy.
    HotDomain* Domain() const { return m_hotDomain.get(); }
    /// Null unless the debug-mode flag was set when the layer loaded.
    DebugService* Debugger() const { return m_debugService.get(); }

    /// Loads bytes as the assembly, as the asset manager's answer does. False when they do not compile.
    bool LoadAssembly(ByteSpan bytes);

private:
    void SetupDomain();
    void OnBytes(std::optional<Bytes> bytes);

    std::shared_ptr<HotDomain> m_hotDomain;
    std::optional<Bytes> m_dllStream;
    std::optional<Bytes> m_pdbStream;  ///< Always empty: the layer is loaded without symbols.
    std::unique_ptr<DebugService> m_debugService;
    /// Lets an answer that comes after Destroy, or after another load began, find nothing to do.
    std::shared_ptr<HotfixImpl_Interpreter*> m_self;
};

}  // namespace Zorlo
