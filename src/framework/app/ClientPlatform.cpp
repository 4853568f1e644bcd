#include "framework/app/ClientPlatform.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Loop.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/log/XLog.h"
#include "sdk/ColdDKMgr.h"
#include "sdk/DesktopActivity.h"
#include "sdk/DesktopPush.h"
#include "sdk/SDKCallback.h"

namespace Zorlo {

namespace {

std::atomic<bool> g_isRestartRequested = false;

bool HasActivity() {
    try {
        return Activity::Current() != nullptr;
    } catch (const ActivityError&) {
        return false;
    }
}

/// The command line that started this process, from the kernel's account of it.
std::vector<std::string> OwnCommandLine() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> words;
    std::string word;
    for (const char letter : all) {
        if (letter == '\0') {
            words.push_back(std::move(word));
            word.clear();
        } else {
            word += letter;
        }
    }
    return words;
}

}  // namespace

void ClientPlatform::Install() {
    if (!HasActivity()) {
        DesktopActivity::Settings settings;
        settings.restart = [] { ClientRestart::Request(); };
        settings.quit = [] { Engine::Loop::RequestQuit(); };
        Activity::SetCurrent(std::make_shared<DesktopActivity>(std::move(settings)));
    }
    if (!PushService::Current())
        PushService::SetCurrent(std::make_shared<DesktopPush>());
    Subsystems::Installed().platform = std::make_unique<ClientPlatform>();
}

void ClientPlatform::AttachServices() {}

bool ClientPlatform::Owns(const Engine::SceneObject& root) const {
    return root.Name() == SDKCallback::kObjectName;
}

std::string ClientPlatform::GetSystemLanguage() {
    try {
        return ColdDKMgr::instance().GetSystemLanguage();
    } catch (const std::exception& error) {
        XLog::XDKError(std::string("The system language is the machine's: ") + error.what());
        return Engine::Device().systemLanguage;
    }
}

void ClientPlatform::CleanNotification() {}

void ClientPlatform::LogoutAnalytics() {}

void ClientPlatform::FlushAnalytics() {}

void ClientPlatform::LeaveVoiceChat() {}

void ClientPlatform::ExitGame() { ColdDKMgr::instance().ExitGame(); }

void ClientPlatform::RestartApp() { ColdDKMgr::instance().RestartApp(); }

void ClientRestart::Request() {
    g_isRestartRequested = true;
    Engine::Loop::RequestQuit();
}

bool ClientRestart::IsRequested() { return g_isRestartRequested; }

void ClientRestart::ReplaceProcessIfRequested() {
    if (!g_isRestartRequested.exchange(false))
        return;
    std::vector<std::string> words = OwnCommandLine();
    if (words.empty())
        return;
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    ::execv("/proc/self/exe", argv.data());
    Engine::Log::Write(Engine::LogKind::Error, "The client could not start anew; it ends instead");
}

}  // namespace Zorlo
