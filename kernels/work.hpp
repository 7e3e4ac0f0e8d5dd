#pragma once
// Long work under its caller's control. A caller that runs an engine call on a thread of its
// own (the window's worker) binds a WorkControl to that thread with a WorkScope; the engine's
// long loops then check it between blocks of work and report how far they have got. Without
// a scope nothing is checked and nothing is reported: a call costs what it always did.
//
// Cancelling is cooperative: WorkControl::cancel() only raises a flag, which the engine reads
// at its next checkpoint (work::checkpoint(), between blocks of at most a few milliseconds)
// and answers by throwing WorkCancelled. Every engine call is free of side effects, so a
// cancelled call leaves nothing behind but what its caller chose to keep; the tables that
// the kernels keep stay whole, since a checkpoint is never reached while one is half built.
//
// Progress is counted in units of work that the engine estimates from the sizes it is given
// (expect) and reports as it goes (advance); the share of them done never falls.

#include <atomic>
#include <cstdint>
#include <exception>

namespace bazolit {

// Thrown out of an engine call whose WorkControl was cancelled.
class WorkCancelled : public std::exception {
public:
    const char* what() const noexcept override;
};

// Thrown when a step cannot be finished within the bounds its method guarantees (a
// refinement that did not settle where its proof says it must). Callers refuse the step as
// they refuse an over-long result: nothing changes.
class WorkRefused : public std::exception {
public:
    const char* what() const noexcept override;
};

// The cancel flag and progress counters of one step. Every member may be called from any
// thread at any time.
class WorkControl {
public:
    // Asks the engine to stop; the call under way throws WorkCancelled at its next
    // checkpoint. Cannot be taken back.
    void cancel() noexcept { cancelled_.store(true, std::memory_order_relaxed); }
    bool cancelled() const noexcept { return cancelled_.load(std::memory_order_relaxed); }

    // The engine's side: more work is foreseen, or some of it is done.
    void expect(std::uint64_t units) noexcept;
    void advance(std::uint64_t units) noexcept;

    // The share of the foreseen work done, 0 to 1; it never falls from one call to the next,
    // even when more work is foreseen later. Negative while nothing has been foreseen.
    double progress() const noexcept;

private:
    std::atomic<bool> cancelled_{false};
    std::atomic<std::uint64_t> expected_{0};
    std::atomic<std::uint64_t> done_{0};
    mutable std::atomic<std::uint32_t> shownMillionths_{0};
};

// Binds a control to the calling thread until the scope ends (nullptr binds none); scopes
// nest, and the one before comes back at the end. A task that the engine hands to another
// thread takes the control of the thread that made it (work::current()) and binds it there.
class WorkScope {
public:
    explicit WorkScope(WorkControl* control) noexcept;
    ~WorkScope();
    WorkScope(const WorkScope&) = delete;
    WorkScope& operator=(const WorkScope&) = delete;

private:
    WorkControl* previous_;
};

namespace work {

namespace detail {
extern thread_local WorkControl* boundControl;
}

// The control bound to the calling thread, or nullptr.
WorkControl* current() noexcept;

// Between two blocks of work: throws WorkCancelled if the bound control was cancelled.
inline void checkpoint() {
    const WorkControl* control = detail::boundControl;
    if (control != nullptr && control->cancelled()) throw WorkCancelled{};
}

// The engine's reports to the bound control, if any.
void expect(std::uint64_t units) noexcept;
void advance(std::uint64_t units) noexcept;

// A step ran past the bound that its method proves: throws WorkRefused. Out of line, so
// that the loops that check their bounds carry no more than a call on a path never taken.
[[noreturn]] void refuse();

}  // namespace work
}  // namespace bazolit
