#include "hotfix/HotMessageBytes.h"

#include <google/protobuf/io/coded_stream.h>

namespace Zorlo {

MessageParser HotMessageBytes::ParserOf(std::string className) {
    return [className](ByteSpan body) -> AnyMessage {
        return std::make_shared<HotMessageBytes>(className, Bytes(body.begin(), body.end()));
    };
}

void HotMessageBytes::MergeFrom(google::protobuf::io::CodedInputStream& input) {
    const void* data = nullptr;
    int size = 0;
    while (input.GetDirectBufferPointer(&data, &size)) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        m_body.insert(m_body.end(), bytes, bytes + size);
        input.Skip(size);
    }
}

void HotMessageBytes::WriteTo(google::protobuf::io::CodedOutputStream& output) const {
    output.WriteRaw(m_body.data(), static_cast<int>(m_body.size()));
}

}  // namespace Zorlo
