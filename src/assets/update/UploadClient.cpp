#include "assets/update/UploadClient.h"

#include <nlohmann/json.hpp>

#include "assets/update/WebTask.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XInterface.h"

namespace Zorlo {

void UploadClient::Post(nlohmann::ordered_json message, Done done) {
    XInterface::StartTask(SendRequest(std::move(message), std::move(done)));
}

Task UploadClient::SendRequest(nlohmann::ordered_json message, Done done) {
    WebRequest::Request request;
    request.url = GameConst::Current().APP_UPLOAD_URL();
    request.certificateFile = GameConst::Current().webCertificateFile;
    request.method = "POST";
    // UTF-8 without a byte-order mark; a text that is no UTF-8 is repaired rather than refused.
    request.body = message.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    request.headers = {"Content-Type: " + std::string(kContentType)};
    message = nullptr;  // Only the text waits for the answer.

    // The body may hold a player's details, so neither it nor the answer is logged.
    const auto answer = std::make_shared<WebTask::Answer>();
    co_yield WebTask::Perform(std::move(request), answer);
    if (done)
        done(answer->response.Succeeded(), answer->response.error);
}

}  // namespace Zorlo
