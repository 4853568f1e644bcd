/*
 * Boots the server build on the packed content, completes the registry of built-ins, and then
 * exports code and flow graphs for the scripts below one output folder. The exporter's hooks join
 * the script table to the generators, and both passes add to one count of failures, which decides
 * the exit code.
 */
#include <fmt/format.h>

#include "ProgramMain.h"
#include "battle/flow/LInterface.h"
#include "battle/flow/server/ServerBuild.h"
#include "engine/platform/Device.h"
#include "framework/core/log/XLog.h"
#include "script/XScriptTable.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/builtins/LScriptHldGuide.h"
#include "script/export/LGenClass.h"
#include "script/export/LGenMgr.h"
#include "script/export/graph/LGenGraph.h"
#include "script/tree/ScriptExport.h"

int main(int argc, char** argv) {
    CLI::App command(
        "The script exporter: writes the built-in wrappers, a class per script for compiled "
        "scripts, the flow-graph editor's node classes and a flow-graph document per script.",
        "zorlo-script");
    // Exactly one subcommand must be given, so a bare `zorlo-script` is a usage error, and the
    // work need not ask which one was chosen.
    command.require_subcommand(1);
    CLI::App* exportCommand = command.add_subcommand("export", "Writes everything below OUT");
    std::string content = Zorlo::Engine::Device().packagedFolder;
    std::string out;
    exportCommand->add_option("--content", content, "The packed content (default: the packed sample)")
        ->envname("ZORLO_CONTENT")
        ->type_name("DIR");
    exportCommand->add_option("OUT", out, "The folder that stands for the source tree")->required();
    return Zorlo::ProgramMain(command, argc, argv, [&] {
        using namespace Zorlo;
        ServerBuild::Boot(content);
        // The registry as the game has it once the sample's hot-update layer has added its built-ins.
        for (const BuiltinBinding& hot : HotBuiltinBindings()) {
            // Names that the registry already knows are skipped, so none is registered a second
            // time here.
            if (!LInterface::ScriptHandlerMgr().FindFunctionId(hot.name))
                LScriptHldGuide::RegisterHot(hot.name);
        }
        // The generAll hook holds references to `exporter` and `failures`, so it may be called
        // only while this lambda runs.
        const LGenMgr exporter(out);
        size_t failures = 0;
        ScriptExporter().generAll = [&](const ScriptFile::Scripts& scripts) {
            failures += exporter.GenerAll(scripts);
        };
        ScriptExporter().toCode = [](const CfgScript& script) { return GenScriptClassCode(script); };
        ScriptExporter().toNodeCode = [](const CfgScript& script) { return GenFlowGraphDocument(script); };
        const XScriptTable& table = LInterface::ScriptTable();
        table.GenCode();
        failures += exporter.GenFlowGraph(table.scripts());
        // A script left out would fall back to the interpreter unnoticed: the export fails instead.
        if (failures)
            XLog::LogError(fmt::format("{} scripts could not be exported", failures));
        // A single failure is enough for exit code 1, even if the other scripts were exported.
        return failures == 0;
    });
}
