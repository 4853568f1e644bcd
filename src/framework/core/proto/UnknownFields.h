/// Finds out from a message's bytes whether parsing them left anything that its schema does not declare.
/// The library can only walk every declared field of every record, which costs several times the parse.
#pragma once

#include "engine/base/Bytes.h"

namespace google::protobuf {
class Descriptor;
}

namespace Zorlo {

/// `bytes` must have parsed as `type`, a proto3 message: that is what bounds their nesting.
bool HoldsUnknownFields(ByteSpan bytes, const google::protobuf::Descriptor& type);

}  // namespace Zorlo
