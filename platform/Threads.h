#pragma once

namespace platform {

// A page built without threads (emscripten's default) cannot start one, and there a failed
// start is no exception to catch: the standard library's std::async then waits for ever on work
// that never runs. Whatever would start a thread asks here first.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsCanStart = false;
#else
inline constexpr bool kThreadsCanStart = true;
#endif

}  // namespace platform
