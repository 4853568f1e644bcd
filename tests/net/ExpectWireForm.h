/// Checks a generated message's wire form both ways, from its fields given in text form.
#pragma once

#include <gmock/gmock.h>
#include <google/protobuf/text_format.h>

#include <string>

#include "framework/core/proto/ParseProto.h"

namespace Zorlo::Testing {

/// The fields, in text form, are written as these bytes, and these bytes are read as the fields.
template <class Message>
void ExpectWireForm(const std::string& fields, const Bytes& wire) {
    Message message;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(fields, &message)) << fields;
    EXPECT_EQ(SerializeProto(message), wire) << fields;
    EXPECT_EQ(ParseProto<Message>(wire).DebugString(), message.DebugString());
}

}  // namespace Zorlo::Testing
