/// A named entry point of a script. Its children are its body.
#pragma once

#include "script/LCSType.h"
#include "script/tree/StmtBase.h"

namespace Zorlo {

class StmtTag final : public StmtBase {
public:
    /// A parameter is a variable of the whole script, which a start of the tag overwrites.
    struct TagParam {
        std::string paramName;
        std::string paramType;  ///< For the exporter.
        VariableSlot slot = VariableSlot::Unlinked;
    };

    StmtTag() : StmtBase(ScriptStmtType::SCRIPT_TYPE_TAG) {}

    std::string ToString() const override;

    const std::string& GetTagName() const { return m_jsonKey; }
    const std::string& tagName() const { return m_jsonKey; }
    /// Lists each name once.
    void AddCallTag(std::string name);

    /// How many statements deep it is, itself included; known once it has joined a script.
    int32_t depth() const { return m_depth; }

    std::vector<TagParam> m_params;
    int32_t m_tagId = 0;
    mutable LCSType ReturnType = LCSType::Void;  ///< For the exporter, which fills it in.
    std::vector<std::string> CallTags;           ///< For the exporter.

private:
    friend class CfgScript;

    void WriteFields(ByteArray& out) const override;
    void ReadFields(RecordReader in) override;
    int32_t LinkFields(VariableNames& names) override;

    int32_t m_depth = 0;
};

}  // namespace Zorlo
