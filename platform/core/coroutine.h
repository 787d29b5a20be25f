#pragma once
// The C++20 coroutine names in std, on every standard library the game is built with.
//
// libstdc++ (g++ 12) has <coroutine>. libc++ 13 (emscripten's, for the browser build) still has
// them only in <experimental/coroutine>, under std::experimental; clang 14 accepts those when
// they are also visible as std names, so they are brought into std here.

#if __has_include(<coroutine>) && (!defined(_LIBCPP_VERSION) || _LIBCPP_VERSION >= 14000)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
