// The caller's control over long work: the cancel flag reaches a long product through the
// thread it is bound to, and the progress it reports never falls.

#include "kernels/work.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "kernels/kernels.hpp"

namespace bazolit::kernels_test {
namespace {

limbs::Limbs longFactor(std::size_t words, limbs::Limb seed) {
    limbs::Limbs x(words);
    for (std::size_t i = 0; i < words; ++i)
        x[i] = static_cast<limbs::Limb>(seed * (i + 7) + i * i) % 1000000000u;
    x.back() = 123456789u;
    return x;
}

TEST(Work, CancelledControlStopsALongProductAndLeavesTheKernelsUsable) {
    const limbs::Radix& decimal = limbs::radixOf(10);
    const limbs::Limbs a = longFactor(120000, 3), b = longFactor(110000, 11);
    const limbs::Limbs expected = limbs::multiply(a, b, decimal);

    WorkControl control;
    control.cancel();
    {
        WorkScope scope(&control);
        EXPECT_THROW(static_cast<void>(limbs::multiply(a, b, decimal)), WorkCancelled);
    }
    // Unbound again: the same product runs to its end, on tables the cancel left whole.
    EXPECT_EQ(limbs::multiply(a, b, decimal), expected);
}

TEST(Work, ScopesNestAndUnbind) {
    WorkControl outer, inner;
    EXPECT_EQ(work::current(), nullptr);
    {
        WorkScope a(&outer);
        {
            WorkScope b(&inner);
            EXPECT_EQ(work::current(), &inner);
        }
        EXPECT_EQ(work::current(), &outer);
    }
    EXPECT_EQ(work::current(), nullptr);
    EXPECT_NO_THROW(work::checkpoint());
}

TEST(Work, ProgressNeverFallsWhenMoreWorkIsForeseen) {
    WorkControl control;
    EXPECT_LT(control.progress(), 0.0);
    control.expect(100);
    control.advance(50);
    EXPECT_DOUBLE_EQ(control.progress(), 0.5);
    control.expect(900);  // now 50 of 1000
    EXPECT_DOUBLE_EQ(control.progress(), 0.5);
    control.advance(2000);  // past the estimate: held at the end
    EXPECT_DOUBLE_EQ(control.progress(), 1.0);
}

// Runs `call` on a thread of its own under a control while this thread reads the progress.
std::vector<double> progressOf(const std::function<void()>& call, WorkControl& control) {
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        const WorkScope scope(&control);
        call();
        finished = true;
    });
    std::vector<double> seen;
    while (!finished) {
        seen.push_back(control.progress());
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    worker.join();
    seen.push_back(control.progress());
    return seen;
}

TEST(Work, ProgressRisesToTheEndOfAProductAQuotientAndAConversion) {
    const limbs::Radix& decimal = limbs::radixOf(10);
    const limbs::Limbs a = longFactor(120000, 3), b = longFactor(110000, 11);
    const std::string digits = limbs::toDigits(a, decimal);
    const struct {
        const char* name;
        std::function<void()> call;
    } rows[] = {
        {"product", [&] { static_cast<void>(limbs::multiply(a, b, decimal)); }},
        {"quotient",
         [&] {
             limbs::Limbs q;
             limbs::divide(limbs::multiply(a, a, decimal), b, decimal, &q, nullptr);
         }},
        {"conversion", [&] { static_cast<void>(radix::convertWhole(digits, 10, 16)); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WorkControl control;
        const std::vector<double> seen = progressOf(row.call, control);
        for (std::size_t i = 1; i < seen.size(); ++i) ASSERT_GE(seen[i], seen[i - 1]) << i;
        EXPECT_DOUBLE_EQ(seen.back(), 1.0);
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](double p) { return p > 0 && p < 1; }))
            << "no share between the start and the end";
    }
}

}  // namespace
}  // namespace bazolit::kernels_test
