// The signed operations against the model on random operands that may carry a "-" and need
// not be in normal form, as the display line hands them over: "", "-", ".", "007", "5.",
// "-.5". The zero-divisor alerts are counted on both sides.

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "model/literal_model.hpp"
#include "model/mismatch_log.hpp"
#include "model/random_numerals.hpp"

namespace bazolit {
namespace {

using model::baseText;
using model::caseCount;
using model::MismatchLog;
using model::RandomNumerals;
using model::Shape;
using model::testSeed;

// A display-line operand: signed, decorated, in any of the forms the display line takes.
std::string operand(RandomNumerals& random, int base) {
    return random.displayForm(random.numeral(base, Shape{.maxDigits = 40,
                                                         .fractionPercent = 50,
                                                         .leadingZerosPercent = 15,
                                                         .trailingZerosPercent = 15,
                                                         .negativePercent = 45}));
}

TEST(SignedDifferential, OpSummaOpRaznostOpProizv) {
    RandomNumerals random(testSeed() + 20);
    MismatchLog sums("OpSumma");
    MismatchLog differences("OpRaznost");
    MismatchLog products("OpProizv");
    for (std::size_t n = 0; n < caseCount(2000); ++n) {
        const int base = random.base();
        const std::string osn = baseText(base);
        const std::string a = operand(random, base);
        const std::string b = operand(random, base);
        sums.check(OpSumma(a, b, osn), model::OpSumma(a, b, osn), {a, b, osn});
        differences.check(OpRaznost(a, b, osn), model::OpRaznost(a, b, osn), {a, b, osn});
        products.check(OpProizv(a, b, osn), model::OpProizv(a, b, osn), {a, b, osn});
    }
}

TEST(SignedDifferential, OpDelenie) {
    RandomNumerals random(testSeed() + 21);
    MismatchLog quotients("OpDelenie");
    MismatchLog alerts("OpDelenie alerts");
    // The division keys call OpDelenieWithCut; its text must be the same quotient.
    MismatchLog keyQuotients("OpDelenieWithCut");
    for (std::size_t n = 0; n < caseCount(2000); ++n) {
        const int base = random.base();
        const std::string osn = baseText(base);
        const std::string a = operand(random, base);
        const std::string d = operand(random, base);
        int engineAlerts = 0;
        int modelAlerts = 0;
        const std::string got = OpDelenie(a, d, osn, [&] { ++engineAlerts; });
        const std::string expected = model::OpDelenie(a, d, osn, [&] { ++modelAlerts; });
        quotients.check(got, expected, {a, d, osn});
        alerts.check(std::to_string(engineAlerts), std::to_string(modelAlerts), {a, d, osn});
        keyQuotients.check(OpDelenieWithCut(a, d, osn, [] {}).text, expected, {a, d, osn});
    }
}

}  // namespace
}  // namespace bazolit
