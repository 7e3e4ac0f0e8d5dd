#pragma once
// What both benchmark programs share: seeded random numerals, the reading of their knobs from
// the command line and the environment, and the forecast that skips sizes too slow to run.
//
// The operands are reproducible: one seed (printed by both programs, taken from
// BAZOLIT_BENCH_SEED or --seed=N) and the shape of the operand (length, base, which operand
// of a workload it is) give the same digits on every machine, since std::mt19937_64 and
// std::seed_seq are fully specified. The digit draw itself is ours, not a library
// distribution, whose results are allowed to differ between standard libraries.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bazolit::bench {

inline constexpr std::uint64_t kDefaultSeed = 20240917;
inline constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Which end of a digit string must not be "0": the first for a whole numeral in normal
// form, the last for the digits after a point.
enum class NonZero { First, Last };

// randomDigits: n digits of the base (2..36), uniformly drawn apart from the one end that
// is kept away from "0". `operand` tells apart the operands of one workload.
inline std::string randomDigits(std::size_t n, int base, std::uint64_t seed, unsigned operand,
                                NonZero nonZero = NonZero::First) {
    std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                      static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(base), operand};
    std::mt19937_64 rng(seq);
    // Rejection keeps the draw uniform: values past the last whole multiple of the range
    // are drawn again.
    auto draw = [&rng](std::uint64_t range) {
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
        std::uint64_t x;
        do x = rng();
        while (x >= limit);
        return x % range;
    };
    std::string s(n, '0');
    for (auto& c : s) c = kDigits[draw(static_cast<std::uint64_t>(base))];
    if (n > 0) {
        char& end = nonZero == NonZero::First ? s.front() : s.back();
        end = kDigits[1 + draw(static_cast<std::uint64_t>(base - 1))];
    }
    return s;
}

// flagValue: the value of "--name=value" among the arguments, which it removes from argv
// so that a library parsing the rest does not see it; the last one given wins.
inline std::optional<std::string> flagValue(int& argc, char** argv, std::string_view name) {
    std::optional<std::string> value;
    const std::string prefix = "--" + std::string(name) + "=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.substr(0, prefix.size()) == prefix) {
            value = std::string(arg.substr(prefix.size()));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return value;
}

// knob: a setting from "--flag=value" or else from the environment variable, else the
// fallback. The flag wins over the environment.
inline std::string knob(int& argc, char** argv, std::string_view flag, const char* env,
                        std::string fallback) {
    if (auto v = flagValue(argc, argv, flag)) return *v;
    if (const char* e = std::getenv(env); e != nullptr && *e != '\0') return e;
    return fallback;
}

// seconds: a knob's text as a non-negative number ("2.5"); the fallback when it is none.
inline double seconds(const std::string& text, double fallback) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return end != text.c_str() && v >= 0 ? v : fallback;
}

// count: a knob's text as a whole number ("100000", also "1e5"); the fallback when it is none.
inline std::uint64_t count(const std::string& text, std::uint64_t fallback) {
    if (text.find_first_of(".eE") != std::string::npos) {
        const double v = seconds(text, -1);
        return v >= 0 ? static_cast<std::uint64_t>(v) : fallback;
    }
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    return end != text.c_str() && text[0] != '-' ? v : fallback;
}

// Growth: the seconds one run took at each size that ran, smallest size first.
using Growth = std::vector<std::pair<double, double>>;

// forecastSeconds: what one run at n is expected to take, from the growth between the last
// two sizes (clamped to between linear and cubic), or quadratic after a single size; 0 when
// nothing is known. Runs of a tenth of a millisecond say too little about growth, since their
// clock noise would dominate.
inline double forecastSeconds(const Growth& growth, double n) {
    if (growth.empty()) return 0;
    const auto [n1, t1] = growth.back();
    if (n1 >= n) return 0;
    double exponent = 2;
    if (growth.size() >= 2) {
        const auto [n0, t0] = growth[growth.size() - 2];
        if (t0 > 1e-4 && t1 > t0) exponent = std::log(t1 / t0) / std::log(n1 / n0);
        exponent = std::clamp(exponent, 1.0, 3.0);
    }
    return t1 * std::pow(n / n1, exponent);
}

}  // namespace bazolit::bench
