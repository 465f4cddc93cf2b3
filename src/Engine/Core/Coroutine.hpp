#pragma once
// The phone's toolchain keeps coroutines in <experimental/coroutine>; everything else uses <coroutine>.
#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace Engine::Co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace Engine::Co
#else
#include <experimental/coroutine>
namespace Engine::Co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace Engine::Co
#endif
