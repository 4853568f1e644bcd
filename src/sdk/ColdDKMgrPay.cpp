// The pay-order request and its signature.
#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

#include "assets/update/WebTask.h"
#include "engine/base/Errors.h"
#include "engine/base/JsonText.h"
#include "engine/scene/Component.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/log/XLog.h"
#include "sdk/ColdDKMgr.h"
#include "sdk/PayOrder.h"
#include "sdk/SDKCallback.h"
#include "sdk/SignMD5.h"
#include "sdk/SignUrlUtil.h"

namespace Zorlo::PayOrder {

namespace {

using Json = nlohmann::ordered_json;
using Fields = std::vector<std::pair<std::string, std::string>>;

constexpr std::string_view kSignType = "md5";

/// The fields in the order in which they are signed and sent; an unset text stays unset.
std::vector<std::pair<std::string, SDKText>> OrderFields(const SDKText& userID, const SDKPayParams& data) {
    return {{"userID", userID},
            {"productID", data.productId},
            {"productName", data.productName},
            {"productDesc", data.productDesc},
            {"money", std::to_string(data.price)},
            {"roleID", data.roleId},
            {"roleName", data.roleName},
            {"serverID", data.serverId},
            {"serverName", data.serverName},
            {"extension", data.extension}};
}

/// The form of the request. Throws for the first unset text, naming its field.
Fields Form(const SDKText& userID, const SDKPayParams& data, std::string_view appkey) {
    Fields form;
    for (auto& [name, value] : OrderFields(userID, data)) {
        if (!value)
            throw NullError("The pay order's " + name + " is not set");
        form.emplace_back(name, std::move(*value));
    }
    form.emplace_back("signType", kSignType);
    form.emplace_back("sign", GenerateSign(userID, data, appkey));
    return form;
}

/// A JSON value as text: a string's own characters, anything else as compact JSON.
std::string TextForm(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

bool IsAccepted(const Json& answer) {
    if (!answer.is_object())
        return false;
    const auto state = answer.find("state");
    if (state == answer.end())
        return false;
    return (state->is_number_integer() && state->get<int64_t>() == 1) ||
           (state->is_string() && state->get<std::string>() == "1");
}

/// Writes what an accepting answer carries into the record; false when it has no data to read.
bool TakeAnswer(const Json& answer, SDKPayParams& data) {
    const auto found = answer.find("data");
    if (found == answer.end() || !found->is_object())
        return false;
    if (const auto orderID = found->find("orderID"); orderID != found->end())
        data.orderID = TextForm(*orderID);
    if (const auto extension = found->find("extension"); extension != found->end())
        data.extension = TextForm(*extension);
    return true;
}

}  // namespace

std::string GenerateSign(const SDKText& userID, const SDKPayParams& data, std::string_view appkey) {
    std::string text;
    for (const auto& [name, value] : OrderFields(userID, data)) {
        if (!text.empty())
            text += '&';
        text += name + '=' + value.value_or("");
    }
    text += appkey;
    return SignMD5::MD5(SignUrlUtil::UrlEncodeForJava(text));
}

std::string LoggedAnswer(std::string_view answer) {
    if (answer.size() <= kLoggedAnswerSize)
        return std::string(answer);
    // Cut at the start of a character, so that the line stays UTF-8.
    size_t end = kLoggedAnswerSize;
    while (end > 0 && (static_cast<unsigned char>(answer[end]) & 0xC0) == 0x80)
        --end;
    return std::string(answer.substr(0, end)) + "... (" + std::to_string(answer.size()) + " bytes)";
}

void Start(Engine::Component& owner, std::string url, std::string appkey, std::shared_ptr<SDKPayParams> data,
           Callback callback, const SDKLoginResult* login, FailCallback onFail) {
    owner.StartTask(Request(std::move(url), std::move(appkey), std::move(data), std::move(callback),
                            login ? std::optional(*login) : std::nullopt, std::move(onFail)));
}

Task Request(std::string url, std::string appkey, std::shared_ptr<SDKPayParams> data, Callback callback,
             std::optional<SDKLoginResult> login, FailCallback onFail) {
    const auto fail = [&](const std::string& reason) {
        if (onFail)
            onFail(data, reason);
    };
    if (!login) {
        XLog::XDK("req order failed. user not login success");
        fail("user not login success");
        co_return;
    }
    if (!data)
        throw NullError("The pay order has no record");
    XLog::XDK("req order url is " + url);

    WebRequest::Request request;
    request.url = std::move(url);
    request.method = "POST";
    try {
        request.body = WebTask::FormBody(Form(login->userID, *data, appkey));
    } catch (const NullError& error) {
        // The task still ends with the error; a caller that listens for failures hears it first.
        fail(error.what());
        throw;
    }
    request.headers = {"Content-Type: " + std::string(WebTask::kFormContentType)};
    request.idleTimeout = std::chrono::milliseconds(kAnswerTimeoutMs);
    request.certificateFile = GameConst::Current().webCertificateFile;
    const auto answer = std::make_shared<WebTask::Answer>();
    co_yield WebTask::Perform(std::move(request), answer);

    if (!answer->response.Succeeded()) {
        XLog::XDK("req order error:" + answer->response.error);
        fail(answer->response.error);
        co_return;
    }
    XLog::XDK("req order success:" + LoggedAnswer(answer->body));
    const Json parsed = JsonText::TryParse<Json>(answer->body).value_or(Json());
    answer->body.clear();
    if (!IsAccepted(parsed) || !TakeAnswer(parsed, *data)) {
        fail("the order server refused the order, or its answer is not one");
        co_return;
    }
    if (callback)
        callback(data);
}

}  // namespace Zorlo::PayOrder

namespace Zorlo {

void ColdDKMgr::ReqOrder(std::string url, std::string appkey, std::shared_ptr<SDKPayParams> data,
                         SDKPayOrderHandler callback, SDKPayOrderFailHandler onFail) {
    // On the receiver, which outlives scene loads and logouts, so that a logout does not stop the order.
    PayOrder::Start(SDKCallback::instance(), std::move(url), std::move(appkey), std::move(data),
                    std::move(callback), m_loginResult ? &*m_loginResult : nullptr, std::move(onFail));
}

std::string ColdDKMgr::generateSign(const SDKText& userID, const SDKPayParams& data,
                                    const std::string& appkey) const {
    return PayOrder::GenerateSign(userID, data, appkey);
}

}  // namespace Zorlo
