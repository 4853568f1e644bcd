/*
 * Prints, stores and links what a tag has besides its body. Both lists are stored behind their
 * count, and reading appends to them, so a tag should be read into a fresh object.
 */
#include "script/tree/StmtTag.h"

#include "framework/core/buffers/ByteArray.h"
#include "framework/core/text/Joining.h"

namespace Zorlo {

std::string StmtTag::ToString() const {
    return "tag:" + tagName() + " params:" + Detail::Join(m_params, ",", std::mem_fn(&TagParam::paramName));
}

void StmtTag::AddCallTag(std::string name) {
    // A linear search, which keeps the names in the order they were first added.
    if (std::ranges::find(CallTags, name) == CallTags.end())
        CallTags.push_back(std::move(name));
}

void StmtTag::WriteFields(ByteArray& out) const {
    out.Write(static_cast<int32_t>(m_params.size()));
    for (const TagParam& param : m_params) {
        out.Write(param.paramName);
        out.Write(param.paramType);
    }
    out.Write(m_tagId);
    out.Write(static_cast<int32_t>(ReturnType));
    out.Write(static_cast<int32_t>(CallTags.size()));
    for (const std::string& name : CallTags)
        out.Write(name);
}

void StmtTag::ReadFields(RecordReader in) {
    for (int32_t left = in.Count(); left > 0; --left) {
        TagParam& param = m_params.emplace_back();
        param.paramName = in.String();
        param.paramType = in.String();
    }
    m_tagId = in.Int();
    ReturnType = in.Code<LCSType>();
    // Goes past the check in AddCallTag, so a name stored twice is listed twice.
    for (int32_t left = in.Count(); left > 0; --left)
        CallTags.push_back(in.String());
}

int32_t StmtTag::LinkFields(VariableNames& names) {
    // Slots belong to the whole script: a name that is already known keeps its slot, and two
    // parameters of one name share it.
    for (TagParam& param : m_params)
        param.slot = names.Add(param.paramName);
    return 0;
}

}  // namespace Zorlo
