#pragma once

#include <algorithm>
#include <iterator>

namespace roam {

/// A list's length as the int that game code counts with.
template <class List>
constexpr int Count(const List& list) {
    return static_cast<int>(std::size(list));
}

/// Whether `list[index]` exists. Use it on every index that comes from a file or a peer.
template <class List>
constexpr bool HasIndex(const List& list, long long index) {
    return index >= 0 && index < Count(list);
}

/// The first position of `value`, or -1.
template <class List, class Value>
int IndexOf(const List& list, const Value& value) {
    const auto found = std::find(std::begin(list), std::end(list), value);
    return found == std::end(list) ? -1 : static_cast<int>(std::distance(std::begin(list), found));
}

template <class List, class Value>
bool Includes(const List& list, const Value& value) {
    return IndexOf(list, value) >= 0;
}

}  // namespace roam
