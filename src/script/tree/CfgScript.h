/// One script as it was written: its tags, by name. Every run of it shares ownership, so it stays whole when
/// the script table is reloaded.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "script/tree/StmtTag.h"

namespace Zorlo {

class CfgScript {
public:
    using Tags = XMap<std::string, std::unique_ptr<const StmtTag>>;

    // The slots of the variables that a run is given however it is started, the same in every script.
    static constexpr VariableSlot kSelfSlot{0};
    static constexpr VariableSlot kBattlefieldSlot{1};
    static constexpr VariableSlot kTriggerIdSlot{2};
    static constexpr VariableSlot kTriggerStepSlot{3};

    CfgScript() = default;
    CfgScript(int32_t scriptId, std::string scriptName)
        : m_scriptId(scriptId), m_scriptName(std::move(scriptName)) {}

    int32_t GetScriptId() const { return m_scriptId; }
    /// Need not be the name under which the table lists it.
    const std::string& GetScriptName() const { return m_scriptName; }

    /// Null when there is none.
    const StmtTag* GetTagStmt(std::string_view tag) const;
    const Tags& tags() const { return m_dictTags; }
    const VariableNames& variableNames() const { return m_variableNames; }

    /// Takes a finished tree, in the place of any earlier tag of that name. Throws ScriptFileError for one
    /// that is too deep.
    void SetTag(std::string name, std::unique_ptr<StmtTag> tag);

    /// The exporter's class source and flow-graph document of this script; empty, with a log line, in a
    /// program without the exporter.
    std::string ToCode() const;
    std::string ToNodeCode() const;

    // Both throw ScriptFileError.
    void Serialize(ByteArray& out) const;
    void Deserialize(RecordReader in);

private:
    int32_t m_scriptId = 0;
    std::string m_scriptName;
    Tags m_dictTags;
    /// The same tags while there are few: scanning their names is cheaper than hashing the one looked for,
    /// and tags are looked up at each start.
    std::vector<std::pair<std::string, const StmtTag*>> m_fewTags;
    static constexpr int32_t kMostTagsScanned = 8;
    /// Those that its statements name, after those that a run is given however it is started.
    VariableNames m_variableNames = PresetVariables();

    static VariableNames PresetVariables();
};

}  // namespace Zorlo
