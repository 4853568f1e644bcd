/// Finds out from a message's bytes whether parsing them left anything that its schema does not declare.
/// The library can only walk every declared field of every record, which costs several times the parse.
#pragma once

#include <cstdint>

#include "engine/base/Bytes.h"

namespace google::protobuf {
class Descriptor;
class FieldDescriptor;
}  // namespace google::protobuf

namespace Zorlo {

/// `bytes` must have parsed as `type`, a proto3 message: that is what bounds their nesting.
bool HoldsUnknownFields(ByteSpan bytes, const google::protobuf::Descriptor& type);

/// The field of `type` that the parser fills from a field with this tag; null for an unknown one.
const google::protobuf::FieldDescriptor* FieldOfTag(const google::protobuf::Descriptor& type, uint32_t tag);

}  // namespace Zorlo
