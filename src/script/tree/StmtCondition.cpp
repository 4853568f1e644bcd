/*
 * Turns an if statement, its test and its comparisons into text, stores and reads their fields,
 * and links the variables they name. Each reader takes the fields in the order its writer put
 * them, so a change on one side needs the same change on the other. Linking hands up a single
 * number, the largest that any part answered.
 */
#include "script/tree/StmtCondition.h"

#include <fmt/core.h>

#include "framework/core/buffers/ByteArray.h"
#include "framework/core/text/Joining.h"

namespace Zorlo {

namespace {

// A marker byte goes before each optional part, and it is all that tells the reader whether the
// part follows.
constexpr uint8_t kPresent = 0xFF;
constexpr uint8_t kAbsent = 0;

void WritePart(ByteArray& out, const StmtBase* part) {
    out.Write(part ? kPresent : kAbsent);
    if (part)
        part->Serialize(out);
}

// The reader is taken by value while the caller goes on with its own copy, so the copies have to
// share one position.
template <class Stmt>
std::unique_ptr<Stmt> ReadPart(RecordReader in) {
    if (!in.Bool())
        return nullptr;
    auto part = std::make_unique<Stmt>();
    part->Deserialize(in);
    return part;
}

}  // namespace

std::string StmtCondItem::ToString() const {
    return fmt::format("{} {} {}", m_leftParam.ToString(), EnumName(m_compare), m_rightParam.ToString());
}

void StmtCondItem::WriteFields(ByteArray& out) const {
    m_leftParam.Serialize(out);
    out.Write(static_cast<int32_t>(m_compare));
    m_rightParam.Serialize(out);
}

void StmtCondItem::ReadFields(RecordReader in) {
    m_leftParam.Deserialize(in);
    m_compare = in.Code<LScriptCompareDef>();
    m_rightParam.Deserialize(in);
}

int32_t StmtCondItem::LinkFields(VariableNames& names) {
    // The larger of the two, not the sum: operands that answer 2 and 3 give 3.
    return std::max({m_leftParam.Link(names), m_rightParam.Link(names)});
}

std::string StmtCondCombine::ToString() const {
    return fmt::format("{}({})", EnumName(m_outLogic),
                       ConvertUtils::ListToString(m_stmtList, " " + EnumName(m_inLogic) + " "));
}

void StmtCondCombine::WriteFields(ByteArray& out) const {
    // The children in m_stmtList are not among these fields.
    out.Write(static_cast<int32_t>(m_outLogic));
    out.Write(static_cast<int32_t>(m_inLogic));
}

void StmtCondCombine::ReadFields(RecordReader in) {
    m_outLogic = in.Code<LScriptCompareDef>();
    m_inLogic = in.Code<LScriptCompareDef>();
}

std::string StmtCondition::ToString() const {
    // A doubled brace prints as one. The last closes whichever branch came last, as in "if (c ){
    // t}else{ f}".
    return fmt::format("if ({} ){{ {}{}}}", Detail::TextForm(m_condCombine), Detail::TextForm(m_trueStmt),
                       m_falseStmt ? "}else{ " + m_falseStmt->ToString() : "");
}

void StmtCondition::WriteFields(ByteArray& out) const {
    WritePart(out, m_condCombine.get());
    WritePart(out, m_trueStmt.get());
    WritePart(out, m_falseStmt.get());
}

void StmtCondition::ReadFields(RecordReader in) {
    m_condCombine = ReadPart<StmtCondCombine>(in);
    m_trueStmt = ReadPart<StmtCollection>(in);
    m_falseStmt = ReadPart<StmtCollection>(in);
}

int32_t StmtCondition::LinkFields(VariableNames& names) {
    // An absent part counts as 0. Both branches are linked, since which one runs is known only at
    // execution.
    const auto link = [&](const auto& part) { return part ? part->Link(names) : 0; };
    return std::max({link(m_condCombine), link(m_trueStmt), link(m_falseStmt)});
}

}  // namespace Zorlo
