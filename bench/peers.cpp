// The peers table: our engine beside GMP and Python on the same seeded operands, at 10^3,
// 10^4, 10^5 and 10^6 digits, with every output compared character for character.
//
// Workloads (the key in brackets is what --only takes):
//   product of two n-digit numerals, bases 10, 16 and 7     [mul10] [mul16] [mul7]
//   sum of two n-digit numerals, base 10                    [add10]
//   quotient of n by n/2 digits, base 10, cut after 14      [div10]
//     fraction digits: floor(a * 10^14 / b) with the point set 14 digits from the right
//   conversion of an n-digit integer 16->10, 10->16, 10->7  [conv16to10] [conv10to16] [conv10to7]
//   conversion of a base-10 fraction of n digits after the  [frac10to16]
//     point to base 16: its first 15 hex digits, cut, as floor(f * 16^15 / 10^n)
//
// Every contender is timed from text to text: reading the operands, the operation and
// writing the result, the best of a few runs (at least three and 0.2 s, or a single run
// once 2 s have passed). Ours runs in a forked child, which keeps its peak memory apart
// and lets a run be stopped at the time limit; GMP (mpz_set_str, the operation,
// mpz_get_str) runs in this process; Python's int and decimal run in a python3 child that
// reads the operands from files in a temporary folder and times itself (bench/peers.py).
// A size whose run is forecast from the smaller sizes at over 1.5 times the limit is not
// started.
//
// Knobs (a flag wins over its environment variable):
//   --max=N        BAZOLIT_PEERS_MAX     the largest size (default 1000000)
//   --only=K,K     BAZOLIT_PEERS_ONLY    only these workloads
//   --limit=S      BAZOLIT_PEERS_LIMIT   seconds one contender may take on one size (20)
//   --rounds=N     BAZOLIT_PEERS_ROUNDS  turns of every contender on a size whose runs are
//                                        quick (below 50 ms), each keeping its best (3)
//   --seed=N       BAZOLIT_BENCH_SEED    the operands' seed
//   --python=P     BAZOLIT_PYTHON        the interpreter (default python3 from PATH)
//   --script=F     BAZOLIT_PEERS_SCRIPT  the Python driver (default bench/peers.py)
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
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/child_process.hpp"
#include "bench/support.hpp"
#include "engine/engine.hpp"

#ifndef BAZOLIT_PEERS_SCRIPT
#define BAZOLIT_PEERS_SCRIPT "bench/peers.py"
#endif

namespace {

namespace fs = std::filesystem;
using bazolit::bench::ChildEnd;
using bazolit::bench::NonZero;

constexpr int kQuotientFractionDigits = 14;
constexpr int kHexFractionDigits = 15;

struct Settings {
    std::uint64_t maxDigits = 1000000;
    std::set<std::string> only;
    double limit = 20;
    int rounds = 3;
    std::uint64_t seed = bazolit::bench::kDefaultSeed;
    std::string python = "python3";
    std::string script = BAZOLIT_PEERS_SCRIPT;
};
Settings settings;

// ---- Operands and the runs that turn them into text ----

struct Inputs {
    std::string a, b;  // a fraction workload holds "0." and the digits in a
};
using Run = std::function<std::string(const Inputs&)>;

std::string digits(std::size_t n, int base, unsigned operand, NonZero nonZero = NonZero::First) {
    return bazolit::bench::randomDigits(n, base, settings.seed, operand, nonZero);
}

// An mpz_t that frees itself, read from and written to text.
class Mpz {
public:
    Mpz() { mpz_init(v_); }
    Mpz(const char* text, int base) {
        mpz_init(v_);
        if (mpz_set_str(v_, text, base) != 0) throw std::invalid_argument("not a numeral");
    }
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
    ~Mpz() { mpz_clear(v_); }

    mpz_ptr get() { return v_; }

