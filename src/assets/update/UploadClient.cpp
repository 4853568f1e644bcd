#include "assets/update/UploadClient.h"

#include <nlohmann/json.hpp>

#include <atomic>

#include "assets/update/TransferThreads.h"
#include "assets/update/WebRequest.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/tasks/WaitForDone.h"

namespace Zorlo {

void UploadClient::Post(const nlohmann::ordered_json& message) {
    XInterface::StartTask(SendRequest(message));
}

Task UploadClient::SendRequest(nlohmann::ordered_json message) {
    WebRequest::Request request;
    request.url = GameConst::Current().APP_UPLOAD_URL();
    request.certificateFile = GameConst::Current().webCertificateFile;
    request.method = "POST";
    // UTF-8 without a byte-order mark; a text that is no UTF-8 is repaired rather than refused.
    request.body = message.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    request.headers = {"Content-Type: " + std::string(kContentType)};

    // The body may hold a player's details, so neither it nor the answer is logged.
    const auto done = std::make_shared<WaitForDone>();
    const auto stopped = std::make_shared<std::atomic<bool>>(false);
    request.isStopped = [stopped] { return stopped->load(); };
    TransferThreads::Instance().Start(
        [request = std::move(request), done] {
            (void)WebRequest::Perform(request);
            done->Done();
        },
        [stopped] { *stopped = true; });
    co_yield Wait(done);
}

}  // namespace Zorlo
