/// Moves everything from one container to the end of another, in order, and leaves the first empty. This is
/// how a solo performance hands its content back. A container moved to itself stays as it is.
#pragma once

#include <iterator>
#include <vector>

#include "framework/core/containers/XLinkedList.h"
#include "framework/core/containers/XMap.h"

namespace Zorlo::LBattleUtils {

/// A key that both hold throws. An empty `from` is not cleared, and so keeps its order of freed places.
template <class K, class V, class A>
void MoveTo(XMap<K, V, A>& from, XMap<K, V, A>& to) {
    if (&from == &to || from.IsEmpty())
        return;
    for (const auto& [key, value] : from)
        to.Add(key, value);
    from.Clear();
}

template <class T, class A>
void MoveTo(std::vector<T, A>& from, std::vector<T, A>& to) {
    if (&from == &to)
        return;
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    from.clear();
}

/// Each list uses the nodes of its own pool. A pooled value is not released on the way.
template <class T>
void MoveTo(XLinkedList<T>& from, XLinkedList<T>& to) {
    if (&from == &to)
        return;
    while (const auto node = from.First()) {
        to.AddLast(node->TakeValue());
        from.Remove(node);
    }
}

}  // namespace Zorlo::LBattleUtils
