/// Whole files. Failures throw std::system_error, whose message names the file.
#pragma once

#include <string>

#include "engine/base/Bytes.h"
#include "engine/base/Delegate.h"

namespace Zorlo::Files {

/// True for a regular file; never throws.
bool Exists(const std::string& path);

Bytes Read(const std::string& path);

/// Hands over the content piece by piece, for a file that may be too large to hold.
void ReadInPieces(const std::string& path, const Delegate<void(ByteSpan)>& consume);

/// Writes beside the file and renames, so that a crash leaves the old content or the new, never a part.
void Replace(const std::string& path, ByteSpan content);

/// Creates the file when it is missing.
void Append(const std::string& path, ByteSpan content);

}  // namespace Zorlo::Files
