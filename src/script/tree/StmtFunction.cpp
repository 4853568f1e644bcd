/*
 * Prints, stores and links a call, whose arguments are stored behind their count so that the
 * reader knows how many to take.
 */
#include "script/tree/StmtFunction.h"

#include <fmt/core.h>

#include "framework/core/buffers/ByteArray.h"
#include "framework/core/text/Joining.h"

namespace Zorlo {

std::string StmtFunction::ToString() const {
    constexpr const char* kNothing = "SM_NONE";
    if (funcName.empty())
        return kNothing;
    const auto textOf = [](const LMidVal& arg) { return arg.IsNull() ? kNothing : arg.ToString(); };
    // Owner u, name Hit and arguments a and null give "u.Hit(a,SM_NONE)" after a leading space.
    return fmt::format(" {}{}{}({})", funcOwner, funcOwner.empty() ? "" : ".", funcName,
                       Detail::Join(m_args, ",", textOf));
}

void StmtFunction::WriteFields(ByteArray& out) const {
    out.Write(m_funcId);
    out.Write(funcName);
    out.Write(funcOwner);
    out.Write(static_cast<int32_t>(m_args.size()));
    for (const LMidVal& arg : m_args)
        arg.Serialize(out);
}

void StmtFunction::ReadFields(RecordReader in) {
    m_funcId = in.Int();
    funcName = in.String();
    funcOwner = in.String();
    // Appends to m_args, so the statement must not hold arguments yet.
    for (int32_t left = in.Count(); left > 0; --left)
        m_args.emplace_back().Deserialize(in);
}

int32_t StmtFunction::LinkFields(VariableNames& names) {
    // An empty owner takes no slot, and m_ownerSlot stays Unlinked.
    if (!funcOwner.empty())
        m_ownerSlot = names.Add(funcOwner);
    int32_t depth = 0;
    // The deepest argument counts: 1, 3 and 2 give 3, and no arguments give 0.
    for (LMidVal& arg : m_args)
        depth = std::max(depth, arg.Link(names));
    return depth;
}

}  // namespace Zorlo
