// The peers table: our engine beside GMP and Python on the same seeded operands, at 10^3 to
// 10^7 digits, with every output compared character for character. The workloads are in
// bench/peers_workloads.cpp (the key in brackets is what --only takes):
//   product of two n-digit numerals, bases 10, 16 and 7     [mul10] [mul16] [mul7]
//   sum of two n-digit numerals, base 10                    [add10]
//   quotient of n by n/2 digits, base 10, cut after 14      [div10]
//   conversion of an n-digit integer 16->10, 10->16, 10->7  [conv16to10] [conv10to16] [conv10to7]
//   conversion of a base-10 fraction of n digits after the  [frac10to16]
//     point to base 16: its first 15 hex digits, cut
// Ours is called through the entry points the window's keys call: OpSumma, OpProizv,
// OpDelenie and Perevod.
//
// Every contender runs in a process of its own for every round (bench/peers_call for ours
// and GMP, bench/peers.py for Python's int and decimal), from text to text: the operands
// are read from files before the clock starts; reading the text, the operation and writing
// the result are timed. The first call of the process is timed alone, as the window's first
// operation of a session runs: tables to build and fresh memory to touch included. The warm
// figure is the best of the calls after it in the same process (at least three and 20 ms,
// or as many as fit in a second). The rounds are interleaved, the contenders taking turns in an
// order where each follows every other equally often (see kTurns), and each cell shows the
// median over the rounds with its spread; the ratio is the median of the rounds' own ratios,
// with their range. Each process's peak resident set (the operands' text included) is kept for
// the memory table at 10^6 digits and up.
//
// A size whose first call is forecast from the smaller sizes past the limit is not started; a
// process still running after twice the limit and five seconds is stopped.
//
// Knobs (a flag wins over its environment variable):
//   --max=N        BAZOLIT_PEERS_MAX     the largest size (default 10000000)
//   --only=K,K     BAZOLIT_PEERS_ONLY    only these workloads
//   --limit=S      BAZOLIT_PEERS_LIMIT   seconds one call may take (10)
//   --rounds=N     BAZOLIT_PEERS_ROUNDS  rounds on every size (5)
//   --seed=N       BAZOLIT_BENCH_SEED    the operands' seed
//   --python=P     BAZOLIT_PYTHON        the interpreter (default python3 from PATH)
//   --script=F     BAZOLIT_PEERS_SCRIPT  the Python driver (default bench/peers.py)
//   --caller=F     BAZOLIT_PEERS_CALLER  the program of ours and GMP (default bench/peers_call)
// The table goes to standard output, progress to standard error. The exit status is 1
// when outputs disagree or a contender fails.

#include <gmp.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/child_process.hpp"
#include "bench/peers_workloads.hpp"
#include "bench/support.hpp"

#ifndef BAZOLIT_PEERS_SCRIPT
#define BAZOLIT_PEERS_SCRIPT "bench/peers.py"
#endif
#ifndef BAZOLIT_PEERS_CALLER
#define BAZOLIT_PEERS_CALLER "bench/peers_call"
#endif

