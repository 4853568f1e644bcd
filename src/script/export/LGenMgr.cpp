/*
 * Writes the exporter's output to disk: generated text goes into folders below the root path, each
 * cleared of its files before it is filled. The wrappers and the editor nodes come from the same
 * grouping of built-ins, followed by one class per script and a registration file that lists those
 * written. A script that is refused or throws is logged and counted, and the loop goes on; an
 * error while clearing a folder or writing wrappers, nodes or the registration ends the export.
 */
#include "script/export/LGenMgr.h"

#include <fmt/format.h>

#include <fstream>

#include "framework/core/log/XLog.h"
#include "script/builtins/BuiltinTable.h"
#include "script/export/LGenClass.h"
#include "script/export/LGenUtils.h"
#include "script/export/LGenWrappers.h"
#include "script/export/graph/LGenGraph.h"
#include "script/tree/CfgScript.h"

namespace Zorlo {

namespace fs = std::filesystem;

void PrepareFolder(const fs::path& folder) {
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file())
            fs::remove(entry.path());
    }
}

void WriteTextFile(const fs::path& file, std::string_view text) {
    // The new text is complete and its stream closed before the rename, so a failed write throws
    // while the old file still stands. The temporary lies in the same folder, which keeps the
    // rename within one file system.
    const fs::path temporary = fs::path(file).concat(".new");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out.flush())
            throw std::runtime_error("Cannot write " + temporary.string());
    }
    fs::rename(temporary, file);
}

std::string LGenMgr::SafeFileName(std::string_view scriptName) {
    const std::string name = WithoutBlanks(scriptName);
    // A script's name becomes part of a file name and of a C++ name: it must stay in its folder.
    const bool unsafe = name.empty() || name.find_first_of("/\\:") != std::string::npos ||
                        name.find("..") != std::string::npos;
    if (unsafe) {
        XLog::LogError(fmt::format("Script name refused for export, it is no file name: \"{}\"", scriptName));
        return "";
    }
    return name;
}

size_t LGenMgr::GenerAll(const ScriptFile::Scripts& scripts) const {
    GenHandlerWrapper();
    return GenClassCode(scripts);
}

void LGenMgr::GenHandlerWrapper() const {
    const fs::path wrappers = codePath() / "CSWrapper";
    PrepareFolder(wrappers);
    const std::vector<WrapperGroup> groups = GroupBuiltins();
    for (const WrapperGroup& group : groups)
        WriteTextFile(wrappers / (group.className + "Wrapper.h"), GenWrapperFile(group));
    GenFlowFuncNodeCodes(groups);
}

void LGenMgr::GenFlowFuncNodeCodes(const std::vector<WrapperGroup>& groups) const {
    const fs::path nodes = flowPath() / "Nodes";
    PrepareFolder(nodes);
    for (const WrapperGroup& group : groups) {
        for (const LGenMethod& method : group.members)
            WriteTextFile(nodes / (std::string(method.row->name) + "_Node.h"), GenFlowFuncNodeCode(method));
    }
}

size_t LGenMgr::GenClassCode(const ScriptFile::Scripts& scripts) const {
    const fs::path folder = codePath() / "CSBattle";
    PrepareFolder(folder);
    std::vector<std::string> written;
    size_t failures = 0;
    for (const auto& [name, script] : scripts) {
        // The lower-case copy serves only the test for guide_, so Guide_Intro is skipped as well.
        // A skipped script is no failure and does not reach the registration.
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        // Tutorial scripts stay interpreted.
        if (lower.find("guide_") != std::string::npos)
            continue;
        std::string fileName = SafeFileName(name);
        // The file and its registration are named after the table's entry, the class after the script: both
        // must be the one C++ name.
        if (!fileName.empty() &&
            (!IsIdentifier(fileName) || fileName != WithoutBlanks(script->GetScriptName()))) {
            XLog::LogError(
                fmt::format("Script refused for export, \"{}\" is no C++ name of the script \"{}\"", name,
                            script->GetScriptName()));
            fileName.clear();
        }
        if (fileName.empty()) {
            ++failures;
            continue;
        }
        try {
            // The class text is generated in full before WriteTextFile runs, so a script that
            // throws leaves no file. The name is recorded only after the write, and so the
            // registration is not given a class whose file is absent.
            WriteTextFile(folder / ("CS_" + fileName + ".cpp"), GenScriptClassCode(*script));
            written.push_back(fileName);
        } catch (const std::exception& error) {
            ++failures;
            XLog::LogError(
                fmt::format("生成代码失败 {}\n{}\n{}\n", name, error.what(), "LGenMgr.GenClassCode"));
        }
    }
    // Written even when no script succeeded, and outside the try, so an error here reaches the
    // caller.
    WriteTextFile(folder / "ZGenClasses.cpp", GenRegistration(written));
    return failures;
}

size_t LGenMgr::GenFlowGraph(const ScriptFile::Scripts& scripts) const {
    const fs::path folder = flowPath() / "FlowGraph";
    PrepareFolder(folder);
    size_t failures = 0;
    for (const auto& [name, script] : scripts) {
        // Only a file name is needed for a document, so names that are no C++ identifiers pass
        // here although GenClassCode refuses them, and guide_ scripts are exported too.
        const std::string fileName = SafeFileName(name);
        if (fileName.empty()) {
            ++failures;
            continue;
        }
        try {
            WriteTextFile(folder / ("CF_" + fileName + ".FS"), GenFlowGraphDocument(*script));
        } catch (const std::exception& error) {
            ++failures;
            XLog::LogError(
                fmt::format("生成流程图失败 {}\n{}\n{}\n", name, error.what(), "LGenMgr.GenFlowGraph"));
        }
    }
    return failures;
}

}  // namespace Zorlo
