/*
 * Holds the process's exporter entries, which are empty until a program installs them.
 */
#include "script/tree/ScriptExport.h"

namespace Zorlo {

ScriptExport& ScriptExporter() {
    static ScriptExport s_exporter;
    return s_exporter;
}

}  // namespace Zorlo
