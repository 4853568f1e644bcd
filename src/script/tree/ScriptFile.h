/// The file in which all scripts reach the client: a count, then each script behind its lookup name.
#pragma once

#include "engine/base/Bytes.h"
#include "script/tree/CfgScript.h"

namespace Zorlo::ScriptFile {

inline constexpr std::string_view kName = "jsonbin.bytes";

/// By lookup name, in the order of the file.
using Scripts = XMap<std::string, std::shared_ptr<const CfgScript>>;

// Both throw ScriptFileError.
Scripts Read(RecordReader in);
Bytes Write(const Scripts& scripts);

}  // namespace Zorlo::ScriptFile
