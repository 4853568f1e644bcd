#include <nlohmann/json.hpp>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/JsonText.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bind/JsonMapper.h"
#include "hotfix/bind/LuaDelegate.h"
#include "hotfix/bindings/Bindings.h"
#include "sdk/ColdDKMgr.h"
#include "sdk/SDKCallback.h"
#include "sdk/SDKRecords.h"

namespace Zorlo::Bindings {

namespace {

using HotBind::ClassBinder;
using Json = nlohmann::json;

// An unset text crosses as nil, and nil sets it back to unset.
std::any AsAny(const SDKText& text) { return text ? std::any(*text) : std::any(); }

SDKText FromAny(const std::any& value) {
    if (!value.has_value())
        return std::nullopt;
    if (const auto* text = std::any_cast<std::string>(&value))
        return *text;
    throw CastError("a text or nil is expected");
}

template <class Record, SDKText Record::*field>
std::any TextOf(const Record& record) {
    return AsAny(record.*field);
}

template <class Record, SDKText Record::*field>
void SetText(Record& record, std::any value) {
    record.*field = FromAny(value);
}

template <class Record, int32_t Record::*field>
int32_t IntOf(const Record& record) {
    return record.*field;
}

template <class Record, int32_t Record::*field>
void SetInt(Record& record, int32_t value) {
    record.*field = value;
}

bool IsSwitchOf(const SDKLoginResult& result) { return result.isSwitchAccount; }
void SetIsSwitch(SDKLoginResult& result, bool isSwitch) { result.isSwitchAccount = isSwitch; }

template <class Record>
std::shared_ptr<Record> NewRecord() {
    return std::make_shared<Record>();
}

template <class Record>
std::string RecordJson(const Record& record) {
    return record.ToJSON();
}

// The getter and the setter of a text field and of a whole-number field.
#define ZORLO_TEXT(Record, name) &TextOf<Record, &Record::name>, &SetText<Record, &Record::name>
#define ZORLO_INT(Record, name) &IntOf<Record, &Record::name>, &SetInt<Record, &Record::name>

void BindRecords(lua_State* L) {
    ClassBinder<SDKPayParams>(L, "SDKPayParams")
        .Static<&NewRecord<SDKPayParams>>("New")
        .Static<&RecordJson<SDKPayParams>>("ToJSON")
        .Property<ZORLO_TEXT(SDKPayParams, productId)>("productId")
        .Property<ZORLO_TEXT(SDKPayParams, productName)>("productName")
        .Property<ZORLO_TEXT(SDKPayParams, productDesc)>("productDesc")
        .Property<ZORLO_INT(SDKPayParams, price)>("price")
        .Property<ZORLO_INT(SDKPayParams, buyNum)>("buyNum")
        .Property<ZORLO_INT(SDKPayParams, coinNum)>("coinNum")
        .Property<ZORLO_TEXT(SDKPayParams, serverId)>("serverId")
        .Property<ZORLO_TEXT(SDKPayParams, serverName)>("serverName")
        .Property<ZORLO_TEXT(SDKPayParams, roleId)>("roleId")
        .Property<ZORLO_TEXT(SDKPayParams, roleName)>("roleName")
        .Property<ZORLO_INT(SDKPayParams, roleLevel)>("roleLevel")
        .Property<ZORLO_TEXT(SDKPayParams, vip)>("vip")
        .Property<ZORLO_TEXT(SDKPayParams, orderID)>("orderID")
        .Property<ZORLO_TEXT(SDKPayParams, extension)>("extension")
        .Property<ZORLO_TEXT(SDKPayParams, payWay)>("payWay");
    ClassBinder<SDKExtraGameData>(L, "SDKExtraGameData")
        .Static<&NewRecord<SDKExtraGameData>>("New")
        .Static<&RecordJson<SDKExtraGameData>>("ToJSON")
        .Value("TYPE_SELECT_SERVER", SDKExtraGameData::TYPE_SELECT_SERVER)
        .Value("TYPE_CREATE_ROLE", SDKExtraGameData::TYPE_CREATE_ROLE)
        .Value("TYPE_ENTER_GAME", SDKExtraGameData::TYPE_ENTER_GAME)
        .Value("TYPE_LEVEL_UP", SDKExtraGameData::TYPE_LEVEL_UP)
        .Value("TYPE_EXIT_GAME", SDKExtraGameData::TYPE_EXIT_GAME)
        .Property<ZORLO_INT(SDKExtraGameData, dataType)>("dataType")
        .Property<ZORLO_TEXT(SDKExtraGameData, roleID)>("roleID")
        .Property<ZORLO_TEXT(SDKExtraGameData, roleName)>("roleName")
        .Property<ZORLO_TEXT(SDKExtraGameData, roleLevel)>("roleLevel")
        .Property<ZORLO_INT(SDKExtraGameData, serverID)>("serverID")
        .Property<ZORLO_TEXT(SDKExtraGameData, serverName)>("serverName")
        .Property<ZORLO_INT(SDKExtraGameData, createTime)>("createTime")
        .Property<ZORLO_INT(SDKExtraGameData, moneyNum)>("moneyNum");
    ClassBinder<SDKShareParams>(L, "SDKShareParams")
        .Static<&NewRecord<SDKShareParams>>("New")
        .Static<&RecordJson<SDKShareParams>>("ToJSON")
        .Property<ZORLO_TEXT(SDKShareParams, title)>("title")
        .Property<ZORLO_TEXT(SDKShareParams, titleUrl)>("titleUrl")
        .Property<ZORLO_TEXT(SDKShareParams, sourceName)>("sourceName")
        .Property<ZORLO_TEXT(SDKShareParams, sourceUrl)>("sourceUrl")
        .Property<ZORLO_TEXT(SDKShareParams, content)>("content")
        .Property<ZORLO_TEXT(SDKShareParams, url)>("url")
        .Property<ZORLO_TEXT(SDKShareParams, imgUrl)>("imgUrl")
        .Property<ZORLO_INT(SDKShareParams, notifyIcon)>("notifyIcon")
        .Property<ZORLO_TEXT(SDKShareParams, notifyIconText)>("notifyIconText")
        .Property<ZORLO_TEXT(SDKShareParams, comment)>("comment");
    // The answers hand the result to the handlers for the length of the call: a handler that keeps it keeps a
    // copy of its own.
    ClassBinder<SDKLoginResult>(L, "SDKLoginResult")
        .ByCopy()
        .Static<&NewRecord<SDKLoginResult>>("New")
        .Static<&RecordJson<SDKLoginResult>>("ToJSON")
        .Property<&IsSwitchOf, &SetIsSwitch>("isSwitchAccount")
        .Property<ZORLO_TEXT(SDKLoginResult, userID)>("userID")
        .Property<ZORLO_TEXT(SDKLoginResult, sdkUserID)>("sdkUserID")
        .Property<ZORLO_TEXT(SDKLoginResult, username)>("username")
        .Property<ZORLO_TEXT(SDKLoginResult, sdkUsername)>("sdkUsername")
        .Property<ZORLO_TEXT(SDKLoginResult, token)>("token");
}

#undef ZORLO_TEXT
#undef ZORLO_INT

// The front end's answers, as fields that take interpreted functions; nil stops listening.
template <class Handler, Handler ColdDKMgr::*field>
Handler HandlerOf(const ColdDKMgr& mgr) {
    return mgr.*field;
}

template <class Handler, Handler ColdDKMgr::*field>
void SetHandler(ColdDKMgr& mgr, Handler handler) {
    mgr.*field = std::move(handler);
}

std::any ChannelNameOf(ColdDKMgr& mgr) { return AsAny(mgr.GetChannelName()); }
std::any GlobalConfigOf(ColdDKMgr& mgr) { return AsAny(mgr.GetGlobalConfig()); }
bool HasPushApp(const ColdDKMgr& mgr) { return mgr.HasPushApp(); }
std::string PushTokenOf(const ColdDKMgr& mgr) { return mgr.pushToken(); }

/// A copy: the hot-update layer may keep it past the next answer, which replaces the stored one.
std::shared_ptr<SDKLoginResult> LoginResultOf(const ColdDKMgr& mgr) {
    const std::optional<SDKLoginResult>& result = mgr.LoginResult();
    return result ? std::make_shared<SDKLoginResult>(*result) : nullptr;
}

/// The activity's arguments from the stack, from `first` on: flags, whole numbers, numbers and texts.
std::vector<ActivityValue> ActivityArguments(lua_State* L, int first) {
    std::vector<ActivityValue> args;
    for (int index = first; index <= lua_gettop(L); ++index) {
        switch (lua_type(L, index)) {
            case LUA_TBOOLEAN: args.emplace_back(lua_toboolean(L, index) != 0); break;
            case LUA_TNUMBER:
                if (lua_isinteger(L, index))
                    args.emplace_back(HotBind::Get<int32_t>(L, index));
                else
                    args.emplace_back(static_cast<float>(lua_tonumber(L, index)));
                break;
            case LUA_TSTRING: args.emplace_back(HotBind::Get<std::string>(L, index)); break;
            default: HotBind::ArgError(L, index, "boolean, number or string");
        }
    }
    return args;
}

void PushActivityValue(lua_State* L, const ActivityValue& value) {
    std::visit(
        [L](const auto& each) {
            using T = std::decay_t<decltype(each)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                lua_pushnil(L);
            else
                HotBind::Push(L, each);
        },
        value);
}

/// `mgr:CallAndroidFunc(method, ...)`: the method's result, nil for one that answers nothing.
int CallAndroidFunc(lua_State* L) {
    return HotBind::Guard(L, [L] {
        ColdDKMgr& mgr = HotBind::Get<ColdDKMgr&>(L, 1);
        const std::string method = HotBind::Get<std::string>(L, 2);
        const std::vector<ActivityValue> args = ActivityArguments(L, 3);
        PushActivityValue(L, mgr.CallAndroidFunc<ActivityValue>(method, args));
        return 1;
    });
}

void PushJson(lua_State* L, const Json& value, int depth) {
    // Only lists and objects count, as the reader counts them.
    if (depth > JsonText::kMaxDepth && value.is_structured())
        luaL_error(L, "the JSON nests deeper than %d", JsonText::kMaxDepth);
    // Every level holds its table on the stack while its items are pushed.
    luaL_checkstack(L, 3, "JSON");
    switch (value.type()) {
        case Json::value_t::object:
            lua_createtable(L, 0, static_cast<int>(value.size()));
            for (const auto& [key, each] : value.items()) {
                PushJson(L, each, depth + 1);
                lua_setfield(L, -2, key.c_str());
            }
            break;
        case Json::value_t::array: {
            lua_createtable(L, static_cast<int>(value.size()), 0);
            lua_Integer place = 0;
            for (const Json& each : value) {
                PushJson(L, each, depth + 1);
                lua_rawseti(L, -2, ++place);
            }
            break;
        }
        case Json::value_t::string: HotBind::Push(L, value.get<std::string>()); break;
        case Json::value_t::boolean: lua_pushboolean(L, value.get<bool>()); break;
        case Json::value_t::number_integer: lua_pushinteger(L, value.get<int64_t>()); break;
        case Json::value_t::number_unsigned:
            lua_pushinteger(L, static_cast<lua_Integer>(value.get<uint64_t>()));
            break;
        case Json::value_t::number_float: lua_pushnumber(L, value.get<double>()); break;
        default: lua_pushnil(L); break;
    }
}

/// `ColdDKMgr.DeserializeJson(text)`: the value as a table, text, number, flag or nil. Text that does not
/// parse is an error in the interpreted code.
int DeserializeJson(lua_State* L) {
    return HotBind::Guard(L, [L] {
        Json value;
        try {
            value = JsonText::Parse<Json>(HotBind::Get<std::string>(L, 1));
        } catch (const JsonText::Error& error) {
            throw std::invalid_argument(std::string("DeserializeJson: the text is no JSON: ") + error.what());
        }
        PushJson(L, value, 1);
        return 1;
    });
}

// The getter and the setter of a handler field.
#define ZORLO_HANDLER(Type, name) &HandlerOf<Type, &ColdDKMgr::name>, &SetHandler<Type, &ColdDKMgr::name>

void BindFrontEnd(lua_State* L) {
    ClassBinder<ColdDKMgr>(L, "ColdDKMgr")
        .Static<&SharedModule<ColdDKMgr>>("Instance")
        .Method<&ColdDKMgr::Init>("Init")
        .Method<&ColdDKMgr::GetChannelID>("GetChannelID")
        .Static<&ChannelNameOf>("GetChannelName")
        .Static<&GlobalConfigOf>("GetGlobalConfig")
        .Method<&ColdDKMgr::IsSupportExit>("IsSupportExit")
        .Method<&ColdDKMgr::IsSupportLogout>("IsSupportLogout")
        .Method<&ColdDKMgr::IsSupportUserCenter>("IsSupportUserCenter")
        .Method<&ColdDKMgr::IsSDKShowSplash>("IsSDKShowSplash")
        .Method<&ColdDKMgr::Login>("Login")
        .Method<&ColdDKMgr::LoginCustom>("LoginCustom")
        .Method<&ColdDKMgr::Logout>("Logout")
        .Method<&ColdDKMgr::SwitchAccount>("SwitchAccount")
        .Method<&ColdDKMgr::ShowUserCenter>("ShowUserCenter")
        .Method<&ColdDKMgr::SDKExit>("SDKExit")
        .Method<&ColdDKMgr::Pay>("Pay")
        .Method<&ColdDKMgr::SubmitGameData>("SubmitGameData")
        .Method<&ColdDKMgr::Share>("Share")
        .Method<&ColdDKMgr::GetIMEI>("GetIMEI")
        .Method<&ColdDKMgr::GetUUID>("GetUUID")
        .Method<&ColdDKMgr::InstallApp>("InstallApp")
        .Method<&ColdDKMgr::RestartApp>("RestartApp")
        .Method<&ColdDKMgr::ExitGame>("ExitGame")
        .Method<&ColdDKMgr::OpenService>("OpenService")
        .Method<&ColdDKMgr::Shake>("Shake")
        .Method<&ColdDKMgr::GetBatteryInfo>("GetBatteryInfo")
        .Method<&ColdDKMgr::GetWifiStrength>("GetWifiStrength")
        .Method<&ColdDKMgr::GetTotalPss>("GetTotalPss")
        .Method<&ColdDKMgr::GetPackageName>("GetPackageName")
        .Method<&ColdDKMgr::IsDeviceNotificationEnabled>("IsDeviceNotificationEnabled")
        .Method<&ColdDKMgr::GoToNotificationSetting>("GoToNotificationSetting")
        .Method<&ColdDKMgr::GetSystemLanguage>("GetSystemLanguage")
        .Method<&ColdDKMgr::GetAttributionId>("GetAttributionId")
        .Method<&ColdDKMgr::SetAttributionDebug>("SetAttributionDebug")
        .Method<&ColdDKMgr::TrackAttributionEvent>("TrackAttributionEvent")
        .Method<&ColdDKMgr::OpenAPPinMarket>("OpenAPPinMarket")
        .Method<&ColdDKMgr::CheckGooglePlayValid>("CheckGooglePlayValid")
        .Raw("CallAndroidFunc", &CallAndroidFunc)
        .Raw("DeserializeJson", &DeserializeJson)
        .Property<&HasPushApp>("pushApp")
        .Property<&PushTokenOf>("pushToken")
        .Property<&LoginResultOf>("LoginResult")
        .Property<ZORLO_HANDLER(SDKAuthFailHandler, onAuthFail)>("onAuthFail")
        .Property<ZORLO_HANDLER(SDKAuthSuccHandler, onAuthSucc)>("onAuthSucc")
        .Property<ZORLO_HANDLER(SDKLoginSuccHandler, onLoginSucc)>("onLoginSucc")
        .Property<ZORLO_HANDLER(SDKLoginFailHandler, onLoginFail)>("onLoginFail")
        .Property<ZORLO_HANDLER(SDKLogoutHandler, onUserLogout)>("onUserLogout")
        .Property<ZORLO_HANDLER(SDKSwitchLoginHandler, onSwitchLogin)>("onSwitchLogin")
        .Property<ZORLO_HANDLER(SDKPaySuccHandler, onPaySucc)>("onPaySucc")
        .Property<ZORLO_HANDLER(SDKPayFailHandler, onPayFail)>("onPayFail")
        .Property<ZORLO_HANDLER(SDKHandler, onPushEnable)>("onPushEnable");
}

#undef ZORLO_HANDLER

SDKCallback& TheSDKCallback() { return SDKCallback::instance(); }

/// `receiver:SendPost(pushParams)`: the forwarding runs as a task of the receiver, which outlives logouts.
void StartSendPost(SDKCallback& receiver, std::string pushParams) {
    receiver.StartTask(SDKCallback::SendPost(std::move(pushParams)));
}

/// Nil for a text that is no JSON object; a switch flag that is neither true nor false is an error.
std::shared_ptr<SDKLoginResult> ParseAuthResult(const std::string& js) {
    std::optional<SDKLoginResult> result = SDKCallback::parseAuthResult(js);
    return result ? std::make_shared<SDKLoginResult>(std::move(*result)) : nullptr;
}

void BindReceiver(lua_State* L) {
    ClassBinder<SDKCallback>(L, "SDKCallback")
        .Base<Engine::Component>()
        .Static<&TheSDKCallback>("instance")
        .Method<&SDKCallback::Init>("Init")
        .Static<&StartSendPost>("SendPost")
        .Static<&ParseAuthResult>("parseAuthResult");
}

}  // namespace

void BindSdk(lua_State* L) {
    BindRecords(L);
    BindFrontEnd(L);
    BindReceiver(L);
}

}  // namespace Zorlo::Bindings
