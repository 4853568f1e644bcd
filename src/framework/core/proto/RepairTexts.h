/// Mends the texts of a message's encoding that are not valid UTF-8, which the parser refuses along with the
/// whole message, so that one bad text in a data file does not take all the rest with it.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Bytes.h"

namespace google::protobuf {
class Descriptor;
}

namespace Zorlo {

struct RepairedTexts {
    Bytes bytes;        ///< The message again, each bad sequence of its texts turned into U+FFFD.
    int32_t count = 0;  ///< The texts that were mended; 0 leaves the bytes as they were.
    std::string first;  ///< Where the first one lies, as "CfgSysTextList[4].Text", counting from 0.
};

/// Null when the bytes are damaged in some other way, or nest deeper than the parser would go. Fields that
/// the schema does not declare are carried over as they are.
std::optional<RepairedTexts> RepairTexts(ByteSpan bytes, const google::protobuf::Descriptor& type);

}  // namespace Zorlo
