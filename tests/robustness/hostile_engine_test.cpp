// The engine given what no display line holds: NUL, control bytes and the bytes of non-ASCII
// text inside operands, where each byte that is no digit counts as the digit 0 in its
// place; and numerals of a million digits, where every digit must be kept.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/engine.hpp"
#include "model/literal_model.hpp"
#include "shown.hpp"

namespace bazolit::robustness {
namespace {

using namespace std::string_literals;

// Short rows are worked by the slow model too, which follows the written steps: the two must
// agree with each other and with the row.
struct ShortRow {
    const char* name;
    std::function<std::string(bool model)> call;
    std::string expected;
};

template <typename Engine, typename Model>
std::function<std::string(bool)> both(Engine engine, Model model) {
    return [engine, model](bool useModel) { return useModel ? model() : engine(); };
}

#define BOTH(call) both([] { return ::bazolit::call; }, [] { return ::bazolit::model::call; })

TEST(HostileEngine, BytesThatAreNoDigitsCountAsZero) {
    const ShortRow rows[] = {
        {"NUL inside an addend",
         BOTH(Summa("1\0"
                    "2"s,
                    "1", "10")),
         "103"},
        {"DEL as the whole addend", BOTH(Summa("\x7F", "5", "10")), "5"},
        // In a product only the second factor's characters are read as digit values; the
        // first factor's are added up as they are, which is defined for digits only.
        {"escape byte in a multiplier",
         BOTH(Proizv("3",
                     "2\x1B"
                     "1",
                     "10")),
         "603"},
        {"two bytes of a letter \"Б\" in a multiplier",
         BOTH(Proizv("2",
                     "4\xD0\x91"
                     "5",
                     "10")),
         "8010"},
        {"Arabic-Indic three as two zero digits", BOTH(Summa("1\xD9\xA3", "1", "10")), "101"},
        {"a byte above 0x7F as the larger operand's digit", BOTH(Raznost("\xFF", "1", "10")), "-1"},
        {"NUL inside a numeral converted",
         BOTH(Perevod("1\0"
                      "2"s,
                      "10", "16")),
         "66"},
        {"long s converted from base 36", BOTH(Perevod("1\xC5\xBF", "36", "10")), "1296"},
        {"tab inside a dividend", BOTH(Chastnoe("1\t0", "7", "10")), "14"},
        {"tab inside a dividend, remainder", BOTH(Ostatok("1\t0", "7", "10")), "2"},
        {"a divisor of NUL alone is zero-valued", BOTH(Delenie("5", "\0"s, "10")), "0"},
        {"Chi leaves a lone NUL alone", BOTH(Chi("\0"s)), "\0"s},
        {"Chi strips zeros around control bytes", BOTH(Chi("-00\x01.50")), "-\x01.5"},
    };
    for (const ShortRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.call(false), row.expected) << "engine";
        EXPECT_EQ(row.call(true), row.expected) << "model";
    }
}

TEST(HostileEngine, AZeroValuedDivisorThatIsNotTheTextZeroGivesNoBeep) {
    // Only the normalized text "0" is a zero divisor; "\0" normalizes to itself and is
    // divided by, which gives "0" without a beep.
    int beeps = 0;
    EXPECT_EQ(OpDelenie("5", "\0"s, "10", [&beeps] { ++beeps; }), "0");
    EXPECT_EQ(beeps, 0);
    int modelBeeps = 0;
    EXPECT_EQ(model::OpDelenie("5", "\0"s, "10", [&modelBeeps] { ++modelBeeps; }), "0");
    EXPECT_EQ(modelBeeps, 0);
}

constexpr std::size_t kMillion = 1'000'000;

struct LongRow {
    const char* name;
    std::function<std::string()> call;
    std::string expected;
};

std::string repeated(std::string_view unit, std::size_t times) {
    std::string out;
    out.reserve(unit.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += unit;
    return out;
}

TEST(HostileEngine, MillionDigitOperandsKeepEveryDigit) {
    const std::string nines(kMillion, '9');
    std::string power(kMillion + 1, '0');  // 10^(10^6)
    power.front() = '1';
    // 10^(10^6) / 7: the digits of 1/7 (142857...) for 10^6 places; 10^6 is 4 more than a
    // multiple of 6, so the remainder is 10^4 mod 7 = 4.
    const std::string seventh = repeated("142857", kMillion / 6) + "1428";
    const LongRow rows[] = {
        {"a million nines plus one", [&] { return Summa(nines, "1", "10"); },
         std::string("1").append(kMillion, '0')},
        {"10^(10^6) minus one", [&] { return Raznost(power, "1", "10"); }, nines},
        {"one minus 10^(10^6)", [&] { return Raznost("1", power, "10"); },
         std::string("-").append(nines)},
        {"a million nines squared", [&] { return Proizv(nines, nines, "10"); },
         std::string(kMillion - 1, '9') + std::string("8").append(kMillion - 1, '0') + "1"},
        {"10^(10^6) / 3, cut after 14 fraction digits", [&] { return Delenie(power, "3", "10"); },
         std::string(kMillion, '3') + std::string(".").append(14, '3')},
        {"10^(10^6) // 7", [&] { return Chastnoe(power, "7", "10"); }, seventh},
        {"10^(10^6) mod 7", [&] { return Ostatok(power, "7", "10"); }, "4"},
        {"a million F to binary", [&] { return Perevod(std::string(kMillion, 'F'), "16", "2"); },
         std::string(4 * kMillion, '1')},
        {"a million binary ones to base 16",
         [&] { return Perevod(std::string(kMillion, '1'), "2", "16"); },
         std::string(kMillion / 4, 'F')},
        {"-0.(a million ones) from base 10 to base 2 keeps 15 digits",
         [&] { return Perevod(std::string("-0.").append(kMillion, '1'), "10", "2"); },
         Perevod(std::string("-0.").append(40, '1'), "10", "2")},
        {"0.(a million ones) from base 2 to base 10: terms past 2^-47 are cut to nothing",
         [&] { return Perevod(std::string("0.").append(kMillion, '1'), "2", "10"); },
         model::Perevod(std::string("0.").append(60, '1'), "2", "10")},
        {"10 to the millionth power", [&] { return Stepen("10", "1000000", "10"); }, power},
        {"2 to the minus millionth power is below every cut digit",
         [&] { return Stepen("2", "-1000000", "10"); }, "0"},
        {"a million bytes of junk plus one",
         [&] { return Summa(std::string(kMillion, 'x'), "1", "10"); }, "1"},
        {"a million NUL bytes times 7",
         [&] { return Proizv(std::string(kMillion, '\0'), "7", "10"); }, "0"},
    };
    for (const LongRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string got = row.call();
        EXPECT_TRUE(got == row.expected)
            << "got " << shown(got) << ", expected " << shown(row.expected);
    }
}

TEST(HostileEngine, MillionDigitNumeralsGoThereAndBack) {
    std::string digits(kMillion, '0');
    for (std::size_t i = 0; i < digits.size(); ++i) digits[i] = "Z0Y1X2W3V4"[(i * 7) % 10];
    for (const char* base : {"2", "10", "16"}) {
        SCOPED_TRACE(base);
        const std::string there = Perevod("-" + digits, "36", base);
        EXPECT_TRUE(Perevod(there, base, "36") == "-" + digits);
    }
    EXPECT_TRUE(Bigger(std::string("1").append(kMillion, '0'), std::string(kMillion, 'Z')));
    EXPECT_FALSE(Bigger("-" + digits, "-" + digits + ".0"));
}

}  // namespace
}  // namespace bazolit::robustness
