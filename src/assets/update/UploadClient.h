/// Posts one JSON document to the report service at GameConst's APP_UPLOAD_URL. The answer is not read, and
/// a failed upload is neither retried nor logged; a caller that wants to know how it ended passes `done`.
/// Nothing in the fixed layer calls it; the hot-update layer may.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

#include "engine/base/Delegate.h"
#include "engine/tasks/Task.h"

namespace Zorlo {

class UploadClient {
public:
    static constexpr std::string_view kContentType = "application/json;charset=utf-8";

    /// Main thread, once the upload has ended: whether the server took it, and else why not.
    using Done = Delegate<void(bool succeeded, const std::string& error)>;

    /// Main thread: starts SendRequest and returns at once.
    static void Post(nlohmann::ordered_json message, Done done = nullptr);
    /// Ends when the request has completed, whatever its outcome. The request is a web task's, with its
    /// bounds: a document larger than the most that a request sends fails without being sent, and more
    /// uploads at once than the requests' pool takes fail at once.
    static Task SendRequest(nlohmann::ordered_json message, Done done = nullptr);
};

}  // namespace Zorlo
