#pragma once
// Measurements in child processes, each with a deadline, so that a contender too slow for a
// size can be stopped, and so that the peak memory of one measurement is its own.

#include <functional>
#include <string>
#include <vector>

namespace bazolit::bench {

struct ChildEnd {
    enum class How { Finished, Failed, OutOfTime };
    How how = How::Failed;
    long maxRssKiB = 0;  // the child's peak resident set, as the kernel counts it
};

// runForked: runs `work` in a forked copy of this process; its return value is the child's
// exit status, 0 for success. The child is killed once `limitSeconds` have passed.
ChildEnd runForked(const std::function<int()>& work, double limitSeconds);

// runProgram: runs the program argv[0] (looked up in PATH) with the arguments argv[1..],
// killed once `limitSeconds` have passed. Its output goes where ours goes.
ChildEnd runProgram(const std::vector<std::string>& argv, double limitSeconds);

// residentKiB: the resident set of this process now.
long residentKiB();

// peakResidentKiB: the peak resident set of this process since it started its program.
// (A child's ru_maxrss from wait4 is no measure of that on Linux: a child started with
// posix_spawn keeps the high-water mark of the parent's memory it shared until exec.)
long peakResidentKiB();

// releaseFreeMemory: hands freed heap pages back to the system, so that a child forked next
// starts without resident pages it does not use.
void releaseFreeMemory();

}  // namespace bazolit::bench
