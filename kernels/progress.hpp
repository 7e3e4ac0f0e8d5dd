#pragma once
// How far a long call has got, in units of transform work (butterflies, about: see
// ntt::transformCost). The outermost kernel call on a thread (a product, a quotient, a
// conversion) foresees its whole work from the sizes it is given (an Estimate) and reports
// to the caller's WorkControl; the transforms report what they have done as they finish
// (done), on the thread that made the estimate. Calls inside it, and tasks on other threads,
// foresee nothing more, so the share reported rises once from 0 to 1. Without a control
// bound to the thread nothing is counted.

#include <cstdint>

namespace bazolit::progress {

// For the life of the outermost estimate on a thread: `units` foreseen (nothing where zero).
// At its end, whatever its blocks did not report is reported, so that the share ends at 1;
// a call left by an exception reports nothing more.
class Estimate {
public:
    explicit Estimate(std::uint64_t units) noexcept;
    ~Estimate();
    Estimate(const Estimate&) = delete;
    Estimate& operator=(const Estimate&) = delete;

private:
    bool outermost_;
};

// `units` of the foreseen work done. Short of the end, what is reported stays below the
// estimate, so that only the call's end reaches it.
void done(std::uint64_t units) noexcept;

// While one lives, the thread runs a task of another's call (perhaps while its own call
// waits): its estimates are not outermost, and what it does is not reported.
class InTask {
public:
    InTask() noexcept;
    ~InTask();
    InTask(const InTask&) = delete;
    InTask& operator=(const InTask&) = delete;

private:
    std::uint64_t foreseen_, reported_;
};

}  // namespace bazolit::progress
