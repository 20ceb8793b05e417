#pragma once
// A key for each component class, fixed at compile time: the address of a variable of its own.
// The runtime keeps its lists of components by it, so a pass that wants every trigger volume
// reads one list instead of asking each component what it is.

namespace rodovia {

using ClassKey = const void*;

namespace detail {
template <class T>
inline constexpr char classTag = 0;
}  // namespace detail

template <class T>
constexpr ClassKey classKeyOf() {
  return &detail::classTag<T>;
}

}  // namespace rodovia
