/// A client with real bundles, tables, windows and the displayed battle's loading manager, whose hot-update
/// layer makes traced scene scripts and a loading window that writes down what it is given.
#pragma once

#include "assets/AssetsFixture.h"
#include "battle/flow/LInterface.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/parts/HolderParts.h"
#include "engine/tasks/TaskRunner.h"
#include "framework/core/events/ColdEvent.h"
#include "framework/core/events/GameEventArgs.h"
#include "framework/core/modules/ModuleList.h"
#include "framework/scene/LoadingMgr.h"
#include "framework/scene/MusicMgr.h"
#include "framework/scene/SceneMgr.h"
#include "framework/scene/SceneOpenParam.h"
#include "framework/scene/SceneScripts.h"
#include "support/Tables.h"
#include "ui/ColdWindow.h"
#include "ui/WindowBase.h"
#include "ui/WindowView.h"

namespace Zorlo::Testing {

/// Window 1005: it keeps what each opening hands it.
class LoadingWindow final : public WindowBase {
public:
    // The cast asks for exactly `std::shared_ptr<LoadingValue>` and throws `std::bad_any_cast` on
    // anything else, so an opening with a parameter of another type can't slip into the list. The
    // entry shares the object, so a later change to it shows here too.
    void OnParams(const std::any& openParam) override {
        opened.push_back(std::any_cast<std::shared_ptr<LoadingValue>>(openParam));
    }

    // Static because the layer makes the window by class name and hands no pointer to the test. It
    // therefore outlives the windows, and the fixture's destructor has to empty it.
    static inline std::vector<std::shared_ptr<LoadingValue>> opened;
};

/// Scene scripts by name, and the loading window.
class SceneAndWindowClasses final : public IHotfixImpl {
public:
    // The map is kept by reference through `m_scenes`, so it has to outlive this layer, and names
    // added to it later are found as well.
    explicit SceneAndWindowClasses(std::map<std::string, SceneClasses::Maker>& classes) : m_scenes(classes) {}

    std::any CreateInstance(std::string_view typeName, HotArgs args) override {
        return m_scenes.CreateInstance(typeName, args);
    }
    // Windows come through this overload and scene scripts through the one above. A name that is
    // neither the window nor its view gives null.
    std::shared_ptr<void> CreateInstance(std::string_view typeName, const HotType&) override {
        if (typeName == "LoadingWindow")
            return std::make_shared<LoadingWindow>();
        return typeName == "LoadingWindowView" ? std::make_shared<WindowView>() : nullptr;
    }
    std::any Invoke(std::string_view, std::string_view, const std::any&, HotArgs) override { return {}; }
    void LoadHotFixAssembly() override {}
    void Destroy() override {}
    // Succeeds for `SceneBase` when the `std::any` holds a `std::shared_ptr<TracedScene>`; every
    // other pairing gives null.
    std::shared_ptr<void> Cast(const std::any& object, const std::type_info& type) const override {
        return m_scenes.Cast(object, type);
    }

private:
    SceneClasses m_scenes;
};

class SceneSwitchFixture : public AssetsFixture {
protected:
    static constexpr int kEnoughFrames = 30;
    // Has to equal both the `BgmId` of scene 8 and the `Id` of the sound row in the constructor's
    // tables.
    static constexpr int32_t kSummonMusic = 123;

