// The signed operations row by row, on the engine and on the model, with the alerts for a
// zero divisor counted.

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "model/literal_model.hpp"

namespace {

// Lets a table row name its operation as plain data, so the same row can be run on both
// implementations.
enum class Op { Summa, Raznost, Proizv, Delenie };

// What one call produced. Only a division can raise alerts above 0, since the other operations are
// given no callback.
struct Outcome {
    std::string text;
    int alerts = 0;
};

// Runs one operation of the engine on the row's texts exactly as written, so unusual spellings
// such as "-.5" reach it unchanged.
Outcome runEngine(Op op, const char* left, const char* right, const char* osn) {
    Outcome out;
    switch (op) {
        case Op::Summa:
            out.text = bazolit::OpSumma(left, right, osn);
            break;
        case Op::Raznost:
            out.text = bazolit::OpRaznost(left, right, osn);
            break;
        case Op::Proizv:
            out.text = bazolit::OpProizv(left, right, osn);
            break;
        case Op::Delenie:
            // The callback counts into the local out by reference, which works because it is
            // called while OpDelenie runs and not kept for later.
            out.text = bazolit::OpDelenie(left, right, osn, [&out] { ++out.alerts; });
            break;
    }
    return out;
}

// Mirrors runEngine case by case; an operation added to Op needs a case in both, or its outcome
// stays an empty text with 0 alerts.
Outcome runModel(Op op, const char* left, const char* right, const char* osn) {
    namespace m = bazolit::model;
    Outcome out;
    switch (op) {
        case Op::Summa:
            out.text = m::OpSumma(left, right, osn);
            break;
        case Op::Raznost:
            out.text = m::OpRaznost(left, right, osn);
            break;
        case Op::Proizv:
            out.text = m::OpProizv(left, right, osn);
            break;
        case Op::Delenie:
            out.text = m::OpDelenie(left, right, osn, [&out] { ++out.alerts; });
            break;
    }
    return out;
}

// One expectation, shared by engine and model. The result is compared as exact text, so it must be
// written in normal form: "-8", not "-8.0".
struct Row {
    const char* name;
    Op op;
    const char* left;
    const char* right;
    const char* osn;
    const char* expected;
    // Comes last with a default so that rows expecting silence can leave it out; they still check
    // that no alert was raised.
    int alerts = 0;
};

// Holds both implementations to the same literal result, so an error they have in common is caught
// too, which comparing them with each other would miss. EXPECT checks let the remaining rows run
// after a failure, and the trace and who tell which row and which side failed.
void checkRows(std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const bool engine : {true, false}) {
            const Outcome got = engine ? runEngine(row.op, row.left, row.right, row.osn)
                                       : runModel(row.op, row.left, row.right, row.osn);
            const char* who = engine ? "engine" : "model";
            EXPECT_EQ(got.text, row.expected) << who;
            EXPECT_EQ(got.alerts, row.alerts) << who;
        }
    }
}

// Covers operands of equal and opposite sign, with either magnitude the larger, and spellings of
// zero. In base 16, -F + 1 is -15 + 1 = -14, written "-E"; "-007.50" plus "-.5" is -7.5 - 0.5 =
// -8. A sum of zero carries no sign.
TEST(OpSumma, Signs) {
    checkRows({
        {"negative plus smaller positive", Op::Summa, "-5", "3", "10", "-2"},
        {"positive plus smaller negative", Op::Summa, "5", "-3", "10", "2"},
        {"both negative", Op::Summa, "-5", "-3", "10", "-8"},
        {"zero plus negative", Op::Summa, "0", "-3", "10", "-3"},
        {"empty left", Op::Summa, "", "7", "10", "7"},
        {"unnormal left, empty right", Op::Summa, "007", "", "10", "7"},
        {"opposites cancel without sign", Op::Summa, "-2.5", "2.5", "10", "0"},
        {"base 16", Op::Summa, "-F", "1", "16", "-E"},
        {"negative plus larger positive", Op::Summa, "-3", "5", "10", "2"},
        {"negative zero right", Op::Summa, "-4", "-0", "10", "-4"},
        {"bare minus and bare point", Op::Summa, "-", ".", "10", "0"},
        {"unnormal negative operands", Op::Summa, "-007.50", "-.5", "10", "-8"},
    });
}

// The sign of the result depends on both signs and on which magnitude is larger: -5 - (-3) is -2,
// but -3 - (-5) is 2. In base 2, 1 - 100 is 1 - 4 = -3, written "-11". Equal values cancel to "0"
// even when spelled differently, as 2.5 and 2.50.
TEST(OpRaznost, Signs) {
    checkRows({
        {"larger subtrahend", Op::Raznost, "5", "8", "10", "-3"},
        {"negative minus positive", Op::Raznost, "-5", "3", "10", "-8"},
        {"positive minus negative", Op::Raznost, "5", "-3", "10", "8"},
        {"both negative, larger minuend magnitude", Op::Raznost, "-5", "-3", "10", "-2"},
        {"both negative, smaller minuend magnitude", Op::Raznost, "-3", "-5", "10", "2"},
        {"equal negatives", Op::Raznost, "-5", "-5", "10", "0"},
        {"negative fractions", Op::Raznost, "-1.5", "-0.25", "10", "-1.25"},
        {"zero minus positive", Op::Raznost, "0", "5", "10", "-5"},
        {"zero minus negative", Op::Raznost, "0", "-5", "10", "5"},
        {"empty subtrahend", Op::Raznost, "5", "", "10", "5"},
        {"bare minus minus bare point", Op::Raznost, "-", ".", "10", "0"},
        {"equal positives", Op::Raznost, "2.5", "2.50", "10", "0"},
        {"base 2 negative result", Op::Raznost, "1", "100", "2", "-11"},
        {"zero minus unnormal negative", Op::Raznost, "", "-007.0", "10", "7"},
    });
}

