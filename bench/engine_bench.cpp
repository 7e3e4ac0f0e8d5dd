// Benchmarks of the engine's text-level operations: seeded random numerals in, numerals out,
// so every figure includes reading the digits and writing the result, as a caller sees it.
//
// Families, each over the sizes 10^2..10^5 digits and with a fitted complexity:
//   Summa, Raznost, Proizv          two n-digit operands (Raznost: the larger first)
//   Delenie, Chastnoe, Ostatok      an n-digit dividend by an n/2-digit divisor
//   DelenieWithCut                  as Delenie, telling also whether the cut dropped digits
// in the bases 10, 16 and 7; Perevod of n-digit integers (10^3..10^5) 16->10, 10->16, 10->7
// and 36->2; Perevod of a base-10 fraction of 10^4 digits after the point to base 16.
//
// Knobs (a flag wins over its environment variable):
//   --max_digits=N     BAZOLIT_BENCH_MAX_DIGITS   sizes above N are not registered
//   --max_seconds=S    BAZOLIT_BENCH_MAX_SECONDS  a size whose one call is predicted to take
//                                                 longer than S (default 10) is skipped
//   --seed=N           BAZOLIT_BENCH_SEED         the operands' seed
// and every --benchmark_* flag of Google Benchmark (--benchmark_filter=Proizv/base:10 ...).
//
// The prediction keeps the suite to minutes even where an operation is quadratic or worse:
// each family remembers the time of one call at the sizes it has run, and the next size is
// forecast from the growth between the last two sizes (quadratic after the first).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/support.hpp"
#include "engine/engine.hpp"

