/*
 * Walks a group's fields up to its end tag, since a group carries no length.
 */
#include "framework/core/proto/WireReader.h"

namespace Zorlo {

WireReader::GroupEnd WireReader::ReadGroup(const uint8_t* next, const uint8_t* end, uint32_t number,
                                           int depth) {
    if (depth >= kDeepestGroup)
        return {};
    for (;;) {
        const uint8_t* const endTag = next;
        WireField inner;
        next = ReadField(next, end, inner, depth + 1);
        if (!next)
            return {};
        // An end tag with another number, say 4 inside group 3, fails the whole group with an
        // empty GroupEnd.
        if (inner.Type() == WireType::EndGroup)
            return inner.Number() == number ? GroupEnd{endTag, next} : GroupEnd{};
    }
}

}  // namespace Zorlo
