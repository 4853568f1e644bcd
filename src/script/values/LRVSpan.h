/// A view of the arguments of a built-in, a tag, a script or an event. It is good for the call only: whoever
/// keeps arguments copies them into an LROArray.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "script/values/LRV.h"

namespace Zorlo {

class LRVSpan {
public:
    LRVSpan() = default;
    LRVSpan(std::span<LRV> values) : Span(values) {}
    static LRVSpan Empty() { return {}; }

    int32_t Length() const { return static_cast<int32_t>(Span.size()); }
    /// Throws std::out_of_range, which is how a missing argument becomes a script error.
    LRV& operator[](int32_t index) const {
        if (static_cast<size_t>(index) >= Span.size()) [[unlikely]]
            ThrowOutOfRange(index);
        return Span[static_cast<size_t>(index)];
    }
    auto begin() const { return Span.begin(); }
    auto end() const { return Span.end(); }

    /// The values from `first` on, if there are any.
    LRVSpan From(int32_t first) const {
        return Span.subspan(std::min(static_cast<size_t>(first), Span.size()));
    }

    /// Gives back every slot. The values forget their numbers, so that the callee and the owner of a run may
    /// both reset it without freeing a slot that has since been handed out again.
    void Reset() const {
        for (LRV& value : Span) {
            if (IsReferenceKind(value.rvType)) {
                value.Reset();
                value.value = LRVHeap::kNoSlot;
            }
        }
    }

    /// Nothing for a view without storage.
    std::optional<std::vector<std::shared_ptr<IXData>>> ToIXDataArray() const;

    std::span<LRV> Span;

private:
    [[noreturn]] void ThrowOutOfRange(int32_t index) const;
};

}  // namespace Zorlo