// Unlike signs give a negative product unless it is zero, which is written "0" without a sign. In
// base 16, -F times -F is 225 = 14 * 16 + 1, hence "E1".
TEST(OpProizv, Signs) {
    checkRows({
        {"negative times positive", Op::Proizv, "-2", "3", "10", "-6"},
        {"positive times negative", Op::Proizv, "2", "-3", "10", "-6"},
        {"both negative", Op::Proizv, "-2", "-3", "10", "6"},
        {"fractions of opposite sign", Op::Proizv, "1.5", "-1.5", "10", "-2.25"},
        {"negative fraction to a whole", Op::Proizv, "-0.5", "4", "10", "-2"},
        {"zero times negative has no sign", Op::Proizv, "0", "-3", "10", "0"},
        {"negative times empty", Op::Proizv, "-3", "", "10", "0"},
        {"negative zero spelling", Op::Proizv, "-0.0", "-5", "10", "0"},
        {"base 16", Op::Proizv, "-F", "-F", "16", "E1"},
    });
}

// Quotients keep at most 14 fraction digits here, so -1 / 10^15 comes out as "0" and must also
// lose its minus. A zero divisor in any listed spelling gives "0" and one alert, but a zero
// dividend takes precedence: 0 / 0 and "-0.0" / "" stay silent. In base 16, -FF / 3 is -255 / 3 =
// -85, written "-55".
TEST(OpDelenie, SignsAndZeroDivisors) {
    checkRows({
        {"negative dividend", Op::Delenie, "-1", "4", "10", "-0.25"},
        {"negative divisor", Op::Delenie, "1", "-4", "10", "-0.25"},
        {"both negative", Op::Delenie, "-1", "-4", "10", "0.25"},
        {"negative with fraction result", Op::Delenie, "-7", "2", "10", "-3.5"},
        {"negative repeating", Op::Delenie, "1", "-3", "10", "-0.33333333333333"},
        {"quotient out of reach has no sign", Op::Delenie, "-1", "1000000000000000", "10", "0"},
        {"base 16", Op::Delenie, "-FF", "3", "16", "-55"},
        {"negative fractional divisor", Op::Delenie, "1", "-0.3", "10", "-3.33333333333333"},
        {"zero divisor alerts once", Op::Delenie, "5", "0", "10", "0", 1},
        {"empty divisor alerts once", Op::Delenie, "5", "", "10", "0", 1},
        {"zero divisor spellings alert", Op::Delenie, "-5", "-0.00", "10", "0", 1},
        {"bare minus divisor alerts", Op::Delenie, "5", "-", "10", "0", 1},
        {"bare point divisor alerts", Op::Delenie, "5", ".", "10", "0", 1},
        {"zero by zero is silent", Op::Delenie, "0", "0", "10", "0"},
        {"empty dividend is silent", Op::Delenie, "", "5", "10", "0"},
        {"zero dividend spelling is silent", Op::Delenie, "-0.0", "", "10", "0"},
        {"unnormal operands", Op::Delenie, "007.50", "-05", "10", "-1.5"},
    });
}

// A quotient's text is OpDelenie's; `cut` tells whether digits other than 0 were dropped.
TEST(OpDelenieWithCut, TellsWhetherTheCutDroppedDigits) {
    // Hides the outer Row inside this test, as these rows expect a flag instead of a text.
    struct Row {
        const char* Delimoe;
        const char* Delitel;
        const char* Osn;
        bool cut;
    };
    // Whether a quotient ends depends on the base: 1 / 3 is cut in base 10 but is exactly 0.1 in
    // base 3, and 1 / 8 is 0.001 in base 2. "1E15" in base 16 is a plain numeral with the digit E,
    // 7701 in decimal, not an exponent. 1 / 10^14 just fits into 14 fraction digits, while 1 /
    // 10^15 does not. A zero divisor or a zero dividend drops nothing.
    const Row rows[] = {
        {"1", "3", "10", true},
        {"1", "4", "10", false},
        {"6", "3", "10", false},
        {"-1", "3", "10", true},
        {"1", "8", "2", false},
        {"1", "3", "3", false},
        {"1", "A", "16", true},
        {"10", "0", "10", false},
        {"0", "7", "10", false},
        {"1", "1E15", "16", true},
        {"1.5", "0.25", "10", false},
        {"2", "1.5", "10", true},
        {"1", "100000000000000", "10", false},
        {"1", "1000000000000000", "10", true},  // shown as "0", yet digits were dropped
        {"1", "3000000000000000", "10", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.Delimoe) + " / " + row.Delitel + " in base " + row.Osn);
        int alerts = 0;
        const bazolit::CutQuotient quotient =
            bazolit::OpDelenieWithCut(row.Delimoe, row.Delitel, row.Osn, [&] { ++alerts; });
        // Compares with OpDelenie instead of a literal, since the quotient texts themselves are
        // pinned by the table of the test above.
        EXPECT_EQ(quotient.text, bazolit::OpDelenie(row.Delimoe, row.Delitel, row.Osn));
        // The string_view makes this compare characters; == on two const char* would compare
        // addresses. Only the spelling "0" is expected to alert, so a new row must not use another
        // spelling of zero as divisor, nor pair "0" with a zero dividend.
        EXPECT_EQ(alerts, std::string_view(row.Delitel) == "0" ? 1 : 0);
        EXPECT_EQ(quotient.cut, row.cut);
    }
}

}  // namespace
