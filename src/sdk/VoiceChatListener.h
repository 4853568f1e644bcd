/// Hears every notice of the voice and chat service, and passes those that the game uses to the event bus
/// as events 50 to 56. A finished download of a voice message is played at once. It registers itself with
/// the service when it starts, and takes itself back when it is destroyed.
#pragma once

#include "engine/scene/Component.h"
#include "framework/core/events/ColdEventId.h"
#include "framework/core/events/IEvent.h"
#include "sdk/VoiceChatSdk.h"

namespace Zorlo {

class VoiceChatListener final : public Engine::Component,
                                public VoiceLoginListener,
                                public VoiceMessageListener,
                                public VoiceRoomListener,
                                public VoicePlaybackListener,
                                public VoiceContactListener,
                                public VoiceLocationListener,
                                public VoiceReconnectListener,
                                public VoiceDownloadListener {
public:
    /// Only the error code travels, in param1.
    void OnLoggedIn(int32_t error, const std::string& userId) override;
    void OnLoggedOut() override {}
    void OnKickedOff() override {}

    void OnTextSent(uint64_t requestId, int32_t error, uint32_t sendTime, bool isForbidRoom,
                    int32_t reasonType, uint64_t forbidEndTime) override;
    void OnMessageReceived(const VoiceChatMessagePtr& message) override;
    void OnVoiceSendStarted(uint64_t, int32_t, const std::string&, const std::string&, int32_t) override {}
    void OnVoiceSent(uint64_t requestId, int32_t error, const std::string& text, const std::string& audioPath,
                     int32_t audioSeconds, uint32_t sendTime, bool isForbidRoom, int32_t reasonType,
                     uint64_t forbidEndTime) override;
    void OnSpeechRecorded(int32_t, uint64_t, const std::string&, int32_t, const std::string&,
                          const std::string&) override {}
    void OnNewMessageHint(int32_t, const std::string&) override {}
    void OnTranslated(int32_t, uint32_t, const std::string&) override {}
    void OnForbiddenList(int32_t, const std::vector<VoiceForbidden>&) override {}
    void OnAccusationResult(int32_t, const std::string&, uint32_t) override {}
    void OnSpeechRecognised(int32_t, uint64_t, const std::string&) override {}
    void OnBlocked(int32_t, const std::string&, bool) override {}
    void OnAllUnblocked(int32_t) override {}
    void OnBlockedUsers(int32_t, const std::vector<std::string>&) override {}
    void OnRoomHistory(int32_t, const std::string&, int32_t, const VoiceChatMessages&) override {}
    void OnRecordVolume(float volume) override;
    void OnHistoryAnswered(int32_t error, const std::string& targetId, int32_t remaining,
                           const VoiceChatMessages& messages) override;

    void OnRoomJoined(int32_t, const std::string&) override {}
    void OnRoomLeft(int32_t, const std::string&) override {}
    void OnUserJoinedRoom(const std::string&, const std::string&) override {}
    void OnUserLeftRoom(const std::string&, const std::string&) override {}
    void OnRoomMemberCount(int32_t, const std::string&, uint32_t) override {}

    void OnPlaybackDone(int32_t, const std::string&) override {}
    void OnMicrophoneStatus(int32_t) override {}

    void OnContacts(const VoiceContacts& contacts) override;
    void OnUserInfo(int32_t, const std::string&, const std::string&) override {}
    void OnUserStatus(int32_t, const std::string&, int32_t) override {}

    void OnLocationUpdated(int32_t, double, double) override {}
    void OnNearbyObjects(int32_t, const std::vector<std::string>&, uint32_t, uint32_t) override {}
    void OnDistance(int32_t, const std::string&, uint32_t) override {}

    void OnReconnectStarted() override {}
    void OnReconnectResult(int32_t) override {}

    /// Plays the saved file whatever the error code: a download that reports a failure may still have
    /// saved the audio, and the player is the one who can tell.
    void OnDownloaded(int32_t error, const VoiceChatMessagePtr& message,
                      const std::string& savedPath) override;
    void OnDownloadedByUrl(int32_t, const std::string&, const std::string&) override {}

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    /// On the main thread, now or at its next hand-off.
    static void Raise(ColdEventId id, EventPtr args);
};

}  // namespace Zorlo
