#include <fmt/core.h>

#include "battle/flow/LInterface.h"
#include "engine/resources/AssetPaths.h"
#include "pack/Package.h"
#include "pack/Sources.h"
#include "pack/Steps.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/source/ScriptSource.h"
#include "script/tree/ScriptFile.h"

namespace Zorlo::Pack {

namespace {

/// Fills the registry as the client's start-up will, so that each name gets the same id.
void RegisterBuiltins(const Sources& sources) {
    LScriptHandlerMgr& builtins = LInterface::ScriptHandlerMgr();
    builtins.Clear();
    builtins.Init();
    for (const std::string& name : sources.Description().hotBuiltins) {
        if (name.empty() || builtins.FindFunctionId(name))
            sources.Fail(ContentDescription::kFileName,
                         fmt::format("hotBuiltins: \"{}\" is not a new name", name));
        builtins.ReserveHotFunc(name);
    }
}

/// Scripts are numbered from 1. A slip is an error here: an unknown built-in, for one, would run as `wait`.
void AddScript(ScriptFile::Scripts& scripts, const std::string& name, ByteSpan text) {
    if (scripts.ContainsKey(name))
        throw std::invalid_argument(fmt::format("there is already a script named {}", name));
    try {
        scripts.Add(name, ScriptSource::Decode(scripts.Count() + 1, name, AsText(text), OnSlip::Fail));
    } catch (const ScriptSourceError& error) {
        throw std::invalid_argument(fmt::format("script {}: {}", name, error.what()));
    }
}

}  // namespace

void PackScripts(const Sources& sources, Package& package) {
    RegisterBuiltins(sources);
    ScriptFile::Scripts scripts;
    for (const std::string& file : sources.List("scripts", ".json"))
        sources.Read(
            file, [&](Bytes text) { AddScript(scripts, std::string(Engine::AssetPaths::Stem(file)), text); });
    package.AddDataFile(std::string(ScriptFile::kName), ScriptFile::Write(scripts));
}

}  // namespace Zorlo::Pack
