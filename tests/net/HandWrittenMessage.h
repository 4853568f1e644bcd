/// A message of one number, whose class is known only by a name given at run time, as an interpreted one is.
#pragma once

#include <google/protobuf/io/coded_stream.h>

#include "framework/core/proto/AnyMessage.h"

namespace Zorlo::Testing {

struct HandWrittenMessage final : IMessage {
    static constexpr uint32_t kNumberTag = 8;

    explicit HandWrittenMessage(std::string className) : className(std::move(className)) {}

    static MessageParser Parser(std::string className) {
        return [className](ByteSpan body) {
            auto message = std::make_shared<HandWrittenMessage>(className);
            ParseProto(body, *message);
            return message;
        };
    }

    MessageClass Class() const override { return {className}; }

    void MergeFrom(google::protobuf::io::CodedInputStream& input) override {
        if (input.ExpectTag(kNumberTag))
            input.ReadVarint32(&number);
    }

    void WriteTo(google::protobuf::io::CodedOutputStream& output) const override {
        output.WriteTag(kNumberTag);
        output.WriteVarint32(number);
    }

    int32_t CalculateSize() const override {
        return 1 + static_cast<int32_t>(google::protobuf::io::CodedOutputStream::VarintSize32(number));
    }

    std::string className;
    uint32_t number = 0;
};

}  // namespace Zorlo::Testing
