/*
 * Keeps a script's tags and prepares each tree that joins them. Deserialize passes its trees
 * through SetTag, so a tree from a file and one built in memory are linked and checked for depth
 * alike. All tags are linked against the same table of variable names, which starts with the
 * preset ones.
 */
#include "script/tree/CfgScript.h"

#include <fmt/core.h>

#include "framework/core/buffers/ByteArray.h"
#include "framework/core/log/XLog.h"
#include "script/LScriptVarDef.h"
#include "script/tree/ScriptExport.h"

namespace Zorlo {

const StmtTag* CfgScript::GetTagStmt(std::string_view tag) const {
    // The bound must be the one that SetTag uses, because m_fewTags is empty beyond it: 8 tags are
    // scanned, 9 go to the map.
    if (m_dictTags.Count() <= kMostTagsScanned) {
        for (const auto& [name, stmt] : m_fewTags) {
            if (name == tag)
                return stmt;
        }
        return nullptr;
    }
    const auto* found = m_dictTags.Find(tag);
    return found ? found->get() : nullptr;
}

// With slots of their own, these are set in place at each start of a script or of a skill's phase, instead of
// being added to the run's other variables. The first four are the slots named in the class.
VariableNames CfgScript::PresetVariables() {
    using namespace LScriptVarDef;
    VariableNames names;
    // The order fixes the slots: SELF comes first for kSelfSlot 0, TRIGGER_STEP fourth for
    // kTriggerStepSlot 3. A name put in front of these would shift them away from the constants.
    for (const std::string_view name : {SELF, BATTLEFIELD, TRIGGER_ID, TRIGGER_STEP, SKILL_PRE_TIME,
                                        SKILL_MID_TIME, SKILL_AFT_TIME, SKILL_MOV_TIME})
        names.Add(name);
    return names;
}

void CfgScript::SetTag(std::string name, std::unique_ptr<StmtTag> tag) {
    // Link also measures the depth, so it has to run before the check.
    tag->m_depth = tag->Link(m_variableNames);
    CheckStmtDepth(tag->m_depth);
    m_dictTags.Set(std::move(name), std::move(tag));
    // Rebuilt whole, because replacing a tag destroys the old tree, and a pointer kept here would
    // dangle.
    m_fewTags.clear();
    if (m_dictTags.Count() <= kMostTagsScanned) {
        for (const auto& [tagName, stmt] : m_dictTags)
            m_fewTags.emplace_back(tagName, stmt.get());
    }
}

void CfgScript::Serialize(ByteArray& out) const {
    out.Write(m_scriptId);
    out.Write(m_scriptName);
    out.Write(m_dictTags.Count());
    for (const auto& [name, tag] : m_dictTags) {
        out.Write(name);
        tag->Serialize(out);
    }
}

// The reader is a copy, but it moves the caller's position too, so the caller goes on right behind
// this script.
void CfgScript::Deserialize(RecordReader in) {
    m_scriptId = in.Int();
    m_scriptName = in.String();
    for (int32_t left = in.Count(); left > 0; --left) {
        std::string name = in.String();
        auto tag = std::make_unique<StmtTag>();
        tag->Deserialize(in);
        // SetTag would replace the earlier tag silently, so a repeated name has to be caught here.
        if (m_dictTags.ContainsKey(name))
            throw ScriptFileError(fmt::format("script {} has two tags named {}", m_scriptName, name));
        // A tag without a name is dropped, but only after its record was read, since the next one
        // starts behind it.
        if (!name.empty())
            SetTag(std::move(name), std::move(tag));
    }
}

std::string CfgScript::ToCode() const {
    if (!ScriptExporter().toCode) {
        XLog::LogError("This program has no script exporter.");
        return "";
    }
    return ScriptExporter().toCode(*this);
}

std::string CfgScript::ToNodeCode() const {
    if (!ScriptExporter().toNodeCode) {
        XLog::LogError("This program has no script exporter.");
        return "";
    }
    return ScriptExporter().toNodeCode(*this);
}

}  // namespace Zorlo
