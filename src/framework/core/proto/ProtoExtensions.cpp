/*
 * Renders a message as JSON with the library's printer, then passes the text through
 * HexUnicode2String.
 */
#include "framework/core/proto/ProtoExtensions.h"

#include <google/protobuf/util/json_util.h>

#include "framework/core/proto/ParseProto.h"
#include "framework/core/text/Characters.h"

namespace Zorlo::XExtensions {

std::string PrintToJson(const google::protobuf::Message& message) {
    google::protobuf::util::JsonPrintOptions options;
    // Without this, a proto3 int32 of 0 would be missing from the text.
    options.always_print_primitive_fields = true;
    // Otherwise item_id would appear as itemId.
    options.preserve_proto_field_names = true;
    std::string json;
    const auto status = google::protobuf::util::MessageToJsonString(message, &json, options);
    if (!status.ok())
        throw InvalidProtoError(status.ToString());
    return HexUnicode2String(json);
}

}  // namespace Zorlo::XExtensions
