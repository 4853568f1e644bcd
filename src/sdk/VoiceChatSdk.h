/// The platform's voice and chat service: text and voice messages between players and in rooms, with
/// their history, contacts and the player's location. It reports back through eight kinds of listener,
/// possibly from threads of its own. The program installs the service in use; until it does, a desktop one
/// stands in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zorlo {

/// A text or voice message as the service hands it over.
struct VoiceChatMessage {
    uint64_t requestId = 0;
    std::string senderId;
    std::string receiverId;
    /// 1 between two players, 2 in a room.
    int32_t chatType = 1;
    /// The text, or what the speech was recognised as.
    std::string text;
    /// Empty for a text message.
    std::string audioPath;
    int32_t audioSeconds = 0;
    /// Seconds since 1970.
    uint32_t sendTime = 0;
};
using VoiceChatMessagePtr = std::shared_ptr<VoiceChatMessage>;
using VoiceChatMessages = std::vector<VoiceChatMessagePtr>;

struct VoiceContact {
    std::string userId;
    /// 0 online, 1 offline.
    int32_t status = 0;
};
using VoiceContacts = std::vector<VoiceContact>;

/// A player's right to speak, as the service answers it.
struct VoiceForbidden {
    std::string channelId;
    bool isForbidRoom = false;
    int32_t reasonType = 0;
    uint64_t endTime = 0;
};

// The eight listeners. Their notices carry the service's error code first where it has one: 0 is success.

class VoiceLoginListener {
public:
    virtual ~VoiceLoginListener() = default;
    virtual void OnLoggedIn(int32_t error, const std::string& userId) = 0;
    virtual void OnLoggedOut() = 0;
    virtual void OnKickedOff() = 0;
};

class VoiceMessageListener {
public:
    virtual ~VoiceMessageListener() = default;
    virtual void OnTextSent(uint64_t requestId, int32_t error, uint32_t sendTime, bool isForbidRoom,
                            int32_t reasonType, uint64_t forbidEndTime) = 0;
    virtual void OnMessageReceived(const VoiceChatMessagePtr& message) = 0;
    virtual void OnVoiceSendStarted(uint64_t requestId, int32_t error, const std::string& text,
                                    const std::string& audioPath, int32_t audioSeconds) = 0;
    virtual void OnVoiceSent(uint64_t requestId, int32_t error, const std::string& text,
                             const std::string& audioPath, int32_t audioSeconds, uint32_t sendTime,
                             bool isForbidRoom, int32_t reasonType, uint64_t forbidEndTime) = 0;
    virtual void OnSpeechRecorded(int32_t error, uint64_t requestId, const std::string& downloadUrl,
                                  int32_t audioSeconds, const std::string& text,
                                  const std::string& audioPath) = 0;
    virtual void OnNewMessageHint(int32_t chatType, const std::string& targetId) = 0;
    virtual void OnTranslated(int32_t error, uint32_t requestId, const std::string& text) = 0;
    virtual void OnForbiddenList(int32_t error, const std::vector<VoiceForbidden>& forbidden) = 0;
    virtual void OnAccusationResult(int32_t result, const std::string& userId, uint32_t accusationTime) = 0;
    virtual void OnSpeechRecognised(int32_t error, uint64_t requestId, const std::string& text) = 0;
    virtual void OnBlocked(int32_t error, const std::string& userId, bool block) = 0;
    virtual void OnAllUnblocked(int32_t error) = 0;
    virtual void OnBlockedUsers(int32_t error, const std::vector<std::string>& userIds) = 0;
    virtual void OnRoomHistory(int32_t error, const std::string& roomId, int32_t remaining,
                               const VoiceChatMessages& messages) = 0;
    virtual void OnRecordVolume(float volume) = 0;
    virtual void OnHistoryAnswered(int32_t error, const std::string& targetId, int32_t remaining,
                                   const VoiceChatMessages& messages) = 0;
};

class VoiceRoomListener {
public:
    virtual ~VoiceRoomListener() = default;
    virtual void OnRoomJoined(int32_t error, const std::string& roomId) = 0;
    virtual void OnRoomLeft(int32_t error, const std::string& roomId) = 0;
    virtual void OnUserJoinedRoom(const std::string& roomId, const std::string& userId) = 0;
    virtual void OnUserLeftRoom(const std::string& roomId, const std::string& userId) = 0;
    virtual void OnRoomMemberCount(int32_t error, const std::string& roomId, uint32_t count) = 0;
};

class VoicePlaybackListener {
public:
    virtual ~VoicePlaybackListener() = default;
    virtual void OnPlaybackDone(int32_t error, const std::string& path) = 0;
    virtual void OnMicrophoneStatus(int32_t status) = 0;
};

class VoiceContactListener {
public:
    virtual ~VoiceContactListener() = default;
    virtual void OnContacts(const VoiceContacts& contacts) = 0;
    virtual void OnUserInfo(int32_t error, const std::string& userId, const std::string& info) = 0;
    virtual void OnUserStatus(int32_t error, const std::string& userId, int32_t status) = 0;
};

class VoiceLocationListener {
public:
    virtual ~VoiceLocationListener() = default;
    virtual void OnLocationUpdated(int32_t error, double longitude, double latitude) = 0;
    virtual void OnNearbyObjects(int32_t error, const std::vector<std::string>& userIds,
                                 uint32_t startDistance, uint32_t endDistance) = 0;
    virtual void OnDistance(int32_t error, const std::string& userId, uint32_t distance) = 0;
};

class VoiceReconnectListener {
public:
    virtual ~VoiceReconnectListener() = default;
    virtual void OnReconnectStarted() = 0;
    virtual void OnReconnectResult(int32_t result) = 0;
};

class VoiceDownloadListener {
public:
    virtual ~VoiceDownloadListener() = default;
    /// `savedPath` is where the voice message's audio now lies, if the download got that far.
    virtual void OnDownloaded(int32_t error, const VoiceChatMessagePtr& message,
                              const std::string& savedPath) = 0;
    virtual void OnDownloadedByUrl(int32_t error, const std::string& url, const std::string& savedPath) = 0;
};

/// One listener of each kind; null for a kind that nobody hears.
struct VoiceListeners {
    VoiceLoginListener* login = nullptr;
    VoiceMessageListener* messages = nullptr;
    VoiceRoomListener* rooms = nullptr;
    VoicePlaybackListener* playback = nullptr;
    VoiceContactListener* contacts = nullptr;
    VoiceLocationListener* location = nullptr;
    VoiceReconnectListener* reconnection = nullptr;
    VoiceDownloadListener* downloads = nullptr;
};

class VoiceChatSdk {
public:
    virtual ~VoiceChatSdk() = default;

    /// In place of those set before. The listeners must outlive their registration.
    virtual void SetListeners(const VoiceListeners& listeners) = 0;
    /// The ones set now.
    virtual VoiceListeners Listeners() const = 0;

    /// Plays an audio file of the service's own kind; main thread.
    virtual void PlayAudio(const std::string& path) = 0;
    /// Leaves every room and logs out, as the application ends.
    virtual void Leave() = 0;

    static std::shared_ptr<VoiceChatSdk> Current();
    /// Null goes back to a fresh desktop service.
    static void SetCurrent(std::shared_ptr<VoiceChatSdk> service);
};

}  // namespace Zorlo
