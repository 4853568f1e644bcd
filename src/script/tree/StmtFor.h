/// A loop over a table. Its children are its body.
#pragma once

#include "script/tree/StmtBase.h"

namespace Zorlo {

class StmtFor final : public StmtBase {
public:
    StmtFor() : StmtBase(ScriptStmtType::SCRIPT_TYPE_FOR) {}

    std::string ToString() const override { return "for ( " + forItem + " in " + forList + ")"; }

    VariableSlot itemSlot() const { return m_itemSlot; }
    VariableSlot listSlot() const { return m_listSlot; }

    std::string forItem;              ///< The variable that receives each element.
    std::string forList;              ///< The variable that holds the table.
    mutable std::string forItemType;  ///< For the exporter, which fills it in.

private:
    void WriteFields(ByteArray& out) const override;
    void ReadFields(RecordReader in) override;
    int32_t LinkFields(VariableNames& names) override;

    VariableSlot m_itemSlot = VariableSlot::Unlinked;
    VariableSlot m_listSlot = VariableSlot::Unlinked;
};

}  // namespace Zorlo
