/// The script exporter: from the loaded scripts and the built-in registry it writes the built-in wrappers,
/// one class per script for the compiled-script mode, the flow-graph editor's node classes and, when asked,
/// one flow-graph document per script. The game never runs it; `zorlo-script export` does.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "script/tree/ScriptFile.h"

namespace Zorlo {

struct WrapperGroup;

class LGenMgr {
public:
    /// Every folder lies below `rootPath`, which stands for the developer's source tree.
    explicit LGenMgr(std::filesystem::path rootPath) : m_rootPath(std::move(rootPath)) {}

    const std::filesystem::path& rootPath() const { return m_rootPath; }
    std::filesystem::path codePath() const {
        return m_rootPath / "Clientonly" / "ZFramework" / "ZCore" / "ZGen";
    }
    std::filesystem::path flowPath() const {
        return m_rootPath / "Clientonly" / "ZFlowEditor" / "Assets" / "ZGen";
    }

    /// The wrappers, then the classes. GenerAll, GenClassCode and GenFlowGraph log each script that they
    /// refuse or cannot translate, go on with the next, and answer how many there were.
    size_t GenerAll(const ScriptFile::Scripts& scripts) const;
    void GenHandlerWrapper() const;
    size_t GenClassCode(const ScriptFile::Scripts& scripts) const;
    size_t GenFlowGraph(const ScriptFile::Scripts& scripts) const;

    /// The flow-graph editor's node class of every built-in.
    void GenFlowFuncNodeCodes(const std::vector<WrapperGroup>& groups) const;

    /// The file name part of a script: its name without blanks. Empty, with a log line, for a name that could
    /// leave the folder or has nothing left.
    static std::string SafeFileName(std::string_view scriptName);

private:
    std::filesystem::path m_rootPath;
};

/// Makes the folder when it is missing, and deletes every file directly in it.
void PrepareFolder(const std::filesystem::path& folder);
/// Replaces the file by writing a new one and renaming it.
void WriteTextFile(const std::filesystem::path& file, std::string_view text);

}  // namespace Zorlo
