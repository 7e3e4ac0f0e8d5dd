/*
 * Counts a call's progress in thread-local state: the Estimate that finds depth at 0 sets the
 * total, done() adds to it, and InTask suspends the count.
 */
#include "kernels/progress.hpp"

#include <exception>

#include "kernels/work.hpp"

namespace bazolit::progress {

namespace {

thread_local int depth = 0;
thread_local std::uint64_t foreseen = 0;  // by the outermost estimate, 0 where none counts
thread_local std::uint64_t reported = 0;

}  // namespace

Estimate::Estimate(std::uint64_t units) noexcept : outermost_(depth++ == 0) {
    if (!outermost_) return;
    foreseen = work::current() != nullptr ? units : 0;
    reported = 0;
    work::expect(foreseen);
}

Estimate::~Estimate() {
    --depth;
    if (!outermost_ || foreseen == 0) return;
    if (std::uncaught_exceptions() == 0) work::advance(foreseen - reported);
    foreseen = 0;
}

void done(std::uint64_t units) noexcept {
    if (foreseen == 0) return;
    // One unit stays back for the destructor: with 100 foreseen and 95 reported, done(10) reports
    // 4.
    const std::uint64_t room = foreseen - 1 - reported;
    const std::uint64_t step = units < room ? units : room;
    reported += step;
    work::advance(step);
}

InTask::InTask() noexcept : foreseen_(foreseen), reported_(reported) {
    ++depth;
    // Zero makes done() return at once; the destructor restores the interrupted call's count.
    foreseen = 0;
}

InTask::~InTask() {
    --depth;
    foreseen = foreseen_;
    reported = reported_;
}

}  // namespace bazolit::progress
