/// Checks a schema's wire form against bytes worked out by hand.
#pragma once

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <string>

#include "framework/core/proto/ParseProto.h"

namespace Zorlo {

/// The fields, in text form, are written as these bytes, and these bytes are read as the fields.
template <class Message>
void ExpectWireForm(const std::string& fields, const Bytes& wire) {
    Message message;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(fields, &message)) << fields;
    EXPECT_EQ(SerializeProto(message), wire) << fields;
    EXPECT_EQ(ParseProto<Message>(wire).DebugString(), message.DebugString()) << fields;
}

}  // namespace Zorlo
