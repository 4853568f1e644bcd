/// The most that a version manifest may hold, from the disk or from the resource server. A manifest takes
/// many times its encoded size once parsed, above all one of empty rows, so these are checked on the bytes
/// before the parse: memory stays bounded whatever a server or a damaged file holds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Bytes.h"

namespace Zorlo::ManifestLimits {

/// Of the encoded manifest, also once inflated.
inline constexpr size_t kMaxBytes = size_t{32} << 20;
/// Bundle and data-file rows together.
inline constexpr int64_t kMaxRows = 100'000;
/// The entries of every bundle's dependency and asset lists together.
inline constexpr int64_t kMaxListEntries = 1'000'000;

/// Throws std::length_error, naming the limit, for an encoded manifest that passes one. What is no valid
/// message is left to the parse to refuse.
void Check(ByteSpan encoded);

}  // namespace Zorlo::ManifestLimits