namespace {

using bazolit::bench::NonZero;
using bazolit::bench::randomDigits;
using Binary = std::string (*)(std::string_view, std::string_view, std::string_view);

struct Settings {
    std::int64_t maxDigits = 100000;
    double maxSeconds = 10;
    std::uint64_t seed = bazolit::bench::kDefaultSeed;
};
Settings settings;

// The time of one call at the sizes each family has run.
std::map<std::string, bazolit::bench::Growth> history;

void remember(const std::string& family, std::int64_t n, double secondsPerCall) {
    auto& runs = history[family];
    if (!runs.empty() && runs.back().first == static_cast<double>(n)) runs.pop_back();
    runs.emplace_back(static_cast<double>(n), secondsPerCall);
}

// skipIfSlow: skips the run (and says why) when one call at n is forecast to exceed the limit.
bool skipIfSlow(benchmark::State& state, const std::string& family, std::int64_t n) {
    const double forecast =
        bazolit::bench::forecastSeconds(history[family], static_cast<double>(n));
    if (forecast <= settings.maxSeconds) return false;
    char message[160];
    std::snprintf(message, sizeof message,
                  "skipped: one call forecast at %.3g s (limit %g s, BAZOLIT_BENCH_MAX_SECONDS)",
                  forecast, settings.maxSeconds);
    state.SkipWithError(message);
    return true;
}

// measure: runs the benchmark loop over `call` and records what one call cost.
template <class Call>
void measure(benchmark::State& state, const std::string& family, std::int64_t n, Call&& call) {
    if (skipIfSlow(state, family, n)) return;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::string result = call();
        benchmark::DoNotOptimize(result);
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    remember(family, n, spent.count() / static_cast<double>(state.iterations()));
    state.SetComplexityN(n);
    state.counters["digits/s"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

// registerFamily: one family over the sizes within the cap; none when no size is left.
template <class Run>
void registerFamily(const std::string& family, Run run, const std::vector<std::int64_t>& sizes) {
    std::vector<std::int64_t> kept;
    for (auto n : sizes) {
        if (n <= settings.maxDigits) kept.push_back(n);
    }
    if (kept.empty()) return;
    auto* b = benchmark::RegisterBenchmark(family.c_str(), run);
    b->ArgName("digits")->Unit(benchmark::kMicrosecond);
    for (auto n : kept) b->Arg(n);
    if (kept.size() > 1) b->Complexity(benchmark::oAuto);
}

enum class Divisor { SameLength, HalfLength };

void registerBinary(const char* name, Binary op, Divisor divisor) {
    for (int base : {10, 16, 7}) {
        const std::string family = std::string(name) + "/base:" + std::to_string(base);
        auto run = [=](benchmark::State& state) {
            const std::int64_t n = state.range(0);
            const auto len = static_cast<std::size_t>(n);
            std::string a = randomDigits(len, base, settings.seed, 1);
            std::string b = randomDigits(divisor == Divisor::HalfLength ? len / 2 : len, base,
                                         settings.seed, 2);
            // Raznost takes the larger operand first; at equal lengths the digit alphabet's
            // character order is the order of the values.
            if (divisor == Divisor::SameLength && a < b) std::swap(a, b);
            const std::string osn = std::to_string(base);
            measure(state, family, n, [&] { return op(a, b, osn); });
        };
        registerFamily(family, run, {100, 1000, 10000, 100000});
    }
}

void registerPerevod(int from, int to) {
    const std::string family = "Perevod/" + std::to_string(from) + "_to_" + std::to_string(to);
    auto run = [=](benchmark::State& state) {
        const std::int64_t n = state.range(0);
        const std::string x = randomDigits(static_cast<std::size_t>(n), from, settings.seed, 1);
        const std::string oldOsn = std::to_string(from), newOsn = std::to_string(to);
        measure(state, family, n, [&] { return bazolit::Perevod(x, oldOsn, newOsn); });
    };
    registerFamily(family, run, {1000, 10000, 100000});
}

void registerFractionPerevod() {
    const std::string family = "Perevod/fraction_10_to_16";
    auto run = [=](benchmark::State& state) {
        const std::int64_t n = state.range(0);
        const std::string x =
            "0." + randomDigits(static_cast<std::size_t>(n), 10, settings.seed, 1, NonZero::Last);
        measure(state, family, n, [&] { return bazolit::Perevod(x, "10", "16"); });
    };
    registerFamily(family, run, {10000});
}

}  // namespace

int main(int argc, char** argv) {
    using bazolit::bench::count;
    using bazolit::bench::knob;
    settings.maxDigits = static_cast<std::int64_t>(
        count(knob(argc, argv, "max_digits", "BAZOLIT_BENCH_MAX_DIGITS", ""), 100000));
    settings.maxSeconds = bazolit::bench::seconds(
        knob(argc, argv, "max_seconds", "BAZOLIT_BENCH_MAX_SECONDS", ""), settings.maxSeconds);
    settings.seed =
        count(knob(argc, argv, "seed", "BAZOLIT_BENCH_SEED", ""), bazolit::bench::kDefaultSeed);
    // A tenth of a second per size unless told otherwise: large operands run a handful of
    // calls, where the clock's resolution is no concern. Given as a default flag rather
    // than per family, so that it neither renames the benchmarks nor overrides the user.
    std::vector<char*> args(argv, argv + argc);
    std::string minTime = "--benchmark_min_time=0.1";
    if (std::none_of(args.begin() + 1, args.end(), [](const char* a) {
            return std::string_view(a).starts_with("--benchmark_min_time");
        })) {
        args.insert(args.begin() + 1, minTime.data());
    }
    args.push_back(nullptr);
    argc = static_cast<int>(args.size()) - 1;
    argv = args.data();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    registerBinary("Summa", bazolit::Summa, Divisor::SameLength);
    registerBinary("Raznost", bazolit::Raznost, Divisor::SameLength);
    registerBinary("Proizv", bazolit::Proizv, Divisor::SameLength);
    registerBinary("Delenie", bazolit::Delenie, Divisor::HalfLength);
    registerBinary(
        "DelenieWithCut",
        [](std::string_view a, std::string_view b, std::string_view osn) {
            return bazolit::DelenieWithCut(a, b, osn).text;
        },
        Divisor::HalfLength);
    registerBinary("Chastnoe", bazolit::Chastnoe, Divisor::HalfLength);
    registerBinary("Ostatok", bazolit::Ostatok, Divisor::HalfLength);
    for (auto [from, to] : {std::pair{16, 10}, {10, 16}, {10, 7}, {36, 2}}) {
        registerPerevod(from, to);
    }
    registerFractionPerevod();

    benchmark::AddCustomContext("bazolit_seed", std::to_string(settings.seed));
    benchmark::AddCustomContext("bazolit_max_digits", std::to_string(settings.maxDigits));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
