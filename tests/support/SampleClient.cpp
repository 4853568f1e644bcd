/*
 * Runs a client inside the test and drives it frame by frame. SampleClientTest installs the
 * client's subsystems and its hotfix support; ServedClientTest adds a server, whose ports it puts
 * into the settings. A test then boots the client, either through LogInToMap, which also logs in,
 * or through BootOfferingANewerLayer, after which LogInThroughTheWindow can follow. Waiting is
 * done by StepFramesUntil, which gives up after a number of frames.
 */
#include "support/SampleClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"
#include "framework/app/ClientHotfix.h"
#include "framework/app/ClientNetwork.h"
#include "framework/app/ClientPresentation.h"
#include "framework/app/ClientUpdater.h"
#include "framework/app/ClientWorldMap.h"
#include "framework/app/GameEngineComponent.h"
#include "framework/app/Subsystems.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "hotfix/HotDomain.h"
#include "hotfix/HotfixImpl_Interpreter.h"
#include "support/SampleRelease.h"
#include "support/SampleWindows.h"

namespace Zorlo::Testing {

SampleClientTest::SampleClientTest() {
    Engine::Screen().width = 1334;
    Engine::Screen().height = 750;
    Subsystems::Installed().network = std::make_unique<ClientNetwork>();
    Subsystems::Installed().presentation = std::make_unique<ClientPresentation>();
    Subsystems::Installed().worldMap = std::make_unique<ClientWorldMap>();
    ClientHotfix::Install();
}

SampleClientTest::~SampleClientTest() { XInterface::HotfixMgr().ClearOnlyFromEngine(); }

std::any SampleClientTest::LuaValue(std::string_view module, const std::string& expression) {
    auto& impl = dynamic_cast<HotfixImpl_Interpreter&>(*XInterface::HotfixMgr().impl());
    // Invoke calls a function by its name in a module, so the expression is wrapped in one: module
    // Portal with Portal.entries becomes "function Portal.Probe() return Portal.entries end". The
    // module's table must exist already, and each call replaces the last Probe.
    impl.Domain()->RunChunk("function " + std::string(module) + ".Probe() return " + expression + " end",
                            "=probe");
    return impl.Invoke(module, "Probe", {}, {});
}

ServedClientTest::ServedClientTest() {
    // Waits for the server's line of JSON, since the ports are not known before it.
    const auto ports = nlohmann::json::parse(m_server.ReadLine());
    GameConst& settings = GameConst::Current();
    settings.LOGIN_SERVER_PORT = ports["login"];
    settings.GAME_SERVER_PORT = ports["game"];
    m_httpPort = ports["http"];
}

bool ServedClientTest::StepFramesUntil(const std::function<bool()>& done, int frames) {
    // A condition that already holds steps no frame, and the last call catches one met by the
    // final frame. `done` may be asked again after it has said true, so asking must not change its
    // answer.
    for (int frame = 0; frame < frames && !done(); ++frame) {
        // Real time for the server to answer, which the tests' stepped clock does not provide.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        StepFrames();
    }
    return done();
}

bool ServedClientTest::IsMapShown() {
    return IsShown(kMapWindow, "Battle") && !IsWindowShown(kLoadingWindow);
}

void ServedClientTest::BootOfferingANewerLayer() {
    // Both scripts count their runs, from 0 when the field is still nil, but only the second sets
    // Portal.release. A test can read from Lua how often the portal ran and whether the newer one
    // did.
    const std::string counting = "Portal.entries = (Portal.entries or 0) + 1";
    // A fatal failure returns only from the function it happens in; the macro makes this one
    // return too, so the client does not boot on a half-made release.
    ASSERT_NO_FATAL_FAILURE(OfferNewerRelease({"1.00001.1.0.0.2025-01-02-00-00-00", "hotfix/Portal.lua",
                                               counting, counting + "; Portal.release = 'newer'"},
                                              m_resources.Path(), m_release.Path(), ResourceUrl()));
    ASSERT_NO_FATAL_FAILURE(AskForUpdatesAt(m_packaged.Path(), ResourceUrl()));
    Subsystems::Installed().updater = std::make_unique<ClientUpdater>();
    GameEngineComponent::Boot();
}

void ServedClientTest::LogInToMap() {
    GameEngineComponent::Boot();
    LogInThroughTheWindow();
}

// A session makes its first attempt once the clock reads ten seconds since its last one.
void ServedClientTest::LogInThroughTheWindow() {
    ASSERT_TRUE(StepFramesUntil(&IsLoginWindowShown));
    Tap(kLoginWindow, "Start");
    Clock().Advance(std::chrono::seconds(10));
    ASSERT_TRUE(StepFramesUntil([] { return XInterface::isLogin() && IsMapShown(); }));
}

}  // namespace Zorlo::Testing
