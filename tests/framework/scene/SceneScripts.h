/// Scene scripts for the scene tests: each writes down its hooks, and the hot-update layer that the tests
/// install makes them by class name.
#pragma once

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/hotfix/HotfixMgr.h"
#include "framework/scene/SceneBase.h"
#include "support/Fixtures.h"

namespace Zorlo::Testing {

class TracedScene : public SceneBase {
public:
    TracedScene(std::string name, Trace& trace, std::vector<std::string> resources = {})
        : m_name(std::move(name)), m_trace(trace), m_resources(std::move(resources)) {}

    void OnInitData() override {
        Note("OnInitData");
        for (std::string& path : std::exchange(m_resources, {}))
            AddResItem<Engine::SceneObject>(std::move(path));
    }
    void OnInitEvent() override { Note("OnInitEvent"); }
    void OnInitProto() override { Note("OnInitProto"); }
    void OnInstanceResource() override {
        Note(fmt::format("OnInstanceResource {:.2f}", progress()));
        if (finishOnInstance)
            SetProgress(1);
    }
    void OnDestroy() override { Note("OnDestroy"); }
    void Hide() override { Note("Hide"); }
    void Show() override { Note("Show"); }
    void OnLogout() override { Note("OnLogout"); }
    void SetProgress(float value) override {
        progressSet.push_back(value);
        SceneBase::SetProgress(value);
    }

    /// Done as soon as its resources are.
    bool finishOnInstance = false;
    std::vector<float> progressSet;

private:
    void Note(const std::string& hook) { m_trace.push_back(m_name + " " + hook); }

    std::string m_name;
    Trace& m_trace;
    std::vector<std::string> m_resources;
};

/// Not a scene script at all.
struct NotAScene {};

/// The hot-update layer as far as scenes need it: classes by name.
class SceneClasses final : public IHotfixImpl {
public:
    using Maker = Delegate<std::any()>;

    explicit SceneClasses(std::map<std::string, Maker>& classes) : m_classes(classes) {}

    std::any CreateInstance(std::string_view typeName, HotArgs) override {
        const auto found = m_classes.find(std::string(typeName));
        return found == m_classes.end() ? std::any() : found->second();
    }
    std::shared_ptr<void> CreateInstance(std::string_view, const HotType&) override { return nullptr; }
    std::any Invoke(std::string_view, std::string_view, const std::any&, HotArgs) override { return {}; }
    void LoadHotFixAssembly() override {}
    void Destroy() override {}
    std::shared_ptr<void> Cast(const std::any& object, const std::type_info& type) const override {
        if (type == typeid(SceneBase)) {
            if (const auto* scene = std::any_cast<std::shared_ptr<TracedScene>>(&object))
                return *scene;
        }
        return nullptr;
    }

    /// Installs a layer that knows `classes`, which has to outlive it.
    static void Install(std::map<std::string, Maker>& classes) {
        HotfixMgr::SetImplFactory([&classes] { return std::make_unique<SceneClasses>(classes); });
        XInterface::HotfixMgr().LoadHotFixAssembly();
    }

private:
    std::map<std::string, Maker>& m_classes;
};

}  // namespace Zorlo::Testing
