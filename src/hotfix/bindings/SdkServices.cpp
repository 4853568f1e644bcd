#include "framework/core/events/ColdEventId.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"
#include "sdk/DynamicProp.h"
#include "sdk/NotiferMgr.h"
#include "sdk/VoiceChatSdk.h"
#include "sdk/XCrashReport.h"

namespace Zorlo::Bindings {

namespace {

NotiferMgr& TheNotiferMgr() { return NotiferMgr::instance(); }
XCrashReport& TheXCrashReport() { return XCrashReport::instance(); }
/// Read only: crash reporting is set up once per process.
bool IsCrashReportInited(const XCrashReport&) { return XCrashReport::IsInited(); }

void PushAt(NotiferMgr& manager, const std::string& title, const std::string& msg, int32_t targetTimestamp,
            int32_t repeatInterval) {
    manager.PushMsg(title, msg, targetTimestamp, repeatInterval);
}
void PushDaily(NotiferMgr& manager, const std::string& title, const std::string& msg, int32_t hour,
               int32_t minutes, bool isRepeatDay) {
    manager.PushMsg(title, msg, hour, minutes, isRepeatDay);
}

/// `manager:PushMsg(title, msg, targetTimestamp, repeatInterval)`, or with hour, minutes and the daily flag.
int PushMsg(lua_State* L) {
    constexpr int kDailyArguments = 6;  // The manager, then five.
    return lua_gettop(L) == kDailyArguments ? HotBind::Detail::StaticThunk<&PushDaily>(L)
                                            : HotBind::Detail::StaticThunk<&PushAt>(L);
}

/// A table of the map's entries; Lua keeps no order in it.
template <class Map>
void PushTable(lua_State* L, const Map& map) {
    lua_createtable(L, 0, map.Count());
    for (const auto& [key, value] : map) {
        HotBind::Push(L, value);
        lua_setfield(L, -2, key.c_str());
    }
}

int ExtrasHandler(lua_State* L) {
    return HotBind::Guard(L, [L] {
        PushTable(L, XCrashReport::MyLogCallbackExtrasHandler());
        return 1;
    });
}

int DynamicSuperProperties(lua_State* L) {
    return HotBind::Guard(L, [L] {
        PushTable(L, HotBind::Get<DynamicProp&>(L, 1).GetDynamicSuperProperties());
        return 1;
    });
}

uint64_t RequestId(const VoiceChatMessage& message) { return message.requestId; }
const std::string& SenderId(const VoiceChatMessage& message) { return message.senderId; }
const std::string& ReceiverId(const VoiceChatMessage& message) { return message.receiverId; }
int32_t ChatType(const VoiceChatMessage& message) { return message.chatType; }
const std::string& Text(const VoiceChatMessage& message) { return message.text; }
const std::string& AudioPath(const VoiceChatMessage& message) { return message.audioPath; }
int32_t AudioSeconds(const VoiceChatMessage& message) { return message.audioSeconds; }
uint32_t SendTime(const VoiceChatMessage& message) { return message.sendTime; }
const std::string& ContactId(const VoiceContact& contact) { return contact.userId; }
int32_t ContactStatus(const VoiceContact& contact) { return contact.status; }

}  // namespace

void BindSdkServices(lua_State* L) {
    using HotBind::ClassBinder;
    // The voice chat's event ids are among ColdEventId's, which the framework binds whole.
    ClassBinder<NotiferMgr>(L, "NotiferMgr")
        .Base<ILogout>()
        .Static<&TheNotiferMgr>("Instance")
        .Raw("PushMsg", &PushMsg)
        .Method<&NotiferMgr::CleanNotification>("CleanNotification");
    ClassBinder<XCrashReport>(L, "XCrashReport")
        .Static<&TheXCrashReport>("Instance")
        .Method<&XCrashReport::Init>("Init")
        .Property<&IsCrashReportInited>("s_bInited")
        .Raw("MyLogCallbackExtrasHandler", &ExtrasHandler);
    ClassBinder<DynamicProp>(L, "DynamicProp")
        .Constructor<>("New")
        .Raw("GetDynamicSuperProperties", &DynamicSuperProperties);
    // What the message events carry, alone or as the history's and the contacts' lists: read only.
    ClassBinder<VoiceChatMessage>(L, "VoiceChatMessage")
        .InLists()
        .Property<&RequestId>("requestId")
        .Property<&SenderId>("senderId")
        .Property<&ReceiverId>("receiverId")
        .Property<&ChatType>("chatType")
        .Property<&Text>("text")
        .Property<&AudioPath>("audioPath")
        .Property<&AudioSeconds>("audioSeconds")
        .Property<&SendTime>("sendTime");
    ClassBinder<VoiceContact>(L, "VoiceContact")
        .InLists()
        .Property<&ContactId>("userId")
        .Property<&ContactStatus>("status");
}

}  // namespace Zorlo::Bindings
