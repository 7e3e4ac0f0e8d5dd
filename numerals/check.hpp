#pragma once
// BAZOLIT_CHECK(condition): a contract or an invariant that a fault would break. Built with
// BAZOLIT_CHECKS (every build that runs the tests), a condition that does not hold names
// itself and its place on the error stream and stops the program; without, the condition
// is not evaluated and costs nothing, as in the program's Release build.

#include <cstdio>
#include <cstdlib>

namespace bazolit {

[[noreturn]] inline void checkFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

}  // namespace bazolit

#if defined(BAZOLIT_CHECKS) && BAZOLIT_CHECKS
#define BAZOLIT_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::bazolit::checkFailed(#condition, __FILE__, __LINE__))
#else
// Unevaluated, so that what only the check reads raises no warning either.
#define BAZOLIT_CHECK(condition) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif
