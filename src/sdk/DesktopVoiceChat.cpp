/*
 * Does the work of each request at once on the calling thread, then reports the outcome through
 * Notify. Notify queues a closure for the main thread, where it receives the listeners set at that
 * moment, not those set when the request was made. m_lock covers short reads and writes of the
 * state and is released before files are touched or listeners run.
 */
#include "sdk/DesktopVoiceChat.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/WaveReader.h"
#include "engine/base/Files.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Time.h"
#include "engine/resources/AssetFile.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

constexpr int32_t kSuccess = 0;
constexpr float kFullVolume = 1;

// Fractions are cut off, so 12.9 s gives 12. The time is the engine clock's, so a stepped clock
// moves it.
uint32_t NowSeconds() {
    const auto sinceEpoch = Engine::Time::GetClock().Now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count());
}

/// Plays the file, or answers why it cannot.
std::string TryPlay(const std::string& path) {
    // An exception from reading, decoding or playing becomes the returned text. PlayAudio takes an
    // empty text as success.
    try {
        Engine::AssetFile file{.name = std::filesystem::path(path).stem(), .content = Files::Read(path)};
        Engine::ReadWave(file);
        Handle<Engine::AudioClip> clip = file.objects.front().As<Engine::AudioClip>();
        Engine::Audio().Play(*clip, kFullVolume, false);
        // The device keeps its own copy of the samples.
        for (const Handle<Engine::Object>& object : file.objects)
            if (Engine::Object* made = object.Get())
                made->DestroyNow();
        return {};
    } catch (const std::exception& failure) {
        return failure.what();
    }
}

}  // namespace

void DesktopVoiceChat::SetListeners(const VoiceListeners& listeners) {
    const std::scoped_lock lock(m_lock);
    m_listeners = listeners;
}

// Gives out a copy, so a notice runs without the lock and a listener may call back into this
// object.
VoiceListeners DesktopVoiceChat::Listeners() const {
    const std::scoped_lock lock(m_lock);
    return m_listeners;
}

void DesktopVoiceChat::PlayAudio(const std::string& path) {
    {
        const std::scoped_lock lock(m_lock);
        // Recorded before the attempt, so Played also lists files that failed.
        m_played.push_back(path);
    }
    const std::string failure = TryPlay(path);
    if (!failure.empty())
        XLog::XDKError(fmt::format("voice chat cannot play {}: {}", path, failure));
    const int32_t error = failure.empty() ? kSuccess : kFailed;
    Notify([error, path](const VoiceListeners& listeners) {
        if (listeners.playback)
            listeners.playback->OnPlaybackDone(error, path);
    });
}

void DesktopVoiceChat::Leave() {
    const std::scoped_lock lock(m_lock);
    // Texts sent from now until the next Login carry an empty sender.
    m_userId.clear();
}

void DesktopVoiceChat::Login(std::string userId) {
    {
        const std::scoped_lock lock(m_lock);
        // Set before the notice is queued, so a text sent right after Login already carries this
        // id.
        m_userId = userId;
    }
    Notify([userId = std::move(userId)](const VoiceListeners& listeners) {
        if (listeners.login)
            listeners.login->OnLoggedIn(kSuccess, userId);
    });
}

uint64_t DesktopVoiceChat::SendText(std::string receiverId, std::string text) {
    // Shared because the queued notice uses it after this method has returned, and the receiving
    // listener is handed the same object.
    auto message = std::make_shared<VoiceChatMessage>();
    {
        const std::scoped_lock lock(m_lock);
        // The first request gets id 1. Id and sender are taken under one lock, so they belong to
        // the same moment.
        message->requestId = ++m_lastRequest;
        message->senderId = m_userId;
    }
    message->receiverId = std::move(receiverId);
    message->text = std::move(text);
    message->sendTime = NowSeconds();
    Notify([message](const VoiceListeners& listeners) {
        if (!listeners.messages)
            return;
        listeners.messages->OnTextSent(message->requestId, kSuccess, message->sendTime, false, 0, 0);
        // On this machine every player is the same one: what is sent also arrives.
        listeners.messages->OnMessageReceived(message);
    });
    return message->requestId;
}

void DesktopVoiceChat::DownloadAudio(VoiceChatMessagePtr message, std::string savePath, int32_t error) {
    std::error_code copyFailure;
    // With an error code the copy reports a missing source by returning false instead of throwing.
    // A caller's `error` of 5 is reported as 5 after a good copy, but as kFailed after a bad one.
    // A null message fails without touching a file, and the listener then gets that null.
    if (!message ||
        !std::filesystem::copy_file(message->audioPath, savePath,
                                    std::filesystem::copy_options::overwrite_existing, copyFailure))
        error = kFailed;
    Notify([error, message = std::move(message),
            savePath = std::move(savePath)](const VoiceListeners& listeners) {
        if (listeners.downloads)
            listeners.downloads->OnDownloaded(error, message, savePath);
    });
}

void DesktopVoiceChat::Notify(std::function<void(const VoiceListeners&)> notice) {
    // The weak pointer lets the service die while notices wait; those are then dropped. Locking it
    // keeps the service alive until the notice has run. An object not owned by a shared pointer
    // has an empty weak pointer, so its notices would never arrive.
    XInterface::CallActionAtMainThread([self = weak_from_this(), notice = std::move(notice)] {
        if (const std::shared_ptr<DesktopVoiceChat> service = self.lock())
            notice(service->Listeners());
    });
}

std::vector<std::string> DesktopVoiceChat::Played() const {
    const std::scoped_lock lock(m_lock);
    return m_played;
}

}  // namespace Zorlo
