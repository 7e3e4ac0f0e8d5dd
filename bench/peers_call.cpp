// peers_call CONTENDER WORKLOAD DIR OUTPUT: one contender's calls of one workload, in a
// process of their own, for the peers table (bench/peers.cpp starts one per contender and
// round). CONTENDER is "ours" or "gmp"; the operands come from DIR/a.txt and DIR/b.txt.
//
// The first call is timed alone: it is what the window's first operation of a session
// costs, tables to build and fresh memory to touch included. The calls after it are the
// warm ones, under the rule every contender follows (warmRule below). Each must give the
// first call's text, or the exit status is 3.
//
// Written to DIR/time-CONTENDER.txt: "first warm runs faults system before peak", the first
// call's seconds, the best warm call's seconds and how many warm calls ran, the minor page
// faults and system seconds of the first call, the resident KiB before it and the peak
// resident KiB of the process. With OUTPUT
// "1" the first call's text goes to DIR/out-CONTENDER.txt.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/child_process.hpp"
#include "bench/peers_workloads.hpp"
#include "engine/engine.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The whole file in one allocation of its size, as the window holds a pasted numeral. A
// stream grown by doubling left some 20 MiB of freed but resident heap behind it at 10^7
// digits, holes that one contender's blocks happened to fit and another's did not, so that
// the peaks measured the reading as much as the call.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string text(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double systemSeconds(const rusage& u) {
    return static_cast<double>(u.ru_stime.tv_sec) + static_cast<double>(u.ru_stime.tv_usec) / 1e6;
}

// warmRule: the warm calls end once they have taken a second in all, or once three have run
// and 20 ms have passed. A slow call is thus repeated once, a quick one a few hundred times
// at most, never thousands.
bool warmRuleDone(int runs, double total) {
    return total >= 1.0 || (runs >= 3 && total >= 0.02);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s ours|gmp WORKLOAD DIR OUTPUT\n", argv[0]);
        return 2;
    }
    const std::string contender = argv[1], dir = argv[3];
    const bazolit::bench::Workload* w = bazolit::bench::findWorkload(argv[2]);
    if (w == nullptr || (contender != "ours" && contender != "gmp")) return 2;
    const bazolit::bench::Run& run = contender == "ours" ? w->ours : w->gmp;
    // Our first call is timed as the window's first operation meets it: after the program's
    // start-up call, which maps the engine's code in and makes its per-thread tables.
    if (contender == "ours") bazolit::prepareEngine();
    const bazolit::bench::Inputs in{readFile(dir + "/a.txt"), readFile(dir + "/b.txt")};

    const long beforeKiB = bazolit::bench::residentKiB();
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    auto start = Clock::now();
    const std::string first = run(in);
    const double firstSeconds = secondsSince(start);
    getrusage(RUSAGE_SELF, &after);

    double best = 0, total = 0;
    int runs = 0;
    do {
        start = Clock::now();
        const std::string again = run(in);
        const double t = secondsSince(start);
        if (again != first) return 3;
        best = runs == 0 ? t : std::min(best, t);
        total += t;
        ++runs;
    } while (!warmRuleDone(runs, total));

    if (std::string(argv[4]) == "1") {
        std::ofstream(dir + "/out-" + contender + ".txt", std::ios::binary) << first;
    }
    std::ofstream timing(dir + "/time-" + contender + ".txt");
    char line[200];
    std::snprintf(line, sizeof line, "%.9g %.9g %d %ld %.6f %ld %ld\n", firstSeconds, best, runs,
                  after.ru_minflt - before.ru_minflt, systemSeconds(after) - systemSeconds(before),
                  beforeKiB, bazolit::bench::peakResidentKiB());
    timing << line;
    return timing ? 0 : 1;
}
