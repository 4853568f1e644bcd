/*
 * Turns the table of all scripts into bytes and back, leaving each script's record to CfgScript.
 * Read must take the fields in the order in which Write puts them.
 */
#include "script/tree/ScriptFile.h"

#include "framework/core/buffers/ByteArray.h"

namespace Zorlo::ScriptFile {

Scripts Read(RecordReader in) {
    Scripts scripts;
    for (int32_t left = in.Count(); left > 0; --left) {
        const std::string name = in.String();
        const auto script = std::make_shared<CfgScript>();
        script->Deserialize(in);
        // One repeated lookup name refuses the whole file, not just the second script.
        if (!scripts.TryAdd(name, script))
            throw ScriptFileError("two scripts are named " + name);
    }
    return scripts;
}

Bytes Write(const Scripts& scripts) {
    ByteArray out;
    out.Write(scripts.Count());
    for (const auto& [name, script] : scripts) {
        out.Write(name);
        script->Serialize(out);
    }
    return out.ToBytes();
}

}  // namespace Zorlo::ScriptFile
