/// The voice and chat service of a machine without one. It answers its requests as the service would,
/// each in a later frame on the main thread; a "download" copies the message's audio file to the place
/// asked for, and playing reads a WAV file and plays it through the engine's audio device.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "sdk/VoiceChatSdk.h"

namespace Zorlo {

/// Made as a shared object: its notices go to it, in a later frame, only while it lives.
class DesktopVoiceChat final : public VoiceChatSdk, public std::enable_shared_from_this<DesktopVoiceChat> {
public:
    void SetListeners(const VoiceListeners& listeners) override;
    VoiceListeners Listeners() const override;

    /// A file that cannot be read or played is logged; the playback notice then carries an error.
    void PlayAudio(const std::string& path) override;
    void Leave() override;

    /// The login notice: success, with the player's id.
    void Login(std::string userId);
    /// The send notice, and the message for its receiver's listener. Answers the request's id.
    uint64_t SendText(std::string receiverId, std::string text);
    /// Copies the message's audio to `savePath`, then reports the download with `error`, or with 1 when the
    /// copy failed.
    void DownloadAudio(VoiceChatMessagePtr message, std::string savePath, int32_t error = 0);

    /// Hands `notice` the listeners of that moment, in a later frame on the main thread. Any thread.
    void Notify(std::function<void(const VoiceListeners&)> notice);

    /// The paths that were asked to play, in order.
    std::vector<std::string> Played() const;

    static constexpr int32_t kFailed = 1;

private:
    mutable std::mutex m_lock;
    VoiceListeners m_listeners;
    std::string m_userId;
    uint64_t m_lastRequest = 0;
    std::vector<std::string> m_played;
};

}  // namespace Zorlo