    SceneSwitchFixture() {
        Package("summon.scene", {{"maps/Summon.scene", R"({"objects": [{"name": "Altar"}]})"}});
        Package("login.scene", {{"maps/Login.scene", R"({"objects": [{"name": "Gate"}]})"}});
        Package("loading.asset", {{"ui/Loading.prefab", "{}"}, {"units/Banner.prefab", "{}"}});
        Package("sounds.asset", {{"sound/tune.wav", WaveOf(800, 1)}});
        Start();
        // The rows lean on names elsewhere in this header: `AudioPath` is the packaged wave,
        // `TemplateName` is the packaged prefab without its extension, and the window's
        // `ClassName` is what `CreateInstance` compares. Login and Summon have a scene bundle
        // above; World has a row but no bundle here.
        LoadConfig(R"(
            CfgSceneDataList { Id: 1 SceneName: "login" ClassName: "SceneLogin" EngineScene: "Login" }
            CfgSceneDataList { Id: 4 SceneName: "world" ClassName: "SceneWorldMap" EngineScene: "World" }
            CfgSceneDataList { Id: 8 SceneName: "summon" ClassName: "SceneSummon" EngineScene: "Summon" BgmId: 123 }
            CfgWindowDataList { Id: 1005 TemplateName: "ui/Loading" WindowType: 7 ClassName: "LoadingWindow" }
            CfgSoundList { Id: 123 AudioPath: "sound/tune.wav" Volume: 80 }
        )");
        HolderParts::Current().loadingMgr = [](RootHolder& root) {
            return std::make_shared<LoadingMgr>(root);
        };
        // The factory is set before the load that follows, as in `SceneClasses::Install`.
        // `m_classes` is still empty now, but the layer refers to the map itself, so a later
        // `Define` takes effect without another load.
        HotfixMgr::SetImplFactory([this] { return std::make_unique<SceneAndWindowClasses>(m_classes); });
        XInterface::HotfixMgr().LoadHotFixAssembly();
        ColdWindow::Init();
        GUInterface::MusicMgr();
        // The number is copied next to the pointer because the sender may change the same object
        // later: `m_totals` keeps the history, while `m_values` shows the objects' latest state.
        ColdEvent::RegisterEvent(ColdEventId::OnSetLoadingProgress, [this](const EventPtr& event) {
            const auto value = std::any_cast<std::shared_ptr<LoadingValue>>(event->data());
            m_totals.push_back(value->totalProgress);
            m_values.push_back(value);
        });
        LInterface::DefaultBattle().LogicHolder().RegisterEvent(
            ColdEventId::LoadingComplete, [this](const EventPtr& event) {
                m_completed.push_back(std::any_cast<LoadingGroupId>(event->data()));
            });
    }
    ~SceneSwitchFixture() override { LoadingWindow::opened.clear(); }

    /// A script of that class that writes into the trace under `name`.
    void Define(const std::string& className, const std::string& name,
                std::vector<std::string> resources = {}) {
        // Name and resources are copied into the maker, but `m_finishOnInstance` is read when a
        // scene is made, so a test can flip it after `Define`. Each call makes a new script, and
        // defining the same class again replaces the maker. The `std::any` has to hold the
        // `shared_ptr<TracedScene>` itself, the type that `Cast` looks for.
        m_classes[className] = [this, name, resources] {
            auto scene = std::make_shared<TracedScene>(name, m_trace, resources);
            scene->finishOnInstance = m_finishOnInstance;
            m_made.push_back(scene);
            return std::any(scene);
        };
    }

    static std::shared_ptr<SceneOpenParam> Request(SceneType type) {
        return std::make_shared<SceneOpenParam>(nullptr, type);
    }

    /// A logout as the client's runs one: its tasks stop, then every listed module logs out.
    static void Logout() {
        Engine::TaskRunner::Instance().StopAll();
        ModuleList::Instance().Logout();
    }

    static SceneMgr& Scenes() { return GUInterface::SceneMgr(); }
    static LoadingMgr& Loading() { return LoadingMgr::Displayed(); }

    // Taking empties the list, so the next check sees just what came after this one. `m_values`
    // and `m_completed` are not emptied this way.
    Trace TakeTrace() { return std::exchange(m_trace, {}); }
    std::vector<int32_t> TakeTotals() { return std::exchange(m_totals, {}); }

    std::map<std::string, SceneClasses::Maker> m_classes;
    /// In the order of making.
    std::vector<std::shared_ptr<TracedScene>> m_made;
    // When false, a made scene leaves its progress alone in `OnInstanceResource`, and the test has
    // to bring it to 1 itself.
    bool m_finishOnInstance = true;
    Trace m_trace;
    std::vector<int32_t> m_totals;
    std::vector<std::shared_ptr<LoadingValue>> m_values;
    std::vector<LoadingGroupId> m_completed;
};

}  // namespace Zorlo::Testing
