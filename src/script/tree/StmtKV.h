/// Named values. They are of use as operands only, where the name plays no part.
#pragma once

#include "script/tree/LMidVal.h"

namespace Zorlo {

class StmtKV final : public StmtBase {
public:
    StmtKV() : StmtBase(ScriptStmtType::SCRIPT_TYPE_KV) {}

    void Execute(LScript& script, LScriptObject* handleObj, LScriptLco& lco,
                 LScriptExecResult& rc) const override;

    std::string key;
    LMidVal midVal;

private:
    void WriteFields(ByteArray& out) const override;
    void ReadFields(RecordReader in) override;
    int32_t LinkFields(VariableNames& names) override { return midVal.Link(names); }
};

/// The file can hold one, but it cannot be executed.
class StmtTuple final : public StmtBase {
public:
    StmtTuple() : StmtBase(ScriptStmtType::SCRIPT_TYPE_TUPLE) {}
};

// The same as plain data, for the hot-update layer.

struct LKV {
    std::string name;
    LMidVal value;
};

struct LTuple {
    std::vector<LKV> items;
};

}  // namespace Zorlo
