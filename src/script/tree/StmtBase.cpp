/*
 * Does what all kinds of statements share: creating one from its code, writing and reading its
 * record, and linking its variables. These walk the tree by recursion and leave what a kind has of
 * its own to WriteFields, ReadFields and LinkFields.
 */
#include "script/tree/StmtBase.h"

#include <fmt/core.h>

#include "framework/core/buffers/ByteArray.h"
#include "script/tree/StmtCondition.h"
#include "script/tree/StmtFor.h"
#include "script/tree/StmtFunction.h"
#include "script/tree/StmtKV.h"
#include "script/tree/StmtTag.h"
#include "script/tree/StmtVardef.h"

namespace Zorlo {

// A code outside the list, such as 3, falls through the switch to null, which Deserialize relies
// on to pass over unknown children.
StmtPtr StmtBase::Create(ScriptStmtType stmtType) {
    using enum ScriptStmtType;
    switch (stmtType) {
        case SCRIPT_TYPE_KV: return std::make_unique<StmtKV>();
        case SCRIPT_TYPE_TUPLE: return std::make_unique<StmtTuple>();
        case SCRIPT_TYPE_VARDEF: return std::make_unique<StmtVardef>();
        case SCRIPT_TYPE_FUCNTION: return std::make_unique<StmtFunction>();
        case SCRIPT_TYPE_FOR: return std::make_unique<StmtFor>();
        case SCRIPT_TYPE_CONDITION: return std::make_unique<StmtCondition>();
        case SCRIPT_TYPE_CONDITION_COMBINE: return std::make_unique<StmtCondCombine>();
        case SCRIPT_TYPE_CONDITION_ITEM: return std::make_unique<StmtCondItem>();
        case SCRIPT_TYPE_TAG: return std::make_unique<StmtTag>();
        case SCRIPT_TYPE_COLLECTION: return std::make_unique<StmtCollection>();
    }
    return nullptr;
}

std::string StmtBase::ToString() const {
    return fmt::format("StmtType:{} jsonKey:{}", EnumName(m_stmtType), m_jsonKey);
}

// A child's code stands twice in a row: once to choose its class, and once in its own record.
void StmtBase::Serialize(ByteArray& out) const {
    out.Write(static_cast<int32_t>(m_stmtType));
    out.Write(m_jsonKey);
    out.Write(static_cast<int32_t>(m_stmtList.size()));
    for (const StmtPtr& child : m_stmtList) {
        out.Write(static_cast<int32_t>(child->m_stmtType));
        child->Serialize(out);
    }
    // The fields come after all children, and ReadFields must find them there.
    WriteFields(out);
}

void StmtBase::Deserialize(RecordReader in) {
    // The class was chosen before this record was reached, so a differing code means that the
    // fields behind it would be read as those of another kind.
    if (const auto stored = in.Code<ScriptStmtType>(); stored != m_stmtType)
        throw ScriptFileError(
            fmt::format("a record of kind {} stands for a {}", EnumName(stored), EnumName(m_stmtType)));
    m_jsonKey = in.String();

    // Moves the same position as `in`, so the two can be mixed; only the depth differs. The limit
    // is checked here, before any child is read, which bounds the recursion.
    const RecordReader inside = in.Inside();
    for (int32_t left = in.Count(); left > 0; --left) {
        // An unknown code has no record behind it.
        if (StmtPtr child = Create(in.Code<ScriptStmtType>())) {
            child->Deserialize(inside);
            m_stmtList.push_back(std::move(child));
        }
    }
    // The deeper reader again, so that statements inside operands count towards the limit like
    // children.
    ReadFields(inside);
}

int32_t StmtBase::Link(VariableNames& names) {
    // The statement's own fields are linked before its children. A leaf without statements in its
    // fields answers 1, so a tag around a loop around such a leaf answers 3.
    int32_t depthInside = LinkFields(names);
    for (const StmtPtr& child : m_stmtList)
        depthInside = std::max(depthInside, child->Link(names));
    return depthInside + 1;
}

}  // namespace Zorlo
