/*
 * Logs a player in through Game Center and has a web server confirm the identity. Authenticate
 * keeps the callback and asks the platform; a refusal there answers at once, while a success only
 * means waiting for one of the two IOSGameGameCenterVerify messages. The successful one carries
 * JSON that becomes an Identity, then a URL, then a web request run by Verify, whose reply
 * TakeVerification judges. Answer is the single place where the callback is called.
 */
#include "sdk/GameCenterMgr.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <mutex>

#include "assets/update/WebTask.h"
#include "engine/base/JsonText.h"
#include "engine/base/ProcessWide.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/facades/XObject.h"
#include "framework/core/log/XLog.h"
#include "sdk/SocialPlatform.h"
#include "ui/ColdWindow.h"

namespace Zorlo {

namespace {

using Json = nlohmann::ordered_json;

// One for the process. The lock keeps two first callers from each creating a component.
struct Instance {
    std::mutex lock;
    Handle<GameCenterMgr> component;
};

/// A JSON value as text: a string's own characters, anything else as compact JSON.
std::string TextForm(const Json& value) {
    // The string "abc" comes out as abc, without quotes, and the number 1700 as 1700. So a
    // timestamp may arrive in either form.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

/// The status as a whole number: a JSON integer, or a string of digits.
std::optional<int64_t> StatusOf(const Json& value) {
    if (value.is_number_integer())
        return value.get<int64_t>();
    if (!value.is_string())
        return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    int64_t status = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), status);
    // The whole text must be used up: "12" gives 12, while "12x", an empty text and a number too
    // large for 64 bits give nothing.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return status;
}

void Warn(const std::string& text) { ColdWindow::ShowWarning(text, WarningType::OnlySure); }

}  // namespace

GameCenterMgr& GameCenterMgr::GetInstance() {
    Instance& instance = ProcessWide<Instance>();
    const std::scoped_lock lock(instance.lock);
    // The component may have been destroyed since the last call, in which case a new object takes
    // its place.
    if (!instance.component || XObject::IsDestroyed(instance.component)) {
        Engine::SceneObject& object = Engine::SceneObject::Create(std::string(kObjectName));
        instance.component = object.AddComponent<GameCenterMgr>();
        // Keeps the object, and with it a waiting login callback, through a change of scene.
        XObject::DontDestroyOnLoad(object);
    }
    return *instance.component;
}

void GameCenterMgr::Authenticate(LoginCallback callback) {
    // Replaces a callback that is still waiting; the earlier one is then not called.
    m_loginCallBack = std::move(callback);
    // The platform may answer after the component is gone, so the closure holds a handle and
    // checks it.
    SocialPlatform::Current().AuthenticateLocalPlayer([self = Handle<GameCenterMgr>(*this)](bool success) {
        if (self)
            self->HandleAuthenticated(success);
    });
}

void GameCenterMgr::HandleAuthenticated(bool success) {
    if (!success)
        Answer(false);
}

void GameCenterMgr::IOSGameGameCenterVerifyFail(const std::string& errorMsg) {
    XLog::LogError(errorMsg);
    Answer(false);
}

std::optional<GameCenterMgr::Identity> GameCenterMgr::ReadIdentity(const std::string& result) {
    // Text that does not parse becomes a null value, so the object check below covers both cases.
    const Json data = JsonText::TryParse<Json>(result).value_or(Json());
    if (!data.is_object())
        return std::nullopt;
    Identity identity;
    const std::array<std::pair<const char*, std::string*>, 5> keys{{{"salt", &identity.salt},
                                                                    {"publicKeyUrl", &identity.publicKeyUrl},
                                                                    {"signature", &identity.signature},
                                                                    {"timestamp", &identity.timestamp},
                                                                    {"playerID", &identity.playerID}}};
    // All five keys must be present and not null. An empty string is accepted.
    for (const auto& [key, value] : keys) {
        const auto found = data.find(key);
        if (found == data.end() || found->is_null())
            return std::nullopt;
        *value = TextForm(*found);
    }
    return identity;
}

