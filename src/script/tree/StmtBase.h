/// A statement of a script. A tree is made by filling in public fields, or by Deserialize. From the moment it
/// joins a CfgScript it is constant, and shared by all runs of the script: none of their state is in it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Enum.h"
#include "script/tree/RecordReader.h"
#include "script/tree/VariableNames.h"

namespace Zorlo {

class ByteArray;
class LScript;
class LScriptExecResult;
class LScriptLco;
class LScriptObject;
class StmtBase;

/// The codes are those of the script file.
ZORLO_ENUM(ScriptStmtType, SCRIPT_TYPE_KV = 1, SCRIPT_TYPE_TUPLE = 2, SCRIPT_TYPE_VARDEF = 4,
           SCRIPT_TYPE_FUCNTION = 5, SCRIPT_TYPE_FOR = 6, SCRIPT_TYPE_CONDITION = 7,
           SCRIPT_TYPE_CONDITION_COMBINE = 8, SCRIPT_TYPE_CONDITION_ITEM = 9, SCRIPT_TYPE_TAG = 10,
           SCRIPT_TYPE_COLLECTION = 11);

using StmtPtr = std::unique_ptr<StmtBase>;

class StmtBase {
public:
    /// An empty statement of that kind; null for an unknown code.
    static StmtPtr Create(ScriptStmtType stmtType);

    StmtBase(const StmtBase&) = delete;
    StmtBase& operator=(const StmtBase&) = delete;
    virtual ~StmtBase() = default;

    /// For error reports.
    virtual std::string ToString() const;

    /// Runs the statement once, for `handleObj` if there is one, and leaves the outcome in `rc`. The caller
    /// keeps the script's owner alive. Throws NotImplementedError for a tuple, and for the tags, loops and
    /// branches whose children the running tag walks itself.
    virtual void Execute(LScript& script, LScriptObject* handleObj, LScriptLco& lco,
                         LScriptExecResult& rc) const;

    /// Hands out the child of that index and answers the next index; null and -1 outside the list.
    int32_t GetNextStep(int32_t stepCount, const StmtBase*& newStep) const {
        const bool exists = static_cast<size_t>(stepCount) < m_stmtList.size();
        newStep = exists ? m_stmtList[static_cast<size_t>(stepCount)].get() : nullptr;
        return exists ? stepCount + 1 : -1;
    }

    // Both throw ScriptFileError.
    void Serialize(ByteArray& out) const;
    void Deserialize(RecordReader in);

    /// Gives each variable that the tree names its slot, and answers how many statements deep the tree is.
    int32_t Link(VariableNames& names);

    void SetJsonKey(std::string name) { m_jsonKey = std::move(name); }

    /// Always the kind of its class, so a switch over it may cast.
    const ScriptStmtType m_stmtType;
    /// The body of a tag, a loop or a branch, or the items of a combination. None is null.
    std::vector<StmtPtr> m_stmtList;
    /// A tag's name, or a child's key in the source.
    std::string m_jsonKey;

protected:
    explicit StmtBase(ScriptStmtType stmtType) : m_stmtType(stmtType) {}

private:
    // What a kind has beyond its key and its children.

    virtual void WriteFields(ByteArray& /*out*/) const {}
    virtual void ReadFields(RecordReader /*in*/) {}
    /// Answers the depth of the deepest statement that the fields hold.
    virtual int32_t LinkFields(VariableNames& /*names*/) { return 0; }
};

}  // namespace Zorlo
