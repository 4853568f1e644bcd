/// A battle message's id as logs show it.
#pragma once

#include "net/proto/Battle.pb.h"

namespace Zorlo {

/// Its name, or its number if it has none.
inline std::string CommandName(int32_t protoId) {
    return ZProto::ZProtoCmd_IsValid(protoId) ? ZProto::ZProtoCmd_Name(protoId) : std::to_string(protoId);
}

}  // namespace Zorlo