std::string GameCenterMgr::VerificationUrl(const Identity& identity) {
    using WebTask::Escape;
    // The values are escaped because a "&" or "+" inside a signature would otherwise change the
    // query. The base address must not have a query of its own, since the "?" is added here.
    return fmt::format("{}?salt={}&&puk={}&&sig={}&&time={}&&playerid={}&&serverid=0",
                       GameConst::Current().LOGIN_VERIFY_URL(), Escape(identity.salt),
                       Escape(identity.publicKeyUrl), Escape(identity.signature), Escape(identity.timestamp),
                       Escape(identity.playerID));
}

void GameCenterMgr::IOSGameGameCenterVerifySuccess(const std::string& result) {
    const std::optional<Identity> identity = ReadIdentity(result);
    if (!identity) {
        // The data is the player's credential, so the line does not repeat it.
        XLog::LogError(
            "IOSGameGameCenterVerifySuccess: the verification data is no object with all its keys");
        Answer(false);
        return;
    }
    XInterface::StartTask(Verify(*this, VerificationUrl(*identity)));
}

// Both parameters are taken by value because the coroutine goes on after its caller has returned,
// when references could dangle. The component may be destroyed during the request, so the handle
// is checked again after the wait.
Task GameCenterMgr::Verify(Handle<GameCenterMgr> self, std::string url) {
    WebRequest::Request request;
    request.url = std::move(url);
    request.idleTimeout = std::chrono::milliseconds(kAnswerTimeoutMs);
    request.certificateFile = GameConst::Current().webCertificateFile;
    const auto answer = std::make_shared<WebTask::Answer>();
    // Suspends until the request is over. The shared answer is where its result is left.
    co_yield WebTask::Perform(std::move(request), answer);

    if (!answer->response.Succeeded()) {
        XLog::LogError("IOSGameGameCenterVerifySuccess Error :" + answer->response.error);
        // Nothing is shown for a check that never got through, so the login hears that it failed.
        if (self)
            self->Answer(false);
        co_return;
    }
    if (self)
        self->TakeVerification(answer->body);
}

void GameCenterMgr::TakeVerification(const std::string& response) {
    Json answer;
    try {
        answer = JsonText::Parse<Json>(response);
    } catch (const JsonText::Error& failure) {
        // The warning stands in place of an answer here: the login callback is not called and
        // stays kept.
        Warn(std::string(kNetworkWarning));
        XLog::LogError(std::string("Json Error :") + failure.what());
        return;
    }
    // An answer that the player is not warned of fails the login, as a check that never got through does.
    if (!answer.is_object()) {
        XLog::LogError("reqPHP url Error, parse json file error ");
        Answer(false);
        return;
    }
    const auto status = answer.find("status_code");
    if (status == answer.end()) {
        XLog::LogError("IOSGameGameCenterVerifySuccess php 回调结果 no such key : status_code");
        Answer(false);
        return;
    }
    // A status that is no whole number gives an empty optional, which never equals kVerified, so
    // it goes on to the warning below.
    if (StatusOf(*status) == kVerified) {
        Answer(true);
        return;
    }
    const auto found = answer.find("message");
    // A missing or null message shows a warning with empty text. As above, the callback stays
    // kept.
    const std::string message = found == answer.end() || found->is_null() ? "" : TextForm(*found);
    Warn(message);
    XLog::LogError("IOSGameGameCenterVerifySuccess php 回调结果 statusCode:" + TextForm(*status) +
                   ",message:" + message);
}

void GameCenterMgr::Answer(bool verified) {
    // The member is emptied before the call, so one login is answered at most once. A callback
    // that starts a new login can also store its successor without having it wiped afterwards.
    if (const LoginCallback callback = std::exchange(m_loginCallBack, {}))
        callback(verified);
}

}  // namespace Zorlo