namespace {

namespace fs = std::filesystem;
using bazolit::bench::ChildEnd;
using bazolit::bench::Workload;

struct Settings {
    std::uint64_t maxDigits = 10000000;
    std::set<std::string> only;
    double limit = 10;
    int rounds = 5;
    std::uint64_t seed = bazolit::bench::kDefaultSeed;
    std::string python = "python3";
    std::string script = BAZOLIT_PEERS_SCRIPT;
    std::string caller = BAZOLIT_PEERS_CALLER;
};
Settings settings;

enum Contender { kOurs, kGmp, kPyInt, kPyDecimal, kContenders };
constexpr const char* kNames[kContenders] = {"ours", "GMP", "Python int", "Python decimal"};
constexpr const char* kFileNames[kContenders] = {"ours", "gmp", "int", "decimal"};

// ---- One process of one contender ----

struct Sample {
    double first = 0, warm = 0;  // seconds
    int warmRuns = 0;
    long faults = 0;     // minor page faults of the first call
    double system = 0;   // system seconds of the first call
    long beforeKiB = 0;  // resident before the first call: the operands and the program
    long peakKiB = 0;    // the process's peak resident set
};

struct Cell {
    enum class State { NotApplicable, Ran, OutOfTime, Forecast, Failed };
    State state = State::NotApplicable;
    double forecast = 0;  // seconds, when not started
    std::vector<Sample> samples;
    std::string output;  // the first round's text, until the outputs are compared
};

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// runContender: one process of the contender on the operands in dir; false when it failed
// or ran out of time (the cell's state says which).
bool runContender(int i, const Workload& w, const fs::path& dir, bool keepOutput, Cell& cell) {
    const std::string name = kFileNames[i];
    const fs::path out = dir / ("out-" + name + ".txt"), timing = dir / ("time-" + name + ".txt");
    fs::remove(out);
    fs::remove(timing);
    std::vector<std::string> argv =
        i == kOurs || i == kGmp
            ? std::vector<std::string>{settings.caller, name, w.key, dir.string()}
            : std::vector<std::string>{settings.python, settings.script, w.key, name, dir.string()};
    argv.push_back(keepOutput ? "1" : "0");
    const ChildEnd end = bazolit::bench::runProgram(argv, 2 * settings.limit + 5);
    Sample s;
    std::istringstream line(readFile(timing));
    if (end.how == ChildEnd::How::OutOfTime) {
        cell.state = Cell::State::OutOfTime;
        return false;
    }
    if (end.how != ChildEnd::How::Finished || !(line >> s.first >> s.warm >> s.warmRuns >>
                                                s.faults >> s.system >> s.beforeKiB >> s.peakKiB)) {
        cell.state = Cell::State::Failed;
        return false;
    }
    cell.state = Cell::State::Ran;
    cell.samples.push_back(s);
    if (keepOutput) cell.output = readFile(out);
    return true;
}

// ---- Medians and spreads ----

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 == 1 ? v[m] : (v[m - 1] + v[m]) / 2;
}

template <typename Field>
std::vector<double> column(const Cell& c, Field field) {
    std::vector<double> v;
    for (const Sample& s : c.samples) v.push_back(static_cast<double>(field(s)));
    return v;
}

double firstOf(const Sample& s) {
    return s.first;
}
double warmOf(const Sample& s) {
    return s.warm;
}

// ---- The table ----

struct Row {
    const Workload* workload;
    std::size_t n;
    Cell cells[kContenders];
    std::string verdict;
};

std::string milliseconds(double seconds) {
    const double ms = seconds * 1e3;
    char s[32];
    std::snprintf(s, sizeof s,
                  ms >= 100  ? "%.0f"
                  : ms >= 10 ? "%.1f"
                  : ms >= 1  ? "%.2f"
                             : "%.3g",
                  ms);
    return s;
}

std::string wholeSeconds(double seconds) {
    char s[32];
    std::snprintf(s, sizeof s, "%.3g s", seconds);
    return s;
}

// timeText: the median over the rounds and, from three rounds on, the largest distance of a
// round from it, in per cent.
std::string timeText(const Cell& c, double (*field)(const Sample&)) {
    switch (c.state) {
        case Cell::State::NotApplicable:
            return "n/a";
        case Cell::State::Ran: {
            const std::vector<double> v = column(c, field);
            const double m = median(v);
            std::string text = milliseconds(m);
            if (v.size() >= 3 && m > 0) {
                const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
                const double spread = std::max(m - *lo, *hi - m) / m * 100;
                char s[16];
                std::snprintf(s, sizeof s, " ±%.0f%%", spread);
                text += s;
            }
            return text;
        }
        case Cell::State::OutOfTime:
            return "> " + wholeSeconds(settings.limit);
        case Cell::State::Forecast:
            return "skipped (~" + wholeSeconds(c.forecast) + ")";
        case Cell::State::Failed:
            return "failed";
    }
    return "";
}

// ratioText: ours against the quickest peer of each round (or GMP alone, with gmpOnly),
// the median of those ratios and their range over the rounds.
std::string ratioText(const Row& row, double (*field)(const Sample&), bool gmpOnly = false) {
    const Cell& ours = row.cells[kOurs];
    if (ours.state != Cell::State::Ran) return "—";
    std::vector<double> ratios;
    for (std::size_t r = 0; r < ours.samples.size(); ++r) {
        double best = 0;
        for (int i = kGmp; i < (gmpOnly ? kGmp + 1 : kContenders); ++i) {
            const Cell& c = row.cells[i];
            if (c.state != Cell::State::Ran || r >= c.samples.size()) continue;
            const double t = field(c.samples[r]);
            if (best == 0 || t < best) best = t;
        }
        if (best > 0) ratios.push_back(field(ours.samples[r]) / best);
    }
    if (ratios.empty()) return "—";
    char s[64];
    const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
    if (ratios.size() >= 3) {
        std::snprintf(s, sizeof s, "%.3g (%.3g–%.3g)", median(ratios), *lo, *hi);
    } else {
        std::snprintf(s, sizeof s, "%.3g", median(ratios));
    }
    return s;
}

