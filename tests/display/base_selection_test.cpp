// Choosing a base: the display line converted into it, CurOsn following only after the write,
// the look of the digit keys 2..9 and whether the base list can be used.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calculator_rig.hpp"

namespace bazolit::testing {
namespace {

struct SelectionRow {
    const char* setup;  // events after start-up that bring CurOsn (and the list) in place
    const char* curOsnBefore;
    const char* before;  // typed over the display line after the setup
    const char* choice;  // an option button or "list:N"
    const char* after;
    const char* curOsnAfter;
    const char* fills;                 // keys 2..9: S solid, T transparent
    std::optional<Availability> list;  // nullopt: the choice leaves the list as it was
};

constexpr std::optional<Availability> kOn = Availability::Enabled;
constexpr std::optional<Availability> kOff = Availability::Disabled;
constexpr std::optional<Availability> kAsWas = std::nullopt;

TEST(BaseSelection, ConvertsTheDisplayAndShowsTheDigitKeysOfTheNewBase) {
    const SelectionRow rows[] = {
        {"", "10", "255", "Hex", "FF", "16", "SSSSSSSS", kOff},
        {"Hex", "16", "FF", "Bin", "11111111", "2", "TTTTTTTT", kOff},
        {"", "10", "-12.5", "Hex", "-C.8", "16", "SSSSSSSS", kOff},
        {"", "10", "0.1", "Bin", "0.0001100110011", "2", "TTTTTTTT", kOff},
        {"Bin", "2", "10", "Oct", "2", "8", "SSSSSSTT", kOff},
        {"Other list:5 Oct", "8", "7", "Other", "12", "5", "SSSTTTTT", kOn},
        {"Other list:5", "5", "12", "list:16", "7", "16", "SSSSSSSS", kAsWas},
        {"", "10", "00012.500", "Other", "12.5", "10", "SSSSSSSS", kOn},
        {"", "10", "", "Hex", "0", "16", "SSSSSSSS", kOff},
        // "Other" takes the entry the list shows, also after another button was chosen.
        {"Other list:16 Bin", "2", "11111111", "Other", "FF", "16", "SSSSSSSS", kOn},
        // The base already in force only normalizes.
        {"", "10", "007", "Other", "7", "10", "SSSSSSSS", kOn},
        {"", "10", "-", "Other", "0", "10", "SSSSSSSS", kOn},
        {"", "10", "", "Other", "0", "10", "SSSSSSSS", kOn},
        {"Other list:3", "3", "", "list:3", "0", "3", "STTTTTTT", kAsWas},
        {"Other list:5", "5", "4", "list:36", "4", "36", "SSSSSSSS", kAsWas},
        {"Other list:36", "36", "Z", "Dec", "35", "10", "SSSSSSSS", kOff},
    };
    for (const SelectionRow& row : rows) {
        SCOPED_TRACE(std::string(row.setup) + " | \"" + row.before + "\" | " + row.choice);
        Rig rig;
        rig.runAll(row.setup);
        ASSERT_EQ(rig.state().CurOsn, row.curOsnBefore) << "the setup";
        rig.window.replaceText(row.before);
        ASSERT_EQ(rig.window.text, row.before) << "the text before is valid in its base";
        rig.window.writes.clear();
        rig.window.fills = {};
        rig.window.listAvailability.reset();

        rig.run(row.choice);

        EXPECT_EQ(rig.window.text, row.after);
        EXPECT_EQ(rig.state().CurOsn, row.curOsnAfter);
        // One unfiltered write, made while CurOsn still named the old base.
        ASSERT_EQ(rig.window.writes.size(), 1u);
        EXPECT_EQ(rig.window.writes[0].curOsn, row.curOsnBefore);
        EXPECT_TRUE(rig.window.writes[0].noFilter);
        EXPECT_FALSE(rig.state().NoFilter);
        EXPECT_TRUE(rig.window.caretAtEnd());
        for (int digit = 2; digit <= 9; ++digit) {
            const Fill fill = row.fills[digit - 2] == 'S' ? Fill::Solid : Fill::Transparent;
            EXPECT_EQ(rig.window.fills[digit], fill) << "digit key " << digit;
        }
        EXPECT_EQ(rig.window.listAvailability, row.list);
    }
}

TEST(BaseSelection, LeavesTheKeptOperandsAsTheyWere) {
    Rig rig;
    rig.runAll("2 5 5 + 1 = Hex Bin");
    EXPECT_EQ(rig.window.text, "100000000");
    EXPECT_EQ(rig.state().Chislo1, "255");
    EXPECT_EQ(rig.state().Osn1, "10");
    EXPECT_EQ(rig.state().Chislo2, "1");
    EXPECT_EQ(rig.state().Osn2, "10");
}

TEST(BaseSelection, APickWithoutABaseChangesNothing) {
    // A list without a selection names no base; neither the list pick nor "Other" may act.
    Rig rig;
    rig.runAll("1 2");
    rig.window.writes.clear();
    rig.window.listIndex = -1;
    rig.calc.BaseListPick();
    rig.calc.BaseOptionPick(0);
    EXPECT_TRUE(rig.window.writes.empty());
    EXPECT_EQ(rig.state().CurOsn, "10");
    EXPECT_EQ(rig.window.text, "12");
}

}  // namespace
}  // namespace bazolit::testing
