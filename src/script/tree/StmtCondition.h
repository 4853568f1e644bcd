/// An "if", and the statements that it is made of.
#pragma once

#include "script/tree/LMidVal.h"
#include "script/tree/LScriptCompareDef.h"

namespace Zorlo {

/// A comparison of two operands.
class StmtCondItem final : public StmtBase {
public:
    StmtCondItem() : StmtBase(ScriptStmtType::SCRIPT_TYPE_CONDITION_ITEM) {}

    std::string ToString() const override;
    void Execute(LScript& script, LScriptObject* handleObj, LScriptLco& lco,
                 LScriptExecResult& rc) const override;

    /// Numbers compare in single precision; all else only for equality, and by identity. False, with a line
    /// in the log, for a comparison that those values do not support.
    static bool Compare(const LRObj& left, const LRObj& right, LScriptCompareDef compareDef, bool& result);

    LMidVal m_leftParam;
    LScriptCompareDef m_compare = LScriptCompareDef::UNDEFINED;
    LMidVal m_rightParam;

private:
    void WriteFields(ByteArray& out) const override;
    void ReadFields(RecordReader in) override;
    int32_t LinkFields(VariableNames& names) override;
};

/// Its children, comparisons and other combinations, joined by one operator.
class StmtCondCombine final : public StmtBase {
public:
    StmtCondCombine() : StmtBase(ScriptStmtType::SCRIPT_TYPE_CONDITION_COMBINE) {}

    std::string ToString() const override;
    /// Sets only the value; the state is the one that its last item left.
    void Execute(LScript& script, LScriptObject* handleObj, LScriptLco& lco,
                 LScriptExecResult& rc) const override;

    /// NOT inverts the whole.
    LScriptCompareDef m_outLogic = LScriptCompareDef::UNDEFINED;
    /// AND or OR. With any other, all items are evaluated and the last decides.
    LScriptCompareDef m_inLogic = LScriptCompareDef::UNDEFINED;

private:
    void WriteFields(ByteArray& out) const override;
    void ReadFields(RecordReader in) override;
};

/// A branch. Its children are its body.
class StmtCollection final : public StmtBase {
public:
    StmtCollection() : StmtBase(ScriptStmtType::SCRIPT_TYPE_COLLECTION) {}
};

class StmtCondition final : public StmtBase {
public:
    StmtCondition() : StmtBase(ScriptStmtType::SCRIPT_TYPE_CONDITION) {}

    std::string ToString() const override;
    /// The return value is what ChooseBranch answers, in a box.
    void Execute(LScript& script, LScriptObject* handleObj, LScriptLco& lco,
                 LScriptExecResult& rc) const override;
    /// Null when that branch is absent, and unless the test ends in FINISH.
    const StmtCollection* ChooseBranch(LScript& script, LScriptObject* handleObj, LScriptLco& lco,
                                       LScriptExecResult& rc) const;

    // Each may be absent.
    std::unique_ptr<StmtCondCombine> m_condCombine;
    std::unique_ptr<StmtCollection> m_trueStmt;
    std::unique_ptr<StmtCollection> m_falseStmt;

private:
    void WriteFields(ByteArray& out) const override;
    void ReadFields(RecordReader in) override;
    int32_t LinkFields(VariableNames& names) override;
};

}  // namespace Zorlo
