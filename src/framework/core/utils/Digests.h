/// MD5 digests as 32 lower-case hexadecimal digits. Any thread may call these.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Bytes.h"

namespace Zorlo {

namespace XUtils {

std::string md5Bytes(ByteSpan bytes);
inline std::string md5(std::string_view source) { return md5Bytes(AsBytes(source)); }
inline std::string HashToMD5Hex(std::string_view sourceStr) { return md5(sourceStr); }

/// Never throws: a file that cannot be read is logged, and gives "ERROR", which equals no digest.
std::string md5file(const std::string& file);

/// Answers with no text, whatever it is given.
inline std::optional<std::string> MergeDictionaryMD5(const std::any& /*objs*/) { return std::nullopt; }

}  // namespace XUtils

namespace ColdUtils {

inline std::string Md5Bytes(ByteSpan bytes) { return XUtils::md5Bytes(bytes); }

}  // namespace ColdUtils

}  // namespace Zorlo