std::string sizeText(std::size_t n) {
    int k = 0;
    std::size_t m = n;
    while (m >= 10 && m % 10 == 0) m /= 10, ++k;
    return m == 1 ? "10^" + std::to_string(k) : std::to_string(n);
}

// verdict: whether every text that came out agrees with the first, and where one does not.
std::string verdict(Row& row) {
    const Cell* reference = nullptr;
    int referenceIndex = 0, agreeing = 0;
    std::string differing;
    for (int i = 0; i < kContenders; ++i) {
        const Cell& c = row.cells[i];
        if (c.state != Cell::State::Ran) continue;
        if (reference == nullptr) {
            reference = &c;
            referenceIndex = i;
            agreeing = 1;
            continue;
        }
        if (c.output == reference->output) {
            ++agreeing;
            continue;
        }
        const auto& x = reference->output;
        const auto& y = c.output;
        std::size_t at = 0;
        while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
        std::cerr << "MISMATCH " << row.workload->key << " " << sizeText(row.n) << ": "
                  << kNames[referenceIndex] << " gave " << x.size() << " characters, " << kNames[i]
                  << " " << y.size() << "; first difference at " << at << ": \""
                  << x.substr(at > 20 ? at - 20 : 0, 40) << "\" vs \""
                  << y.substr(at > 20 ? at - 20 : 0, 40) << "\"\n";
        differing += (differing.empty() ? "" : ", ") + std::string(kNames[i]);
    }
    if (!differing.empty()) {
        return "**MISMATCH**: " + differing + " against " + kNames[referenceIndex];
    }
    if (agreeing <= 1) return "only one ran";
    return "agree (" + std::to_string(agreeing) + ")";
}

std::string mebibytes(double kib) {
    char s[32];
    std::snprintf(s, sizeof s, "%.1f", kib / 1024);
    return s;
}

void printTimes(const std::vector<Row>& rows) {
    std::printf(
        "| workload | digits | warm: ours | GMP | Python int | Python decimal | ours / best "
        "peer | first call: ours | GMP | Python int | Python decimal | ours / best peer | "
        "ours / GMP | outputs |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|\n");
    for (const Row& row : rows) {
        std::printf("| %s | %s |", row.workload->title.c_str(), sizeText(row.n).c_str());
        for (const Cell& c : row.cells) std::printf(" %s |", timeText(c, warmOf).c_str());
        std::printf(" %s |", ratioText(row, warmOf).c_str());
        for (const Cell& c : row.cells) std::printf(" %s |", timeText(c, firstOf).c_str());
        std::printf(" %s | %s | %s |\n", ratioText(row, firstOf).c_str(),
                    ratioText(row, firstOf, true).c_str(), row.verdict.c_str());
    }
}

// printMemory: the peak resident sets at 10^6 digits and up, with the first call's page
// faults and system time for ours and GMP.
void printMemory(const std::vector<Row>& rows) {
    std::printf(
        "\n| workload | digits | peak MiB: ours | GMP | Python int | Python decimal | ours / "
        "GMP | first-call page faults: ours | GMP | first-call system ms: ours | GMP |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    auto medianOf = [](const Cell& c, auto field) {
        return c.state == Cell::State::Ran ? median(column(c, field)) : -1.0;
    };
    auto text = [](double v, const std::string& shown) { return v < 0 ? std::string("—") : shown; };
    for (const Row& row : rows) {
        if (row.n < 1000000) continue;
        double peak[kContenders];
        std::printf("| %s | %s |", row.workload->title.c_str(), sizeText(row.n).c_str());
        for (int i = 0; i < kContenders; ++i) {
            peak[i] = medianOf(row.cells[i], [](const Sample& s) { return s.peakKiB; });
            std::printf(" %s |", text(peak[i], mebibytes(peak[i])).c_str());
        }
        char ratio[32] = "—";
        if (peak[kOurs] > 0 && peak[kGmp] > 0) {
            std::snprintf(ratio, sizeof ratio, "%.2f", peak[kOurs] / peak[kGmp]);
        }
        std::printf(" %s |", ratio);
        for (int i : {kOurs, kGmp}) {
            const double f = medianOf(row.cells[i], [](const Sample& s) { return s.faults; });
            std::printf(" %s |", text(f, std::to_string(static_cast<long>(f))).c_str());
        }
        for (int i : {kOurs, kGmp}) {
            const double t = medianOf(row.cells[i], [](const Sample& s) { return s.system; });
            std::printf(" %s |", text(t, milliseconds(t)).c_str());
        }
        std::printf("\n");
    }
}

