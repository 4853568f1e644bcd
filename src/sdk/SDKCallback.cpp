/*
 * Routes each text message from the phone's side to a handler by its name, and from there, for the
 * answers that the game listens to, to a delegate of ColdDKMgr. An authentication takes a longer
 * path: it is checked as JSON, logged with its credentials masked, parsed into a record, stored in
 * ColdDKMgr and only then announced. The receiver is one component reached through a process-wide
 * handle. SendPost stands apart: it is a task that posts one signed form and logs the outcome.
 */
#include "sdk/SDKCallback.h"

#include <nlohmann/json.hpp>

#include "assets/update/WebTask.h"
#include "engine/base/JsonText.h"
#include "engine/base/LetterCase.h"
#include "engine/base/ProcessWide.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/facades/XObject.h"
#include "framework/core/log/XLog.h"
#include "sdk/ColdDKMgr.h"
#include "sdk/PayOrder.h"

namespace Zorlo {

namespace {

using Json = nlohmann::ordered_json;

// Process-wide, so that it ends with the engine's objects, whose ids a later engine may give again.
struct Receiver {
    Handle<SDKCallback> instance;
};

Handle<SDKCallback>& Instance() { return ProcessWide<Receiver>().instance; }

/// The value as the text that the answer's reader gives: a string unchanged, anything else in JSON.
std::string TextForm(const Json& value) {
    // The number 42 becomes the text 42, and the string "42" loses its JSON quotes, so an id reads
    // the same in either form.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Case is ignored, so "True" passes; a 1 or an empty text throws, and TakeAuthentication then
// drops the whole answer.
bool ReadBool(const std::string& text) {
    const std::string lower = Strings::ToLowerAscii(text);
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    throw std::invalid_argument("isSwitchAccount is neither true nor false");
}

std::optional<Json> ReadObject(std::string_view js) {
    std::optional<Json> json = JsonText::TryParse<Json>(js);
    // An array or a bare number parses too, but has no keys to look up, so it counts as
    // unreadable.
    if (!json || !json->is_object())
        return std::nullopt;
    return json;
}

/// The answer as the log shows it: the credentials stay out of every log.
std::string Redacted(Json json) {
    for (const char* secret : {"token", "password", "sign"}) {
        // The contains check comes first because operator[] on a mutable object would insert a
        // missing key as null.
        if (json.contains(secret) && !json[secret].is_null())
            json[secret] = "***";
    }
    return json.dump();
}

template <class Handler, class... Args>
void Fire(const Handler& handler, Args&&... args) {
    if (handler)
        handler(std::forward<Args>(args)...);
}

}  // namespace

SDKCallback& SDKCallback::instance() {
    Handle<SDKCallback>& s_instance = Instance();
    if (s_instance)
        return *s_instance;
    // An object of that name may already be in the scene; reusing it avoids a second one under the
    // name that the phone's side addresses.
    Handle<Engine::SceneObject> object = Engine::Scene::Find(kObjectName);
    if (!object) {
        Engine::SceneObject& made = Engine::SceneObject::Create(std::string(kObjectName));
        XObject::DontDestroyOnLoad(made);
        object = made;
    }
    s_instance = object->GetOrAddComponent<SDKCallback>();
    return *s_instance;
}

void SDKCallback::OnCreate() { XInterface::AddModule(*this); }

void SDKCallback::OnMessage(std::string_view method, const std::string& argument) {
    using Answer = void (*)(SDKCallback&, const std::string&);
    // The names are the contract with the phone's side and are compared exactly, case included.
    // Entries whose text parameter is unnamed drop the argument.
    static const std::pair<std::string_view, Answer> answers[] = {
        {"OnSDKInitSucc", [](SDKCallback& self, const std::string&) { self.OnSDKInitSucc(); }},
        {"OnSDKInitFail", [](SDKCallback& self, const std::string&) { self.OnSDKInitFail(); }},
        {"OnSDKLoginSucc", [](SDKCallback& self, const std::string& text) { self.OnSDKLoginSucc(text); }},
        {"OnSDKLoginFail", [](SDKCallback& self, const std::string&) { self.OnSDKLoginFail(); }},
        {"OnSDKAuthSucc", [](SDKCallback& self, const std::string& text) { self.OnSDKAuthSucc(text); }},
        {"OnSDKAuthFail", [](SDKCallback& self, const std::string&) { self.OnSDKAuthFail(); }},
        {"OnSDKSwitchLogin", [](SDKCallback& self, const std::string& text) { self.OnSDKSwitchLogin(text); }},
        {"OnSDKLogout", [](SDKCallback& self, const std::string&) { self.OnSDKLogout(); }},
        {"OnSDKPaySucc", [](SDKCallback& self, const std::string&) { self.OnSDKPaySucc(); }},
        {"OnSDKPayFail", [](SDKCallback& self, const std::string&) { self.OnSDKPayFail(); }},
        {"OnPush", [](SDKCallback& self, const std::string& text) { self.OnPush(text); }},
        {"OnSDKCallback", [](SDKCallback& self, const std::string& text) { self.OnSDKCallback(text); }},
    };
    for (const auto& [name, answer] : answers) {
        if (name == method) {
            answer(*this, argument);
            return;
        }
    }
    XLog::XDKError("sdk callback: no answer named " + std::string(method));
}

void SDKCallback::OnSDKInitSucc() { XLog::XDK("sdk callback->OnInitSuc"); }

void SDKCallback::OnSDKInitFail() { XLog::XDK("sdk callback->OnSDKInitFail"); }

void SDKCallback::OnSDKLoginSucc(const std::string& data) {
    XLog::XDK("$$sdk callback->OnSDKLoginSuc ->");
    Fire(ColdDKMgr::instance().onLoginSucc, data);
}

void SDKCallback::OnSDKLoginFail() {
    XLog::XDK("$$sdk callback->OnSDKLoginFail ->");
    Fire(ColdDKMgr::instance().onLoginFail);
}

void SDKCallback::OnSDKAuthSucc(const std::string& js) { TakeAuthentication(js, false); }

void SDKCallback::OnSDKAuthFail() {
    XLog::XDK("$$sdk callback->OnSDKAuthFail ->");
    Fire(ColdDKMgr::instance().onAuthFail);
}

void SDKCallback::OnSDKSwitchLogin(const std::string& js) {
    XLog::XDK("sdk callback->OnSDKSwitchLogin");
    TakeAuthentication(js, true);
}

void SDKCallback::OnSDKLogout() {
    XLog::XDK("sdk callback->OnSDKLogout");
    Fire(ColdDKMgr::instance().onUserLogout);
}

void SDKCallback::OnSDKPaySucc() {
    XLog::XDK("sdk callback->OnSDKPaySucc");
    Fire(ColdDKMgr::instance().onPaySucc);
}

void SDKCallback::OnSDKPayFail() {
    XLog::XDK("sdk callback->OnSDKPayFail");
    Fire(ColdDKMgr::instance().onPayFail);
}

void SDKCallback::OnPush(const std::string& data) { Fire(ColdDKMgr::instance().onPushEnable, data); }

void SDKCallback::OnSDKCallback(const std::string& data) { XLog::XDK("sdk custom callback:" + data); }

void SDKCallback::TakeAuthentication(const std::string& js, bool isSwitch) {
    const std::optional<Json> json = ReadObject(js);
    if (!json) {
        // An answer that does not parse may be anything, credentials included: it is not echoed.
        XLog::XDK("sdk callback->OnAuthSuc: the answer is no JSON object, and is ignored");
        return;
    }
    XLog::XDK("sdk callback->OnAuthSuc:" + Redacted(*json));
    std::optional<SDKLoginResult> result;
    try {
        // This reads the text a second time. It has already passed the same object check above, so
        // the result is not empty here and the dereferences below hold.
        result = parseAuthResult(js);
    } catch (const std::exception& error) {
        XLog::XDKError(std::string("sdk callback->OnAuthSuc: ") + error.what());
        return;
    }
    ColdDKMgr& mgr = ColdDKMgr::instance();
    // Stored before either handler fires, so that a handler asking ColdDKMgr for the login finds
    // the new one. A parse that throws returns earlier and leaves the previous login in place.
    mgr.SetLoginResult(result);
    // The answer's own flag can turn a plain authentication into a switch: OnSDKAuthSucc passes
    // false, yet an isSwitchAccount of true fires onSwitchLogin. One answer reaches only one of
    // the two handlers.
    if (isSwitch || result->isSwitchAccount)
        Fire(mgr.onSwitchLogin, *result);
    else
        Fire(mgr.onAuthSucc, *result);
}

std::optional<SDKLoginResult> SDKCallback::parseAuthResult(std::string_view js) {
    const std::optional<Json> json = ReadObject(js);
    if (!json)
        return std::nullopt;
    SDKLoginResult result;
    // A missing key and a JSON null both give none, which is distinct from an empty string: that
    // stays a present, empty text.
    const auto read = [&json](const char* key) -> SDKText {
        const auto found = json->find(key);
        if (found == json->end() || found->is_null())
            return std::nullopt;
        return TextForm(*found);
    };
    // The flag goes through its text form, so the JSON values true and "true" are both accepted.
    if (const SDKText isSwitch = read("isSwitchAccount"))
        result.isSwitchAccount = ReadBool(*isSwitch);
    result.userID = read("userID");
    result.sdkUserID = read("sdkUserID");
    result.username = read("username");
    result.sdkUsername = read("sdkUsername");
    result.token = read("token");
    return result;
}

Task SDKCallback::SendPost(std::string pushParams) {
    // Text that does not parse becomes a null value and ends the task here, just as the literal
    // null does.
    const Json params = JsonText::TryParse<Json>(pushParams).value_or(Json());
    if (params.is_null())
        co_return;
    const auto field = [&params](const char* key) -> SDKText {
        // An array or a bare value yields no field, so the task ends at the check below without
        // sending.
        if (!params.is_object() || !params.contains(key) || params[key].is_null())
            return std::nullopt;
        return TextForm(params[key]);
    };
    const SDKText sign = field("sign");
    // Json is the ordered kind, so a jsonDataPost given as an object is written out with its keys
    // in the order received.
    const SDKText postdata = field("jsonDataPost");
    if (!sign || !postdata)
        co_return;

    WebRequest::Request request;
    request.url = GameConst::Current().SDK_CALLBACK_URL();
    request.method = "POST";
    request.body = WebTask::FormBody({{"sign", *sign}, {"postdata", *postdata}});
    request.headers = {"Content-Type: " + std::string(WebTask::kFormContentType)};
    request.keepErrorBody = true;  // A refusal's text goes to the log.
    // Shared with the web task, which fills it while this coroutine is suspended; it is read only
    // after the yield.
    const auto answer = std::make_shared<WebTask::Answer>();
    co_yield WebTask::Perform(std::move(request), answer);
    if (!answer->response.Succeeded()) {
        XLog::XDKError("##11 " + answer->response.error);
        XLog::XDKError("##11 " + PayOrder::LoggedAnswer(answer->body));
    } else {
        XLog::XDK("##112 " + PayOrder::LoggedAnswer(answer->body));
    }
}

}  // namespace Zorlo
