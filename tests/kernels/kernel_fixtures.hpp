#pragma once
// Shared fixtures of the kernel tests: seeded operands with long runs of the top digit and
// of zero (where carries and borrows go wrong), and a guard that sets the kernels' method
// thresholds for one test and puts them back.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "kernels/kernels.hpp"
#include "support/knobs.hpp"

namespace bazolit::kernels_test {

// The seed of the run (BAZOLIT_SEED repeats one), printed with every failure.
using knobs::testSeed;

class Operands {
public:
    explicit Operands(std::uint64_t salt) : engine_(testSeed() * 1000003 + salt) {}

    // `words` words in the radix, the top one non-zero: a mix of random stretches and runs
    // of limbBase - 1 and of 0.
    limbs::Limbs words(std::size_t words, const limbs::Radix& radix) {
        limbs::Limbs a(words);
        const std::uint64_t top = radix.limbBase - 1;
        for (std::size_t i = 0; i < words;) {
            const std::size_t run = std::min<std::size_t>(words - i, 1 + below(words / 3 + 2));
            const int kind = static_cast<int>(below(4));
            for (std::size_t j = 0; j < run; ++j, ++i) {
                a[i] = static_cast<limbs::Limb>(kind == 0 ? top : kind == 1 ? 0 : below(top + 1));
            }
        }
        if (words != 0 && a.back() == 0) a.back() = static_cast<limbs::Limb>(1 + below(top));
        return a;
    }

    // `count` digit characters of `base`, the first non-zero, with runs of the top digit and
    // of zero.
    std::string digits(std::size_t count, int base) {
        std::string text(count, '0');
        for (std::size_t i = 0; i < count;) {
            const std::size_t run = std::min<std::size_t>(count - i, 1 + below(count / 3 + 2));
            const int kind = static_cast<int>(below(4));
            for (std::size_t j = 0; j < run; ++j, ++i) {
                const int d = kind == 0 ? base - 1
                              : kind == 1
                                  ? 0
                                  : static_cast<int>(below(static_cast<std::uint64_t>(base)));
                text[i] = static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10);
            }
        }
        if (count != 0 && text[0] == '0') text[0] = '1';
        return text;
    }

    std::uint64_t below(std::uint64_t n) { return engine_() % n; }

private:
    std::mt19937_64 engine_;
};

// Sets the thresholds for the life of the guard.
class TuningGuard {
public:
    explicit TuningGuard(const limbs::Tuning& t) : saved_(limbs::tuning()) { limbs::tuning() = t; }
    ~TuningGuard() { limbs::tuning() = saved_; }
    TuningGuard(const TuningGuard&) = delete;
    TuningGuard& operator=(const TuningGuard&) = delete;

private:
    limbs::Tuning saved_;
};

// A threshold that no test's operand reaches, 2^30 words, within a 32-bit size_t too.
inline constexpr std::size_t kOutOfReach = std::size_t{1} << 30;

// Only the schoolbook kernels: every threshold out of reach.
inline limbs::Tuning schoolbookOnly() {
    limbs::Tuning t;
    t.karatsubaWords = t.karatsubaBinaryWords = t.nttWords = t.newtonWords = t.doubleWords =
        t.hornerWords = t.hornerBinaryWords = t.hornerDecimalWords = kOutOfReach;
    return t;
}

inline constexpr int kTestBases[] = {2, 7, 10, 16, 36};

}  // namespace bazolit::kernels_test
