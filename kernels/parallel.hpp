#pragma once
// The kernels' threads. Long work is cut into tasks that run on the threads of one task
// arena (oneTBB), as many as the process may run on (its CPU affinity) or as
// BAZOLIT_THREADS says; with one thread, or where the build has no task library, every
// task runs in turn on the calling thread, and the engine is what it is on one core.
//
// Every task runs under the WorkControl of the thread that made it (work::current()), so
// that a checkpoint inside it sees the caller's cancel flag. The first task to throw
// cancels the tasks of its group that have not started; the others stop at their next
// checkpoint, and once all have ended the exception reaches the caller. Results never
// depend on the number of threads: a task computes the same words wherever it runs.
//
// The tables the kernels keep per thread (transform roots, conversion towers) belong to
// the calling thread: a task reads those its caller handed it and never builds its own.

#include <cstddef>
#include <type_traits>
#include <utility>

namespace bazolit::parallel {

// The threads long work may use: BAZOLIT_THREADS where it is set to a number from 1 up,
// else the processors of the process's CPU affinity; 1 where the build has no task library.
// Read once.
int threads();

// Whether work may be split at all: more than one thread.
bool enabled();

// Starts the threads of the arena now, and returns once each has run a task (at most 100 ms
// later). The task library otherwise starts them as long work first wakes them, some while
// that work runs: a thread it cannot start then, with the memory taken, ends the program,
// as the library tells no caller. For a program's start-up (limbs::prepare); the threads
// then sleep until there is work.
void startThreads();

// A borrowed callable: the caller keeps it alive while it runs.
class Task {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Task>>>
    Task(F& f) : object_(&f), call_([](void* o) { (*static_cast<F*>(o))(); }) {}
    void operator()() const { call_(object_); }

private:
    void* object_;
    void (*call_)(void*);
};

// Runs tasks[0 .. count) side by side and returns when all have ended; an exception of one
// reaches the caller after the others have stopped.
void runAll(const Task* tasks, std::size_t count);

// Runs body(from, to) over [0, count) cut into ranges of `grain` (the last one shorter),
// side by side.
void forRanges(std::size_t count, std::size_t grain, void (*body)(void*, std::size_t, std::size_t),
               void* context);

// Runs the callables side by side (on the calling thread in turn where splitting is off).
template <class... F>
void invoke(F&&... f) {
    const Task tasks[] = {Task(f)...};
    runAll(tasks, sizeof...(F));
}

// body(from, to) for ranges of `grain` covering [0, count), side by side.
template <class Body>
void forEach(std::size_t count, std::size_t grain, Body&& body) {
    using B = std::remove_reference_t<Body>;
    forRanges(
        count, grain,
        [](void* b, std::size_t from, std::size_t to) { (*static_cast<B*>(b))(from, to); },
        const_cast<void*>(static_cast<const void*>(&body)));
}

}  // namespace bazolit::parallel
