// The caller's control over long work: the cancel flag reaches a long product through the
// thread it is bound to, and the progress it reports never falls.

#include "kernels/work.hpp"

#include <gtest/gtest.h>

#include <string>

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
    const limbs::Limbs a = longFactor(50000, 3), b = longFactor(40000, 11);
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

}  // namespace
}  // namespace bazolit::kernels_test
