// The kernels' work split into tasks: the same words as on the calling thread alone, for
// products, quotients and conversions whose transforms, carries and texts are cut into
// ranges of a few points; and a cancel from another thread stops a split product, its
// tasks too, with the tables left usable. CTest runs these with four threads as well
// (kernels_tests_4threads); with one, the split paths run in turn on the calling thread.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "kernel_fixtures.hpp"
#include "kernels/kernels.hpp"
#include "kernels/work.hpp"

namespace bazolit::kernels_test {
namespace {

using limbs::Limbs;

// The fast methods from a few words on, the work on the calling thread alone.
limbs::Tuning unsplit() {
    limbs::Tuning t;
    t.karatsubaWords = t.karatsubaBinaryWords = 3;
    t.nttWords = 8;
    t.nttCost = t.nttBinaryCost = 0;
    t.newtonWords = 5;
    t.quotientBlockWords = 64;
    t.quotientMostBlocks = 1000;
    t.hornerWords = t.hornerBinaryWords = t.hornerDecimalWords = 4;
    t.towerKeptWords = 24;
    t.nttSplitPoints = 1024;
    t.parallelPoints = t.parallelGrain = t.parallelWords = std::size_t{1} << 40;
    t.parallelPrimesPoints = std::size_t{1} << 40;
    return t;
}

// The same, with every transform from 8 points, every pass in ranges of 8 points, the primes
// of every product side by side and every carry and text in ranges of 5 words split into
// tasks.
limbs::Tuning split() {
    limbs::Tuning t = unsplit();
    t.parallelPoints = t.parallelGrain = t.parallelPrimesPoints = 8;
    t.parallelWords = 5;
    return t;
}

std::string wordsText(const Limbs& a) {
    std::string text;
    for (const limbs::Limb w : a) text += std::to_string(w) + ' ';
    return text;
}

TEST(Parallel, SplitWorkGivesTheWordsOfTheUnsplit) {
    struct Row {
        const char* name;
        std::function<std::string(Operands&, const limbs::Radix&, std::size_t)> run;
    };
    const Row rows[] = {
        {"product",
         [](Operands& gen, const limbs::Radix& radix, std::size_t n) {
             return wordsText(
                 limbs::multiply(gen.words(n, radix), gen.words(n / 2 + 3, radix), radix));
         }},
        {"square",
         [](Operands& gen, const limbs::Radix& radix, std::size_t n) {
             return wordsText(limbs::squareTaking(gen.words(n, radix), radix));
         }},
        {"quotient and remainder",
         [](Operands& gen, const limbs::Radix& radix, std::size_t n) {
             Limbs q, r;
             limbs::divide(gen.words(2 * n, radix), gen.words(n, radix), radix, &q, &r);
             return wordsText(q) + "| " + wordsText(r);
         }},
        {"conversion",
         [](Operands& gen, const limbs::Radix& radix, std::size_t n) {
             const std::string digits = gen.digits(n * radix.digitsPerLimb, radix.base);
             const int to = radix.base == 10 ? 16 : 10;
             return radix::convertWhole(digits, radix.base, to) + "|" +
                    limbs::toDigits(limbs::fromDigits(digits, radix), radix);
         }},
    };
    for (const Row& row : rows) {
        for (const int base : kTestBases) {
            for (const std::size_t n : {std::size_t{9}, std::size_t{100}, std::size_t{1500}}) {
                SCOPED_TRACE(std::string(row.name) + " base " + std::to_string(base) + ", " +
                             std::to_string(n) + " words, seed " + std::to_string(testSeed()));
                const limbs::Radix& radix = limbs::radixOf(base);
                std::string expected, got;
                {
                    Operands gen(static_cast<std::uint64_t>(base) * 7919 + n);
                    const TuningGuard guard(unsplit());
                    expected = row.run(gen, radix, n);
                }
                {
                    Operands gen(static_cast<std::uint64_t>(base) * 7919 + n);
                    const TuningGuard guard(split());
                    got = row.run(gen, radix, n);
                }
                ASSERT_EQ(got, expected);
            }
        }
    }
}

TEST(Parallel, CancelStopsASplitProductAndLeavesTheKernelsUsable) {
    const limbs::Radix& decimal = limbs::radixOf(10);
    Operands gen(17);
    const Limbs a = gen.words(100000, decimal), b = gen.words(90000, decimal);
    const Limbs expected = limbs::multiply(a, b, decimal);

    // Transforms from 4096 points split, in ranges of the default grain.
    limbs::Tuning t = limbs::tuning();
    t.parallelPoints = 4096;
    const TuningGuard guard(t);
    WorkControl control;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> ended{false};
    std::thread worker([&] {
        const WorkScope scope(&control);
        try {
            static_cast<void>(limbs::multiply(a, b, decimal));
        } catch (const WorkCancelled&) {
            cancelled = true;
        }
        ended = true;
    });
    // Cancelled once it has got somewhere, or as soon as it has ended.
    while (!ended && control.progress() < 0.2)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    control.cancel();
    worker.join();
    // A product that finished before the cancel was seen is no fault; one that was cancelled
    // must leave tables that give the right words.
    if (cancelled) {
        EXPECT_LT(control.progress(), 1.0);
    }
    RecordProperty("cancelled", cancelled ? "yes" : "no");
    EXPECT_EQ(limbs::multiply(a, b, decimal), expected);
}

}  // namespace
}  // namespace bazolit::kernels_test
