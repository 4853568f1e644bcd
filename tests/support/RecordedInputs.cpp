/*
 * Packs integers into the body of a recorded input, and wraps such a body with its message id as
 * JSON.
 */
#include "support/RecordedInputs.h"

#include <google/protobuf/util/json_util.h>
#include <gtest/gtest.h>

#include "net/proto/Battle.pb.h"

namespace Zorlo::Testing {

std::string LittleEndian(std::initializer_list<int32_t> values) {
    std::string bytes;
    for (const int32_t value : values) {
        // Lowest byte first on any machine: 258 becomes 02 01 00 00. The cast to unsigned keeps
        // the bits of negative values, so -1 becomes four bytes of ff.
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>(static_cast<uint32_t>(value) >> shift & 0xff);
    }
    return bytes;
}

nlohmann::ordered_json RecordedInput(int32_t id, const std::string& body) {
    ZProto::PvpMsgWrapper input;
    input.set_battlemsgid(id);
    input.set_battlemsg(body);
    std::string text;
    EXPECT_TRUE(google::protobuf::util::MessageToJsonString(input, &text).ok());
    return nlohmann::ordered_json::parse(text);
}

}  // namespace Zorlo::Testing
