/// Where the hot-update layer's code comes from: the downloaded copy under the data path when it is there,
/// else the packaged one. A downloaded copy runs only when its length and MD5 are those that the installed
/// manifest records for it; any other is logged and the packaged copy is used instead, because code that the
/// interpreter runs must be what the update machine verified.
#pragma once

#include <optional>
#include <string>

#include "assets/loading/DataFiles.h"

namespace Zorlo::HotfixFile {

/// Answers on the main thread, now or in a later frame; no bytes when neither copy can be read.
void Load(const std::string& fileName, BytesCallback callback);

/// True when `bytes` are what the installed manifest records for the data file `fileName`.
bool MatchesManifest(const std::string& fileName, ByteSpan bytes);

}  // namespace Zorlo::HotfixFile