void printTable(const std::vector<Row>& rows, const std::string& versions, double wallSeconds) {
    std::printf(
        "Seed %llu; times in ms, text in and text out; the median of %d interleaved rounds, "
        "± the largest distance of a round from it; one process per contender and round; "
        "a call may take %s. The whole run took %.0f s.\n",
        static_cast<unsigned long long>(settings.seed), settings.rounds,
        wholeSeconds(settings.limit).c_str(), wallSeconds);
#if defined(__clang__)
    const char* compiler = "clang";
#else
    const char* compiler = "g++";
#endif
    std::printf("GMP %s; %s; our engine built with %s %s.\n\n", gmp_version, versions.c_str(),
                compiler, __VERSION__);
    printTimes(rows);
    printMemory(rows);
    long baseKiB = 0;
    for (const Row& row : rows) {
        for (const Sample& s : row.cells[kOurs].samples) baseKiB = std::max(baseKiB, s.beforeKiB);
    }
    std::vector<std::string> notes;
    for (const Row& row : rows) {
        const std::string note = row.workload->title + ": " + row.workload->missing + ".";
        if (!row.workload->missing.empty() &&
            std::find(notes.begin(), notes.end(), note) == notes.end()) {
            notes.push_back(note);
        }
    }
    std::printf("\nNotes.\n\n");
    for (const auto& note : notes) std::printf("- n/a, %s\n", note.c_str());
    std::printf(
        "- warm: the best of the calls after the first in one process; first call: the "
        "first call of a fresh process.\n"
        "- \"> limit\": stopped at the time limit; \"skipped (~t)\": forecast from the "
        "smaller sizes past the limit, so not started.\n"
        "- peak MiB: the peak resident set of the contender's process, the operands' text "
        "included; ours and GMP run in the same program, which held up to %.1f MiB before "
        "its first call.\n"
        "- outputs: the first round's texts, compared character for character with ours "
        "(with GMP's where ours did not run); every warm call's text is checked against "
        "its process's first.\n",
        static_cast<double>(baseKiB) / 1024);
}

// pythonVersions: the interpreter's and libmpdec's versions, or "" when Python cannot run.
std::string pythonVersions(const fs::path& dir) {
    const ChildEnd end =
        bazolit::bench::runProgram({settings.python, settings.script, "version", dir.string()}, 60);
    if (end.how != ChildEnd::How::Finished) return "";
    std::string v = readFile(dir / "version.txt");
    while (!v.empty() && (v.back() == '\n' || v.back() == '\r')) v.pop_back();
    return v;
}

fs::path makeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "bazolit-peers-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    return pattern;
}

// The contenders' turns in each round. Over four rounds every contender runs right after
// each of the others once (a Williams square), since the process before a first call decides
// how much of the caches it finds cold: in an order that rotated, every contender followed
// the same one in every round, ours a Python process and GMP ours, and a first call of 10^4
// digits after a Python process took about 26 us longer for ours and 15 for GMP (a tenth of
// either's first conversion there).
constexpr int kTurns[kContenders][kContenders] = {
    {kOurs, kGmp, kPyDecimal, kPyInt},
    {kGmp, kPyInt, kOurs, kPyDecimal},
    {kPyInt, kPyDecimal, kGmp, kOurs},
    {kPyDecimal, kOurs, kPyInt, kGmp},
};

