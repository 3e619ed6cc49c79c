#pragma once

// The coroutine library under one name for every build: the browser build's libc++ 13 has it only
// as the Coroutines TS, where the compiler looks for it in std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace bs::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace bs::co
#else
#include <experimental/coroutine>
namespace bs::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace bs::co
#endif
