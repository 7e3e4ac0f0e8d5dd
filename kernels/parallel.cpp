#include "kernels/parallel.hpp"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "kernels/progress.hpp"
#include "kernels/work.hpp"

#if BAZOLIT_PLAIN_THREADS
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>
#elif BAZOLIT_HAVE_TBB
#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>
#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>

#include <atomic>
#include <chrono>
#include <thread>
#endif

namespace bazolit::parallel {

namespace {

#if BAZOLIT_HAVE_TBB || BAZOLIT_PLAIN_THREADS
// The processors the process may run on, 1 where the system does not say.
int affinityThreads() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    const int count = CPU_COUNT(&set);
    return count > 0 ? count : 1;
}
#endif

int chosenThreads() {
#if BAZOLIT_HAVE_TBB || BAZOLIT_PLAIN_THREADS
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

#if BAZOLIT_PLAIN_THREADS
// The ThreadSanitizer build's tasks: a plain pool of threads()-1 threads behind one mutex, so
// that the sanitizer sees every hand-over (it cannot see those inside the task library, which
// is not built with it). A thread that waits for its tasks runs its queued ones meanwhile, so
// that nested tasks never wait on a pool whose threads all wait. The kernels' code runs as
// under the task library.
class Pool {
public:
    struct Group {
        std::size_t pending = 0;
        std::exception_ptr first;
    };
    struct Job {
        std::function<void()> work;
        Group* group;
    };

    static Pool& instance() {
        static Pool* pool = new Pool(threads() - 1);  // its threads live as long as the process
        return *pool;
    }

    // Runs jobs[1 ..) on the pool and jobs[0] here, then helps until all have ended.
    void run(std::vector<std::function<void()>>& jobs) {
        Group group;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            group.pending = jobs.size() - 1;
            for (std::size_t i = 1; i < jobs.size(); ++i)
                queue_.push_back({std::move(jobs[i]), &group});
        }
        changed_.notify_all();
        runOne({std::move(jobs[0]), nullptr}, group);
        std::unique_lock<std::mutex> lock(mutex_);
        while (group.pending != 0) {
            // The newest job of its own group: a job of another group (the other half of a
            // conversion) run here, on the stack of the work this thread waits in, would use
            // the tables this thread keeps while that work has them in use. Its own jobs it
            // can always run, so no wait goes on for ever.
            auto own = std::find_if(queue_.rbegin(), queue_.rend(),
                                    [&](const Job& job) { return job.group == &group; });
            if (own != queue_.rend()) {
                Job job = std::move(*own);
                queue_.erase(std::next(own).base());
                lock.unlock();
                runOne(std::move(job), group);
                lock.lock();
            } else {
                changed_.wait(lock);
            }
        }
        if (group.first) std::rethrow_exception(group.first);
    }

private:
    explicit Pool(int count) {
        for (int i = 0; i < count; ++i) std::thread([this] { serve(); }).detach();
    }

    void serve() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return !queue_.empty(); });
            Job job = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            Group unused;
            runOne(std::move(job), unused);
            lock.lock();
        }
    }

    // A job's exception is kept for its group; the group learns that the job has ended.
    void runOne(Job job, Group& own) {
        std::exception_ptr failure;
        try {
            job.work();
        } catch (...) {
            failure = std::current_exception();
        }
        Group& group = job.group != nullptr ? *job.group : own;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (failure && !group.first) group.first = failure;
            if (job.group != nullptr) --group.pending;
        }
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
};

// count bodies as jobs of one group, each under the caller's control.
template <class Body>
void onThreads(std::size_t count, Body body) {
    WorkControl* const control = work::current();
    std::vector<std::function<void()>> jobs;
    for (std::size_t i = 0; i < count; ++i) {
        jobs.emplace_back([&body, control, i, first = i == 0] {
            const WorkScope scope(control);
            if (first) return body(i);
            const progress::InTask inTask;
            body(i);
        });
    }
    Pool::instance().run(jobs);
}
#elif BAZOLIT_HAVE_TBB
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

void startThreads() {
    if (!enabled()) return;
#if BAZOLIT_PLAIN_THREADS
    Pool::instance();
#elif BAZOLIT_HAVE_TBB
    // As many tasks as the arena has threads, each held until all have begun, so that each
    // runs on a thread of its own and the task library has started every one; held 100 ms
    // at most, where fewer threads come.
    const int count = threads();
    std::atomic<int> begun{0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    arena().execute([&] {
        oneapi::tbb::task_group group;
        for (int i = 0; i < count; ++i) {
            group.run([&] {
                ++begun;
                while (begun.load() < count && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::yield();
            });
        }
        group.wait();
    });
#endif
}

void runAll(const Task* tasks, std::size_t count) {
#if BAZOLIT_PLAIN_THREADS
    if (enabled() && count > 1) return onThreads(count, [&](std::size_t i) { tasks[i](); });
#elif BAZOLIT_HAVE_TBB
    if (enabled() && count > 1) {
        WorkControl* const control = work::current();
        // Isolated, so that a thread waiting for these tasks takes no task of another
        // split meanwhile: the tables a thread keeps (transform roots) are in use by the
        // work it waits in, and a foreign task on its stack would use them too.
        arena().execute([&] {
            oneapi::tbb::this_task_arena::isolate([&] {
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
        });
        return;
    }
#endif
    for (std::size_t i = 0; i < count; ++i) tasks[i]();
}

void forRanges(std::size_t count, std::size_t grain, void (*body)(void*, std::size_t, std::size_t),
               void* context) {
    if (grain == 0) grain = 1;
#if BAZOLIT_PLAIN_THREADS
    if (enabled() && count > grain) {
        // As many threads as the process may use, each taking every threads()-th range.
        const std::size_t ranges = (count + grain - 1) / grain;
        const std::size_t workers =
            std::min<std::size_t>(ranges, static_cast<std::size_t>(threads()));
        return onThreads(workers, [&](std::size_t w) {
            for (std::size_t k = w; k < ranges; k += workers) {
                const std::size_t from = k * grain;
                body(context, from, from + grain < count ? from + grain : count);
            }
        });
    }
#elif BAZOLIT_HAVE_TBB
    if (enabled() && count > grain) {
        WorkControl* const control = work::current();
        const std::size_t ranges = (count + grain - 1) / grain;
        arena().execute([&] {
            oneapi::tbb::this_task_arena::isolate([&] {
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
        });
        return;
    }
#endif
    for (std::size_t from = 0; from < count; from += grain)
        body(context, from, from + grain < count ? from + grain : count);
}

}  // namespace bazolit::parallel