// runRow: every round of one workload at one size; false when a contender failed.
bool runRow(Row& row, const bool applies[kContenders], bazolit::bench::Growth growth[],
            const fs::path& dir) {
    const Workload& w = *row.workload;
    for (int i = 0; i < kContenders; ++i) {
        if (!applies[i]) continue;
        const double forecast = bazolit::bench::forecastSeconds(growth[i], double(row.n));
        if (forecast > settings.limit) {
            row.cells[i].state = Cell::State::Forecast;
            row.cells[i].forecast = forecast;
        }
    }
    bool running[kContenders];
    for (int i = 0; i < kContenders; ++i) {
        running[i] = applies[i] && row.cells[i].state != Cell::State::Forecast;
    }
    for (int round = 0; round < settings.rounds; ++round) {
        for (int turn = 0; turn < kContenders; ++turn) {
            const int i = kTurns[round % kContenders][turn];
            if (!running[i]) continue;
            running[i] = runContender(i, w, dir, round == 0, row.cells[i]);
        }
    }
    bool failed = false;
    for (int i = 0; i < kContenders; ++i) {
        if (!applies[i]) continue;
        const Cell& cell = row.cells[i];
        if (cell.state == Cell::State::Ran) {
            growth[i].emplace_back(double(row.n), median(column(cell, firstOf)));
        } else if (cell.state == Cell::State::OutOfTime) {
            growth[i].emplace_back(double(row.n), settings.limit);
        }
        failed |= cell.state == Cell::State::Failed;
        std::cerr << w.key << " " << sizeText(row.n) << " " << kNames[i] << ": warm "
                  << timeText(cell, warmOf) << ", first " << timeText(cell, firstOf) << "\n";
    }
    row.verdict = verdict(row);
    // The outputs have been compared; the table needs only the times.
    for (Cell& c : row.cells) std::string().swap(c.output);
    return !failed && row.verdict.find("MISMATCH") == std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    using bazolit::bench::count;
    using bazolit::bench::knob;
    settings.maxDigits =
        count(knob(argc, argv, "max", "BAZOLIT_PEERS_MAX", ""), settings.maxDigits);
    settings.limit = bazolit::bench::seconds(knob(argc, argv, "limit", "BAZOLIT_PEERS_LIMIT", ""),
                                             settings.limit);
    settings.seed =
        count(knob(argc, argv, "seed", "BAZOLIT_BENCH_SEED", ""), bazolit::bench::kDefaultSeed);
    settings.rounds =
        std::max(1, static_cast<int>(count(knob(argc, argv, "rounds", "BAZOLIT_PEERS_ROUNDS", ""),
                                           static_cast<std::size_t>(settings.rounds))));
    settings.python = knob(argc, argv, "python", "BAZOLIT_PYTHON", settings.python);
    settings.script = knob(argc, argv, "script", "BAZOLIT_PEERS_SCRIPT", settings.script);
    settings.caller = knob(argc, argv, "caller", "BAZOLIT_PEERS_CALLER", settings.caller);
    std::istringstream only(knob(argc, argv, "only", "BAZOLIT_PEERS_ONLY", ""));
    for (std::string key; std::getline(only, key, ',');) {
        if (!key.empty()) settings.only.insert(key);
    }
    if (argc > 1) {
        std::cerr << "unknown argument " << argv[1] << "; see the top of bench/peers.cpp\n";
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    const fs::path dir = makeTempDir();
    const std::string versions = pythonVersions(dir);
    const bool python = !versions.empty();
    if (!python) std::cerr << "Python peers left out: " << settings.python << " did not run\n";

    std::vector<Row> rows;
    bool failed = false;
    for (const Workload& w : bazolit::bench::peersWorkloads()) {
        if (!settings.only.empty() && settings.only.count(w.key) == 0) continue;
        bazolit::bench::Growth growth[kContenders];
        for (std::size_t n = 1000; n <= settings.maxDigits && n <= 10000000; n *= 10) {
            Row row{&w, n, {}, {}};
            const bazolit::bench::Inputs in = w.make(n, settings.seed);
            writeFile(dir / "a.txt", in.a);
            writeFile(dir / "b.txt", in.b);
            const bool applies[kContenders] = {true, true, python && w.pyInt,
                                               python && w.pyDecimal};
            failed |= !runRow(row, applies, growth, dir);
            rows.push_back(std::move(row));
        }
    }
    fs::remove_all(dir);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printTable(rows, python ? versions : "Python peers not run", wall);
    return failed ? 1 : 0;
}
