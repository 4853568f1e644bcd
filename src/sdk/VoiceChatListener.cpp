/*
 * Translates the voice service's callbacks into game events. Each forwarding method builds
 * arguments for its event id, fills them by position and hands both to Raise, which sends at once
 * on the main thread and queues from any other. Handlers of the events read the values by those
 * positions, so the numbering must change on both sides together. OnStart registers this object
 * with the service and OnDestroy withdraws it.
 */
#include "sdk/VoiceChatListener.h"

#include "framework/core/events/ColdEvent.h"
#include "framework/core/events/GameEventArgs.h"
#include "framework/core/facades/XInterface.h"

namespace Zorlo {

namespace {

// The id given here must be the one passed to Raise, since the event carries it in both places.
std::shared_ptr<GameEventArgs> Args(ColdEventId id) { return std::make_shared<GameEventArgs>(id); }

}  // namespace

void VoiceChatListener::OnStart() {
    // The service gets raw pointers to this one object in all eight slots, so they must be
    // withdrawn before it goes away.
    VoiceChatSdk::Current()->SetListeners({.login = this,
                                           .messages = this,
                                           .rooms = this,
                                           .playback = this,
                                           .contacts = this,
                                           .location = this,
                                           .reconnection = this,
                                           .downloads = this});
}

void VoiceChatListener::OnDestroy() {
    const std::shared_ptr<VoiceChatSdk> sdk = VoiceChatSdk::Current();
    // The login slot answers for all eight, because OnStart sets them together. If another
    // listener has registered since, its registration is left alone.
    if (sdk->Listeners().login == this)
        sdk->SetListeners({});
}

void VoiceChatListener::Raise(ColdEventId id, EventPtr args) {
    // The queued action holds only the id and the shared arguments, so the event can still go out
    // after this component is destroyed.
    if (XInterface::IsMainThread())
        ColdEvent::SendEvent(id, args);
    else
        XInterface::CallActionAtMainThread([id, args = std::move(args)] { ColdEvent::SendEvent(id, args); });
}

void VoiceChatListener::OnLoggedIn(int32_t error, const std::string&) {
    auto args = Args(ColdEventId::OnVoiceChatLogin);
    args->SetParam1(error);
    Raise(ColdEventId::OnVoiceChatLogin, std::move(args));
}

void VoiceChatListener::OnTextSent(uint64_t requestId, int32_t error, uint32_t sendTime, bool isForbidRoom,
                                   int32_t reasonType, uint64_t forbidEndTime) {
    auto args = Args(ColdEventId::OnSendMessageStatus);
    // The request id comes first and the error second; the login and history events put the error
    // first.
    args->SetParam1(requestId);
    args->SetParam2(error);
    args->SetParam3(sendTime);
    args->SetParam4(isForbidRoom);
    args->SetParam5(reasonType);
    args->SetParam6(forbidEndTime);
    Raise(ColdEventId::OnSendMessageStatus, std::move(args));
}

void VoiceChatListener::OnMessageReceived(const VoiceChatMessagePtr& message) {
    auto args = Args(ColdEventId::OnRecvMessage);
    // The message travels in the data slot and not in a numbered parameter, as the record volume
    // does.
    args->SetData(message);
    Raise(ColdEventId::OnRecvMessage, std::move(args));
}

void VoiceChatListener::OnVoiceSent(uint64_t requestId, int32_t error, const std::string& text,
                                    const std::string& audioPath, int32_t audioSeconds, uint32_t sendTime,
                                    bool isForbidRoom, int32_t reasonType, uint64_t forbidEndTime) {
    auto args = Args(ColdEventId::OnSendAudioMessageStatus);
    args->SetParam1(requestId);
    args->SetParam2(error);
    args->SetParam3(text);
    args->SetParam4(audioPath);
    args->SetParam5(audioSeconds);
    // Text, path and length take places 3 to 5, so the send time is parameter 6 here but 3 for a
    // text message.
    args->SetParam6(sendTime);
    args->SetParam7(isForbidRoom);
    args->SetParam8(reasonType);
    args->SetParam9(forbidEndTime);
    Raise(ColdEventId::OnSendAudioMessageStatus, std::move(args));
}

void VoiceChatListener::OnRecordVolume(float volume) {
    auto args = Args(ColdEventId::OnRecordVolumeChange);
    args->SetData(volume);
    Raise(ColdEventId::OnRecordVolumeChange, std::move(args));
}

void VoiceChatListener::OnHistoryAnswered(int32_t error, const std::string& targetId, int32_t remaining,
                                          const VoiceChatMessages& messages) {
    auto args = Args(ColdEventId::OnQueryHistoryMessage);
    args->SetParam1(error);
    args->SetParam2(targetId);
    args->SetParam3(remaining);
    args->SetParam4(messages);
    Raise(ColdEventId::OnQueryHistoryMessage, std::move(args));
}

void VoiceChatListener::OnContacts(const VoiceContacts& contacts) {
    auto args = Args(ColdEventId::OnGetContact);
    // The contact list goes in parameter 1, although it is the only value.
    args->SetParam1(contacts);
    Raise(ColdEventId::OnGetContact, std::move(args));
}

void VoiceChatListener::OnDownloaded(int32_t, const VoiceChatMessagePtr&, const std::string& savedPath) {
    VoiceChatSdk::Current()->PlayAudio(savedPath);
}

}  // namespace Zorlo
