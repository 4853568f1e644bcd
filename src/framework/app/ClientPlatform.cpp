/*
 * Puts the desktop services in place and passes the client's platform calls on to the SDK
 * managers. A restart runs in two halves that share one flag: Request raises it and asks the loop
 * to quit, and ReplaceProcessIfRequested, called after the loop has ended, lowers it and runs the
 * same binary again with the same arguments. If no restart was asked for, that second half returns
 * at once and the process ends as usual.
 */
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
#include "sdk/AnalyticsSdk.h"
#include "sdk/ColdDKMgr.h"
#include "sdk/DesktopActivity.h"
#include "sdk/DesktopNotifications.h"
#include "sdk/DesktopPush.h"
#include "sdk/NotiferMgr.h"
#include "sdk/SDKCallback.h"
#include "sdk/ServiceListeners.h"
#include "sdk/VoiceChatSdk.h"

namespace Zorlo {

namespace {

// Read and cleared in a single exchange, so one request leads to at most one restart.
std::atomic<bool> g_isRestartRequested = false;

// A null activity and an ActivityError both count as having none.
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
    // The kernel ends each argument with a zero byte, so that byte closes a word: "a\0-b\0\0"
    // gives "a", "-b" and an empty third word. A file that cannot be opened gives an empty list.
    for (const char letter : all) {
        if (letter == '\0') {
            words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is emptied before the next word
            // is gathered.
            word.clear();
        } else {
            word += letter;
        }
    }
    return words;
}

}  // namespace

// Notifications and the platform itself are set without a check, so a program with its own must
// set them after this call.
void ClientPlatform::Install() {
    if (!HasActivity()) {
        DesktopActivity::Settings settings;
        settings.restart = [] { ClientRestart::Request(); };
        settings.quit = [] { Engine::Loop::RequestQuit(); };
        Activity::SetCurrent(std::make_shared<DesktopActivity>(std::move(settings)));
    }
    if (!PushService::Current())
        PushService::SetCurrent(std::make_shared<DesktopPush>());
    // Reminders that come due while the client sleeps between frames are shown all the same.
    LocalNotifications::SetCurrent(
        std::make_shared<DesktopNotifications>(DesktopNotifications::Settings{.watch = true}));
    Subsystems::Installed().platform = std::make_unique<ClientPlatform>();
}

void ClientPlatform::AttachServices(Engine::SceneObject& boot) { ServiceListeners::Attach(boot); }

// The logout asks this before it destroys root objects, so the object that receives the SDK's
// callbacks stays.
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

void ClientPlatform::CleanNotification() { NotiferMgr::instance().CleanNotification(); }

void ClientPlatform::LogoutAnalytics() { AnalyticsSdk::Current()->Logout(); }

void ClientPlatform::FlushAnalytics() { AnalyticsSdk::Current()->Flush(); }

void ClientPlatform::LeaveVoiceChat() { VoiceChatSdk::Current()->Leave(); }

void ClientPlatform::ExitGame() { ColdDKMgr::instance().ExitGame(); }

void ClientPlatform::RestartApp() { ColdDKMgr::instance().RestartApp(); }

void ClientRestart::Request() {
    // The flag is raised before the quit, so whoever sees the loop end already finds the request.
    g_isRestartRequested = true;
    Engine::Loop::RequestQuit();
}

bool ClientRestart::TakeRequest() { return g_isRestartRequested.exchange(false); }

void ClientRestart::ReplaceProcessIfRequested() {
    if (!TakeRequest())
        return;
    std::vector<std::string> words = OwnCommandLine();
    if (words.empty())
        return;
    // These pointers lead into the strings of `words`, which must stay alive and unchanged until
    // execv.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // execv takes no count and finds the end of the arguments by this null.
    argv.push_back(nullptr);
    // A new process image discards unwritten stdio buffers, so all output streams are flushed
    // first. When execv succeeds it does not return, and the line after it runs only on failure.
    std::fflush(nullptr);
    ::execv("/proc/self/exe", argv.data());
    Engine::Log::Write(Engine::LogKind::Error, "The client could not start anew; it ends instead");
}

}  // namespace Zorlo
