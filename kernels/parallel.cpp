#include "kernels/parallel.hpp"

#include <sched.h>

#include <cstdlib>
#include <string_view>

#include "kernels/progress.hpp"
#include "kernels/work.hpp"

#if BAZOLIT_HAVE_TBB
#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>
#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>
#endif

namespace bazolit::parallel {

namespace {

// The processors the process may run on, 1 where the system does not say.
int affinityThreads() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    const int count = CPU_COUNT(&set);
    return count > 0 ? count : 1;
}

int chosenThreads() {
#if BAZOLIT_HAVE_TBB
    if (const char* text = std::getenv("BAZOLIT_THREADS")) {
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        if (end != text && *end == '\0' && value >= 1) return value > 1024 ? 1024 : int(value);
    }
    return affinityThreads();
#else
    return 1;
#endif
}

#if BAZOLIT_HAVE_TBB
// The arena of the engine's tasks, made on the first long operation that splits its work.
oneapi::tbb::task_arena& arena() {
    static oneapi::tbb::task_arena instance(threads());
    return instance;
}
#endif

}  // namespace

int threads() {
    static const int count = chosenThreads();
    return count;
}

bool enabled() {
    return threads() > 1;
}

void runAll(const Task* tasks, std::size_t count) {
#if BAZOLIT_HAVE_TBB
    if (enabled() && count > 1) {
        WorkControl* const control = work::current();
        arena().execute([&] {
            oneapi::tbb::task_group group;
            for (std::size_t i = 1; i < count; ++i) {
                group.run([&tasks, i, control] {
                    const WorkScope scope(control);
                    const progress::InTask inTask;
                    tasks[i]();
                });
            }
            // The first task on this thread, which would otherwise only wait; its exception
            // still waits for the others, which wait() then cancels.
            try {
                tasks[0]();
            } catch (...) {
                group.cancel();
                group.wait();
                throw;
            }
            group.wait();
        });
        return;
    }
#endif
    for (std::size_t i = 0; i < count; ++i) tasks[i]();
}

void forRanges(std::size_t count, std::size_t grain, void (*body)(void*, std::size_t, std::size_t),
               void* context) {
    if (grain == 0) grain = 1;
#if BAZOLIT_HAVE_TBB
    if (enabled() && count > grain) {
        WorkControl* const control = work::current();
        const std::size_t ranges = (count + grain - 1) / grain;
        arena().execute([&] {
            oneapi::tbb::parallel_for(
                oneapi::tbb::blocked_range<std::size_t>(0, ranges, 1),
                [&](const oneapi::tbb::blocked_range<std::size_t>& r) {
                    const WorkScope scope(control);
                    const progress::InTask inTask;
                    for (std::size_t k = r.begin(); k != r.end(); ++k) {
                        const std::size_t from = k * grain;
                        body(context, from, from + grain < count ? from + grain : count);
                    }
                },
                oneapi::tbb::simple_partitioner());
        });
        return;
    }
#endif
    for (std::size_t from = 0; from < count; from += grain)
        body(context, from, from + grain < count ? from + grain : count);
}

}  // namespace bazolit::parallel
