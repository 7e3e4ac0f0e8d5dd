// The hostile-text table through the display logic: each text pasted over the display line
// in its row's base must leave exactly the row's expected line, in one write, with the
// caret at the end; and the filter run again on what it left must change nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_line.hpp"
#include "hostile_texts.hpp"
#include "shown.hpp"

namespace bazolit::robustness {
namespace {

void expectCleaned(const HostileText& row) {
    SCOPED_TRACE(row.name + ", base " + std::to_string(row.base) + ", " + shown(row.text));
    FakeLine line;
    line.useBase(row.base);
    line.window.writes.clear();
    line.window.replaceText(row.text);
    // EXPECT_EQ would print a million characters; the texts are shown cut.
    EXPECT_TRUE(line.window.text == row.expected)
        << "got " << shown(line.window.text) << ", expected " << shown(row.expected);
    EXPECT_LE(line.window.writes.size(), 1u) << "the filter writes the line once";
    EXPECT_TRUE(line.window.caretAtEnd());

    line.window.writes.clear();
    line.calc.FilterDisplay();
    EXPECT_TRUE(line.window.text == row.expected) << "a second run changed the line";
    EXPECT_TRUE(line.window.writes.empty()) << "a second run wrote the line";
}

TEST(HostileFilter, ShortTextsKeepOnlyTheirValidCharacters) {
    for (const HostileText& row : shortTexts()) expectCleaned(row);
}

TEST(HostileFilter, MillionCharacterPastesKeepEveryValidCharacter) {
    for (const HostileText& row : hugeTexts()) expectCleaned(row);
}

TEST(HostileFilter, TypingAHostileTextAtTheCaretKeepsTheLineValid) {
    // Typed into the middle of a line, the same characters go and the line around them stays.
    for (const HostileText& row : shortTexts()) {
        SCOPED_TRACE(row.name);
        FakeLine line;
        line.useBase(row.base);
        line.window.replaceText("10");
        line.window.caret = 1;
        line.window.type(row.text);
        // What the row keeps sits between "1" and "0", but for a "-" that is no longer in front.
        std::string kept = row.expected;
        if (!kept.empty() && kept.front() == '-') kept.erase(0, 1);
        EXPECT_EQ(line.window.text, "1" + kept + "0");
        EXPECT_TRUE(line.window.caretAtEnd());
    }
}

}  // namespace
}  // namespace bazolit::robustness
