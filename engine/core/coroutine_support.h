#pragma once

// The coroutine library under its standard names (std::coroutine_handle, std::noop_coroutine,
// std::suspend_always, std::suspend_never). The engine includes this instead of <coroutine>:
// the browser build's C++ library (libc++ 13) has these only in <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