    // text: the digits in the base, capital letters above 9 as ours has them.
    std::string text(int base) const {
        std::string s(mpz_sizeinbase(v_, base) + 2, '\0');
        mpz_get_str(s.data(), base > 10 ? -base : base, v_);
        s.resize(s.find('\0'));
        return s;
    }

private:
    mpz_t v_;
};

// placePoint: the quotient digits of floor(a * 10^k / b) as the numeral of a / b cut after k
// fraction digits: the point k digits from the right, trailing zeros and a bare point gone.
std::string placePoint(std::string q, int k) {
    const auto width = static_cast<std::size_t>(k);
    if (q.size() <= width) q.insert(0, width + 1 - q.size(), '0');
    q.insert(q.size() - width, 1, '.');
    while (q.back() == '0') q.pop_back();
    if (q.back() == '.') q.pop_back();
    return q;
}

// hexFraction: "0." and the 15 hex digits of a cut fraction, trailing zeros gone; "0" when
// all are zero. `hex` is the integer floor(f * 16^15), so leading zeros are put back first.
std::string hexFraction(std::string hex) {
    const auto width = static_cast<std::size_t>(kHexFractionDigits);
    if (hex.size() < width) hex.insert(0, width - hex.size(), '0');
    while (!hex.empty() && hex.back() == '0') hex.pop_back();
    return hex.empty() ? "0" : "0." + hex;
}

// ---- Workloads ----

enum Contender { kOurs, kGmp, kPyInt, kPyDecimal, kContenders };
constexpr const char* kNames[kContenders] = {"ours", "GMP", "Python int", "Python decimal"};
constexpr const char* kPyPeers[kContenders] = {nullptr, nullptr, "int", "decimal"};

struct Workload {
    std::string key, title;
    std::function<Inputs(std::size_t)> make;
    Run ours, gmp;
    bool pyInt = false, pyDecimal = false;
    std::string missing;  // why a peer has no column entry, for the notes
};

std::vector<Workload> workloads() {
    std::vector<Workload> list;
    for (int base : {10, 16, 7}) {
        const std::string osn = std::to_string(base);
        list.push_back({
            "mul" + osn,
            "product, base " + osn,
            [base](std::size_t n) {
                return Inputs{digits(n, base, 1), digits(n, base, 2)};
            },
            [osn](const Inputs& in) { return bazolit::Proizv(in.a, in.b, osn); },
            [base](const Inputs& in) {
                Mpz x(in.a.c_str(), base), y(in.b.c_str(), base);
                mpz_mul(x.get(), x.get(), y.get());
                return x.text(base);
            },
            base != 7,
            base == 10,
            base == 10   ? ""
            : base == 16 ? "decimal works in base 10 only"
                         : "Python int reads base 7 but writes only bases 2, 8, 10 and 16; "
                           "decimal works in base 10 only",
        });
    }
    list.push_back({
        "add10",
        "sum, base 10",
        [](std::size_t n) {
            return Inputs{digits(n, 10, 1), digits(n, 10, 2)};
        },
        [](const Inputs& in) { return bazolit::Summa(in.a, in.b, "10"); },
        [](const Inputs& in) {
            Mpz x(in.a.c_str(), 10), y(in.b.c_str(), 10);
            mpz_add(x.get(), x.get(), y.get());
            return x.text(10);
        },
        true,
        true,
        "",
    });
    list.push_back({
        "div10",
        "quotient n / (n/2) digits, base 10",
        [](std::size_t n) {
            return Inputs{digits(n, 10, 1), digits(n / 2, 10, 2)};
        },
        [](const Inputs& in) { return bazolit::Delenie(in.a, in.b, "10"); },
        [](const Inputs& in) {
            Mpz x(in.a.c_str(), 10), y(in.b.c_str(), 10), scale;
            mpz_ui_pow_ui(scale.get(), 10, kQuotientFractionDigits);
            mpz_mul(x.get(), x.get(), scale.get());
            mpz_tdiv_q(x.get(), x.get(), y.get());
            return placePoint(x.text(10), kQuotientFractionDigits);
        },
        true,
        true,
        "",
    });
    for (auto [from, to] : {std::pair{16, 10}, {10, 16}, {10, 7}}) {
        const std::string oldOsn = std::to_string(from), newOsn = std::to_string(to);
        list.push_back({
            "conv" + oldOsn + "to" + newOsn,
            "integer " + oldOsn + " -> " + newOsn,
            [from](std::size_t n) {
                return Inputs{digits(n, from, 1), ""};
            },
            [oldOsn, newOsn](const Inputs& in) { return bazolit::Perevod(in.a, oldOsn, newOsn); },
            [from, to](const Inputs& in) { return Mpz(in.a.c_str(), from).text(to); },
            to != 7,
            false,
            to == 7 ? "Python int writes no base 7; decimal has no radix conversion"
                    : "decimal has no radix conversion",
        });
    }
    list.push_back({
        "frac10to16",
        "fraction 10 -> 16",
        [](std::size_t n) {
            return Inputs{"0." + digits(n, 10, 1, NonZero::Last), ""};
        },
        [](const Inputs& in) { return bazolit::Perevod(in.a, "10", "16"); },
        [](const Inputs& in) {
            Mpz f(in.a.c_str() + 2, 10), scale;
            mpz_mul_2exp(f.get(), f.get(), 4 * kHexFractionDigits);
            mpz_ui_pow_ui(scale.get(), 10, in.a.size() - 2);
            mpz_tdiv_q(f.get(), f.get(), scale.get());
            return hexFraction(f.text(16));
        },
        true,
        true,
        "",
    });
    return list;
}

// ---- Measuring ----

struct Best {
    std::string first;  // the text of the first run
    double seconds = 0;
    int runs = 0;
};

// bestOf: the rule of every contender: at least three runs and 0.2 s, or one past 2 s; with
// a time limit under 8 s the two marks shrink to a tenth and a quarter of it, so that the
// repeats of a quick run never reach the limit.
Best bestOf(const Run& run, const Inputs& in) {
    const double few = std::min(0.2, settings.limit / 10),
                 enough = std::min(2.0, settings.limit / 4);
    using Clock = std::chrono::steady_clock;
    Best best;
    double total = 0;
    for (;;) {
        const auto start = Clock::now();
        std::string out = run(in);
        const double t = std::chrono::duration<double>(Clock::now() - start).count();
        if (best.runs == 0) {
            best.first = std::move(out);
            best.seconds = t;
        }
        best.seconds = std::min(best.seconds, t);
        ++best.runs;
        total += t;
        if (total >= enough || (best.runs >= 3 && total >= few)) return best;
    }
}

struct Cell {
    enum class State { NotApplicable, Ran, OutOfTime, Forecast, Failed };
    State state = State::NotApplicable;
    double seconds = 0;  // the best run, or the forecast when not started
    int runs = 0;
    std::string output;
    long maxRssKiB = 0, baseRssKiB = 0;  // ours only: the child's peak and the harness's share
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

// readTiming: "best_seconds runs", as both children write it, into the cell.
bool readTiming(const fs::path& path, Cell& cell) {
    std::istringstream in(readFile(path));
    return static_cast<bool>(in >> cell.seconds >> cell.runs);
}

Cell runOurs(const Workload& w, const Inputs& in, const fs::path& dir) {
    Cell cell;
    bazolit::bench::releaseFreeMemory();
    const ChildEnd end = bazolit::bench::runForked(
        [&] {
            // What the child has resident before it starts is the harness's, not ours.
            const long startKiB = bazolit::bench::residentKiB();
            const Best best = bestOf(w.ours, in);
            writeFile(dir / "out-ours.txt", best.first);
            char timing[64];
            std::snprintf(timing, sizeof timing, "%.9g %d %ld\n", best.seconds, best.runs,
                          startKiB);
            writeFile(dir / "time-ours.txt", timing);
            return 0;
        },
        settings.limit);
    cell.maxRssKiB = end.maxRssKiB;
    if (end.how == ChildEnd::How::OutOfTime) {
        cell.state = Cell::State::OutOfTime;
    } else if (end.how == ChildEnd::How::Finished && readTiming(dir / "time-ours.txt", cell)) {
        cell.state = Cell::State::Ran;
        cell.output = readFile(dir / "out-ours.txt");
        std::istringstream(readFile(dir / "time-ours.txt")) >> cell.seconds >> cell.runs >>
            cell.baseRssKiB;
    } else {
        cell.state = Cell::State::Failed;
    }
    return cell;
}

Cell runGmp(const Workload& w, const Inputs& in) {
    Cell cell;
    const Best best = bestOf(w.gmp, in);
    cell.state = Cell::State::Ran;
    cell.seconds = best.seconds;
    cell.runs = best.runs;
    cell.output = best.first;
    return cell;
}

Cell runPython(const Workload& w, const char* peer, const fs::path& dir) {
    Cell cell;
    const fs::path out = dir / (std::string("out-") + peer + ".txt");
    const fs::path timing = dir / (std::string("time-") + peer + ".txt");
    fs::remove(out);
    fs::remove(timing);
    // The interpreter's start and the reading of the operands are not timed, but they
    // count against the deadline; a second of slack covers them.
    const ChildEnd end = bazolit::bench::runProgram({settings.python, settings.script, w.key, peer,
                                                     dir.string(), std::to_string(settings.limit)},
                                                    settings.limit + 1);
    if (end.how == ChildEnd::How::OutOfTime) {
        cell.state = Cell::State::OutOfTime;
    } else if (end.how == ChildEnd::How::Finished && readTiming(timing, cell)) {
        cell.state = Cell::State::Ran;
        cell.output = readFile(out);
    } else {
        cell.state = Cell::State::Failed;
    }
    return cell;
}

Cell runContender(int i, const Workload& w, const Inputs& in, const fs::path& dir) {
    return i == kOurs  ? runOurs(w, in, dir)
           : i == kGmp ? runGmp(w, in)
                       : runPython(w, kPyPeers[i], dir);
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

std::string cellText(const Cell& c) {
    switch (c.state) {
        case Cell::State::NotApplicable:
            return "n/a";
        case Cell::State::Ran:
            return milliseconds(c.seconds);
        case Cell::State::OutOfTime:
            return "> " + wholeSeconds(settings.limit);
        case Cell::State::Forecast:
            return "skipped (~" + wholeSeconds(c.seconds) + ")";
        case Cell::State::Failed:
            return "failed";
    }
    return "";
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

void printTable(const std::vector<Row>& rows, const std::string& versions) {
    std::printf(
        "Seed %llu; times in ms, text in and text out, the best of several runs; a "
        "contender is stopped after %s on one size.\n",
        static_cast<unsigned long long>(settings.seed), wholeSeconds(settings.limit).c_str());
#if defined(__clang__)
    const char* compiler = "clang";
#else
    const char* compiler = "g++";
#endif
    std::printf("GMP %s; %s; our engine built with %s %s.\n\n", gmp_version, versions.c_str(),
                compiler, __VERSION__);
    std::printf(
        "| workload | digits | ours | GMP | Python int | Python decimal | ours / best "
        "peer | ours max RSS MiB | outputs |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---|\n");
    long baseKiB = 0;
    std::vector<std::string> notes;
    for (const Row& row : rows) {
        const Cell& ours = row.cells[kOurs];
        double bestPeer = 0;
        for (int i = kGmp; i < kContenders; ++i) {
            const Cell& c = row.cells[i];
            if (c.state == Cell::State::Ran && (bestPeer == 0 || c.seconds < bestPeer)) {
                bestPeer = c.seconds;
            }
        }
        char ratio[32] = "—";
        if (ours.state == Cell::State::Ran && bestPeer > 0) {
            std::snprintf(ratio, sizeof ratio, "%.3g", ours.seconds / bestPeer);
        }
        char rss[32] = "—";
        if (ours.state == Cell::State::Ran) {
            std::snprintf(rss, sizeof rss, "%.1f", static_cast<double>(ours.maxRssKiB) / 1024);
            baseKiB = std::max(baseKiB, ours.baseRssKiB);
        }
        std::printf("| %s | %s |", row.workload->title.c_str(), sizeText(row.n).c_str());
        for (const Cell& c : row.cells) std::printf(" %s |", cellText(c).c_str());
        std::printf(" %s | %s | %s |\n", ratio, rss, row.verdict.c_str());
        const std::string note = row.workload->title + ": " + row.workload->missing + ".";
        if (!row.workload->missing.empty() &&
            std::find(notes.begin(), notes.end(), note) == notes.end()) {
            notes.push_back(note);
        }
    }
    std::printf("\nNotes.\n\n");
    for (const auto& note : notes) std::printf("- n/a, %s\n", note.c_str());
    std::printf(
        "- \"> limit\": stopped at the time limit; \"skipped (~t)\": forecast from the "
        "smaller sizes at over 1.5 times the limit, so not started.\n");
    std::printf(
        "- ours max RSS: the peak resident set of the child that ran only our "
        "operation; up to %.1f MiB of it was resident before the operation "
        "started (the harness and the operands).\n",
        static_cast<double>(baseKiB) / 1024);
    std::printf(
        "- outputs: every text that came out, compared character for character with "
        "ours (with GMP's where ours did not run).\n");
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

}  // namespace

int main(int argc, char** argv) {
    using bazolit::bench::count;
    using bazolit::bench::knob;
    settings.maxDigits = count(knob(argc, argv, "max", "BAZOLIT_PEERS_MAX", ""), 1000000);
    settings.limit = bazolit::bench::seconds(knob(argc, argv, "limit", "BAZOLIT_PEERS_LIMIT", ""),
                                             settings.limit);
    settings.seed =
        count(knob(argc, argv, "seed", "BAZOLIT_BENCH_SEED", ""), bazolit::bench::kDefaultSeed);
    settings.rounds = static_cast<int>(count(knob(argc, argv, "rounds", "BAZOLIT_PEERS_ROUNDS", ""),
                                             static_cast<std::size_t>(settings.rounds)));
    settings.python = knob(argc, argv, "python", "BAZOLIT_PYTHON", settings.python);
    settings.script = knob(argc, argv, "script", "BAZOLIT_PEERS_SCRIPT", settings.script);
    std::istringstream only(knob(argc, argv, "only", "BAZOLIT_PEERS_ONLY", ""));
    for (std::string key; std::getline(only, key, ',');) {
        if (!key.empty()) settings.only.insert(key);
    }
    if (argc > 1) {
        std::cerr << "unknown argument " << argv[1] << "; see the top of bench/peers.cpp\n";
        return 2;
    }

    const fs::path dir = makeTempDir();
    const std::string versions = pythonVersions(dir);
    const bool python = !versions.empty();
    if (!python) std::cerr << "Python peers left out: " << settings.python << " did not run\n";

    const std::vector<Workload> all = workloads();
    std::vector<Row> rows;
    bool failed = false;
    for (const Workload& w : all) {
        if (!settings.only.empty() && settings.only.count(w.key) == 0) continue;
        bazolit::bench::Growth growth[kContenders];
        for (std::size_t n = 1000; n <= settings.maxDigits && n <= 1000000; n *= 10) {
            Row row{&w, n, {}, {}};
            const Inputs in = w.make(n);
            const bool applies[kContenders] = {true, true, python && w.pyInt,
                                               python && w.pyDecimal};
            if (applies[kPyInt] || applies[kPyDecimal]) {
                writeFile(dir / "a.txt", in.a);
                writeFile(dir / "b.txt", in.b);
            }
            for (int i = 0; i < kContenders; ++i) {
                if (!applies[i]) continue;
                Cell& cell = row.cells[i];
                const double forecast =
                    bazolit::bench::forecastSeconds(growth[i], static_cast<double>(n));
                if (forecast > 1.5 * settings.limit) {
                    cell.state = Cell::State::Forecast;
                    cell.seconds = forecast;
                } else {
                    cell = runContender(i, w, in, dir);
                }
            }
            // Quick runs again, the contenders taking turns, each keeping its best: a
            // machine whose speed swings for seconds at a time then weighs on all of them.
            for (int round = 1; round < settings.rounds; ++round) {
                for (int i = 0; i < kContenders; ++i) {
                    Cell& cell = row.cells[i];
                    if (!applies[i] || cell.state != Cell::State::Ran || cell.seconds > 0.05) {
                        continue;
                    }
                    const Cell again = runContender(i, w, in, dir);
                    if (again.state == Cell::State::Ran && again.seconds < cell.seconds) {
                        cell.seconds = again.seconds;
                        cell.runs += again.runs;
                    }
                }
            }
            for (int i = 0; i < kContenders; ++i) {
                if (!applies[i]) continue;
                const Cell& cell = row.cells[i];
                if (cell.state == Cell::State::Ran) {
                    growth[i].emplace_back(static_cast<double>(n), cell.seconds);
                } else if (cell.state == Cell::State::OutOfTime) {
                    growth[i].emplace_back(static_cast<double>(n), settings.limit);
                }
                failed |= cell.state == Cell::State::Failed;
                std::cerr << w.key << " " << sizeText(n) << " " << kNames[i] << ": "
                          << cellText(cell) << (cell.state == Cell::State::Ran ? " ms" : "")
                          << "\n";
            }
            row.verdict = verdict(row);
            failed |= row.verdict.find("MISMATCH") != std::string::npos;
            // The outputs have been compared; the table needs only the times.
            for (Cell& c : row.cells) std::string().swap(c.output);
            rows.push_back(std::move(row));
        }
    }
    fs::remove_all(dir);
    printTable(rows, python ? versions : "Python peers not run");
    return failed ? 1 : 0;
}
