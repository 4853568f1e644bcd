/// The way from the script table to the script exporter, which sits in a higher layer: the program that
/// exports installs the exporter's entries, and without them the table's exporter entries log and do nothing.
#pragma once

#include <functional>
#include <string>

#include "script/tree/ScriptFile.h"

namespace Zorlo {

struct ScriptExport {
    /// Writes everything the exporter writes for these scripts.
    std::function<void(const ScriptFile::Scripts&)> generAll;
    /// The source of one script's class.
    std::function<std::string(const CfgScript&)> toCode;
    /// One script's flow-graph document.
    std::function<std::string(const CfgScript&)> toNodeCode;
};

/// The one set of entries of the process.
ScriptExport& ScriptExporter();

}  // namespace Zorlo
