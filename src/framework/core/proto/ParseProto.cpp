#include "framework/core/proto/ParseProto.h"

#include <google/protobuf/message.h>

#include <limits>

#include "framework/core/log/XLog.h"
#include "framework/core/proto/UnknownFields.h"

namespace Zorlo {

namespace {

/// Parses under way on this thread, whose reports from the library are the exception's to give. The
/// library's own silencer would do as well, but it takes a mutex of the whole process twice a parse, and
/// silences every other thread meanwhile.
thread_local int t_parses = 0;

class ParseScope {
public:
    ParseScope() { ++t_parses; }
    ParseScope(const ParseScope&) = delete;
    ParseScope& operator=(const ParseScope&) = delete;
    ~ParseScope() { --t_parses; }
};

void LogForLibrary(google::protobuf::LogLevel level, const char*, int, const std::string& message) {
    if (t_parses > 0 && level != google::protobuf::LOGLEVEL_FATAL)
        return;
    XLog::LogError(message);
}

// Left alone, the library would write to standard error, past the log.
[[maybe_unused]] const auto kDefaultLogHandler = google::protobuf::SetLogHandler(&LogForLibrary);

}  // namespace

void ParseProto(ByteSpan bytes, google::protobuf::Message& message) {
    ParseProto(bytes, message, false);
    if (HoldsUnknownFields(bytes, *message.GetDescriptor()))
        message.DiscardUnknownFields();
}

void ParseProto(ByteSpan bytes, google::protobuf::Message& message, bool holdsUnknownFields) {
    // The exception is the one report of bad input.
    const ParseScope parsing;
    const auto size = static_cast<int>(bytes.size());
    if (bytes.size() > size_t{std::numeric_limits<int>::max()} || !message.ParseFromArray(bytes.data(), size))
        throw InvalidProtoError("The data is not a valid " + message.GetTypeName() + " message.");
    if (holdsUnknownFields)
        message.DiscardUnknownFields();
}

Bytes SerializeProto(const google::protobuf::Message& message) {
    return ToBytes(message.SerializeAsString());
}

}  // namespace Zorlo
