// The machine word of the display line's number: the smallest word that holds it, its two's
// complement pattern, and the other reading where it differs; none for fractions and for
// integers beyond 64 bits.

#include "display/machine_word.hpp"

#include <gtest/gtest.h>

#include <string>

namespace bazolit::testing {
namespace {

// Non-negative numbers get their word by the unsigned range and negative ones by the signed range.
// So 255 still fits 8 bits, while -129, one below the signed 8-bit minimum, needs 16: 65536 - 129
// = 65407, which is FF7F.
TEST(MachineWord, TheSmallestWordAtEveryBoundary) {
    struct Row {
        const char* display;
        const char* CurOsn;
        const char* line;  // "" for no word
    };
    // The second reading is expected only where the word's top bit is set, because elsewhere both
    // readings give the same number. 127 and 256 have it clear and carry no note; 128 is 10000000
    // and reads as 128 - 256 = -128.
    const Row rows[] = {
        {"0", "10", "8-bit: 00 = 00000000"},
        {"5", "10", "8-bit: 05 = 00000101"},
        {"127", "10", "8-bit: 7F = 01111111"},
        {"128", "10", "8-bit: 80 = 10000000, signed −128"},
        {"255", "10", "8-bit: FF = 11111111, signed −1"},
        {"256", "10", "16-bit: 0100 = 0000000100000000"},
        {"-1", "10", "8-bit: FF = 11111111, unsigned 255"},
        {"-128", "10", "8-bit: 80 = 10000000, unsigned 128"},
        {"-129", "10", "16-bit: FF7F = 1111111101111111, unsigned 65407"},
        {"65535", "10", "16-bit: FFFF = 1111111111111111, signed −1"},
        {"65536", "10", "32-bit: 00010000 = 00000000000000010000000000000000"},
        {"-2147483648", "10",
         "32-bit: 80000000 = 10000000000000000000000000000000, unsigned 2147483648"},
        {"4294967296", "10",
         "64-bit: 0000000100000000 = "
         "0000000000000000000000000000000100000000000000000000000000000000"},
        {"9223372036854775807", "10",
         "64-bit: 7FFFFFFFFFFFFFFF = "
         "0111111111111111111111111111111111111111111111111111111111111111"},
        {"18446744073709551615", "10",
         "64-bit: FFFFFFFFFFFFFFFF = "
         "1111111111111111111111111111111111111111111111111111111111111111, signed −1"},
        {"-9223372036854775808", "10",
         "64-bit: 8000000000000000 = "
         "1000000000000000000000000000000000000000000000000000000000000000, "
         "unsigned 9223372036854775808"},
        {"18446744073709551616", "10", ""},  // 2^64
        {"-9223372036854775809", "10", ""},  // -2^63 - 1
        {"99999999999999999999999", "10", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.display);
        const std::optional<MachineWord> word = machineWordOf(row.display, row.CurOsn);
        // A missing word becomes the empty string, so one comparison covers both outcomes: a word
        // where none is due fails just as a wrong word does.
        EXPECT_EQ(word ? machineWordLine(*word) : std::string(), row.line);
    }
}

TEST(MachineWord, ReadsTheLineInItsBaseAsASwitchWould) {
    struct Row {
        const char* name;
        // A std::string here and in line, since some rows are built at run time from the long runs
        // below.
        std::string display;
        const char* CurOsn;
        std::string line;
    };
    // 64 ones are 2^64 - 1, the greatest value a word can hold; one more digit must give no word.
    const std::string ones64(64, '1');
    const std::string ones65(65, '1');
    // Padding that makes the text far longer than its value: a thousand zeros before a 7 still fit
    // 8 bits, and a thousand zeros after the point must not hide the final 1 that makes the number
    // a fraction.
    const std::string zeros(1000, '0');
    // Worked values: 2010 in base 5 is 2*125 + 1*5 = 255, hence FF; ZZ in base 36 is 35*36 + 35 =
    // 1295, hence 050F.
    const Row rows[] = {
        {"hex", "FF", "16", "8-bit: FF = 11111111, signed −1"},
        {"negative hex", "-80", "16", "8-bit: 80 = 10000000, unsigned 128"},
        {"binary", "1000000000", "2", "16-bit: 0200 = 0000001000000000"},
        {"base 36", "ZZ", "36", "16-bit: 050F = 0000010100001111"},
        {"base 5", "2010", "5", "8-bit: FF = 11111111, signed −1"},
        {"64 binary ones", ones64, "2", "64-bit: FFFFFFFFFFFFFFFF = " + ones64 + ", signed −1"},
        {"65 binary ones", ones65, "2", ""},
        {"leading zeros", zeros + "7", "10", "8-bit: 07 = 00000111"},
        {"zeros after the point", "12.000", "10", "8-bit: 0C = 00001100"},
        {"a bare point", "12.", "10", "8-bit: 0C = 00001100"},
        {"a fraction", "12.5", "10", ""},
        {"a fraction far out", "1." + zeros + "1", "10", ""},
        {"a negative fraction", "-0.5", "10", ""},
        {"minus zero", "-0", "10", "8-bit: 00 = 00000000"},
        {"a lone minus", "-", "10", "8-bit: 00 = 00000000"},
    };
    for (const Row& row : rows) {
        // Traced by name because some of the numerals run to over a thousand characters.
        SCOPED_TRACE(row.name);
        const std::optional<MachineWord> word = machineWordOf(row.display, row.CurOsn);
        EXPECT_EQ(word ? machineWordLine(*word) : std::string(), row.line);
    }
}

}  // namespace
}  // namespace bazolit::testing
