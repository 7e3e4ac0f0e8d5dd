// With BAZOLIT_SMALL_THRESHOLDS=1 in the environment, every fast method of the kernels and
// every split of their work into tasks starts at a few words, so that the engine tests' short
// operands go through them: transforms (by parts too), the divide-and-conquer conversion
// with its tower, and the tasks of as many threads as BAZOLIT_THREADS gives. The reciprocal
// division keeps its threshold: the kernels' own tests take it through the tasks
// (tests/kernels/parallel_test.cpp). CTest runs the engine tests so with one thread and with four
// (tests/CMakeLists.txt); their results must be the model's either way.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "kernels/kernels.hpp"

namespace {

class SmallThresholds : public ::testing::Environment {
public:
    void SetUp() override {
        const char* knob = std::getenv("BAZOLIT_SMALL_THRESHOLDS");
        if (knob == nullptr || std::string_view(knob) != "1") return;
        bazolit::limbs::Tuning& t = bazolit::limbs::tuning();
        t.karatsubaWords = t.karatsubaBinaryWords = 3;
        t.nttWords = 2;
        t.nttCost = t.nttBinaryCost = 0;
        t.hornerWords = t.hornerBinaryWords = t.hornerDecimalWords = 2;
        t.towerKeptWords = 8;
        t.conversionPoints = 64;
        t.topBinaryPoints = 32;
        t.nttSplitPoints = 16;
        t.parallelPoints = t.parallelPrimesPoints = 8;
        t.parallelGrain = 8;
        t.parallelWords = 2;
        t.parallelConversionDigits = 16;
    }
};

[[maybe_unused]] const auto* const registered =
    ::testing::AddGlobalTestEnvironment(new SmallThresholds);

}  // namespace
