/*
 * Runs work in a child process, either a fork of this one or a spawned program, and reports how it
 * ended and its peak memory. Both starters hand the pid to one wait loop, which reaps the child; a
 * child that cannot be started comes back as the default Failed with 0 KiB. The remaining
 * functions deal with this process's own memory.
 */
#include "bench/child_process.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

extern char** environ;

namespace bazolit::bench {
namespace {

// awaitChild: waits for the child, polling so that the deadline can be kept; the polling
// does not disturb a measurement, which the child times itself.
ChildEnd awaitChild(pid_t pid, double limitSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(limitSeconds));
    ChildEnd end;
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return end;
        if (Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            // A blocking wait, since the killed child must still be reaped: otherwise it would
            // stay a zombie and its usage would be unknown.
            while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
            }
            end.how = ChildEnd::How::OutOfTime;
            end.maxRssKiB = usage.ru_maxrss;
            return end;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    end.maxRssKiB = usage.ru_maxrss;
    // Death by a signal counts as Failed, like a nonzero exit status.
    end.how = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildEnd::How::Finished
                                                            : ChildEnd::How::Failed;
    return end;
}

}  // namespace

ChildEnd runForked(const std::function<int()>& work, double limitSeconds) {
    // Text still buffered here would be copied into the child and written twice, as both processes
    // flush it.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        int status = 1;
        try {
            status = work();
        } catch (...) {
            status = 1;
        }
        // No destructors and no atexit handlers: they belong to the parent.
        std::fflush(nullptr);
        _exit(status);
    }
    return awaitChild(pid, limitSeconds);
}

ChildEnd runProgram(const std::vector<std::string>& argv, double limitSeconds) {
    std::vector<char*> args;
    // The pointers borrow argv's strings, which outlive the spawn call.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::fflush(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return {};
    return awaitChild(pid, limitSeconds);
}

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    // The second field counts pages: with 4096-byte pages, 300 of them give 300 * 4 = 1200 KiB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long peakResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // Skips the 6 characters of the label; atol passes over the blanks and stops at the unit.
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

void releaseFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace bazolit::bench
