/// Posts one JSON document to the report service at GameConst's APP_UPLOAD_URL. Fire and forget: the answer
/// is not read, and a failed upload is neither retried, logged nor reported. Nothing in the fixed layer calls
/// it; the hot-update layer may.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string_view>

#include "engine/tasks/Task.h"

namespace Zorlo {

class UploadClient {
public:
    static constexpr std::string_view kContentType = "application/json;charset=utf-8";

    /// Main thread: starts SendRequest and returns at once.
    static void Post(const nlohmann::ordered_json& message);
    /// Ends when the request has completed, whatever its outcome.
    static Task SendRequest(nlohmann::ordered_json message);
};

}  // namespace Zorlo
