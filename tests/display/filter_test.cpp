// The input filter: what one change of the display line leaves on it, in which base; how the
// filter's own write comes back to it; and writes that are made with the filter switched off.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "calculator_rig.hpp"

namespace bazolit::testing {
namespace {

TEST(Filter, KeepsANumeralOfTheCurrentBase) {
    struct Row {
        int base;
        const char* before;
        const char* after;
    };
    const Row rows[] = {
        {16, "1a2b", "1A2B"},
        {16, "-0x1f", "-01F"},
        {16, "G1", "1"},
        {10, "12,5", "12.5"},
        {10, "1.2.3", "1.23"},
        {10, "1XY2", "12"},
        {10, "abc", ""},
        {10, "1 000", "1000"},
        {10, "+7", "7"},
        {10, "5-", "5"},
        {10, "--5", "-5"},
        {10, "-", "-"},
        {10, "-X", "-"},
        {10, "-.5", "-.5"},
        {8, "99", ""},
        {2, "10201", "1001"},
        {2, "0.15", "0.1"},
        {2, "-1,1", "-1.1"},
        {10, "", ""},
        {10, ".", "."},
        {10, "007.", "007."},  // the filter does not normalize
        {2, "0.0.0", "0.00"},
        {11, "a", "A"},
        {11, "b", ""},
        {35, "z9", "9"},
        {36, "zZ", "ZZ"},
        {10, "\t5\n", "5"},
        // Non-ASCII characters go whole. Masked to 7 bits, the bytes of "é" (C3 A9) would read
        // as "C)", those of "Ÿ" (C5 B8) as "E8", and a fullwidth "１" (EF BC 91) ends in "1".
        {16, "1é2", "12"},
        {36, "Ÿ", ""},
        {10, "１２", ""},
        {10, "-€5", "-5"},
        {10, "−5", "5"},  // U+2212 is no minus of ours
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("base ") + std::to_string(row.base) + ", \"" + row.before + "\"");
        Rig rig;
        rig.selectBase(row.base);
        rig.window.replaceText(row.before);
        EXPECT_EQ(rig.window.text, row.after);
        EXPECT_TRUE(rig.window.caretAtEnd());
        EXPECT_FALSE(rig.state().NoFilter);
    }
}

// The filter written straight from its description: one replacement after the other, then a
// character-by-character scan. Slow and obviously right.
std::string referenceFilter(std::string text, int base) {
    for (char small = 'a'; small <= 'z'; ++small) {
        for (char& c : text) {
            if (c == small) c = static_cast<char>(small - 'a' + 'A');
        }
    }
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    const bool minus = !text.empty() && text.front() == '-';
    if (minus) text.erase(0, 1);
    std::string kept;
    bool pointTaken = false;
    for (const char c : text) {
        int value = 0;
        if (c >= '1' && c <= '9') value = c - '0';
        if (c >= 'A' && c <= 'Z') value = c - 'A' + 10;
        if (c == '0' || (value >= 1 && value <= base - 1) || (c == '.' && !pointTaken)) {
            kept.push_back(c);
            if (c == '.') pointTaken = true;
        }
    }
    return minus ? "-" + kept : kept;
}

TEST(Filter, AgreesWithAStraightReadingOfItsRules) {
    const std::vector<std::string> pieces = {"0", "1", "7", "9", "a", "f", "z", "A",  "F", "Z",
                                             ".", ",", "-", "+", " ", "é", "€", "１", "x"};
    std::mt19937 random(20240611);
    for (int round = 0; round < 400; ++round) {
        const int base = std::uniform_int_distribution(2, 36)(random);
        std::string text;
        const int length = std::uniform_int_distribution(0, 12)(random);
        for (int i = 0; i < length; ++i) {
            text +=
                pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        }
        SCOPED_TRACE("base " + std::to_string(base) + ", \"" + text + "\"");
        Rig rig;
        rig.selectBase(base);
        rig.window.replaceText(text);
        EXPECT_EQ(rig.window.text, referenceFilter(text, base));
    }
}

TEST(Filter, ItsOwnWriteComesBackOnceAndIsNotFilteredAgain) {
    Rig rig;
    rig.window.writes.clear();
    rig.window.filterRuns = 0;
    rig.window.maxFilterDepth = 0;
    rig.window.replaceText("1a2,5.5");
    EXPECT_EQ(rig.window.text, "12.55");
    // One write, made with the filter switched off; its notification is the one nested run.
    ASSERT_EQ(rig.window.writes.size(), 1u);
    EXPECT_TRUE(rig.window.writes[0].noFilter);
    EXPECT_EQ(rig.window.filterRuns, 2);
    EXPECT_EQ(rig.window.maxFilterDepth, 2);
    EXPECT_TRUE(rig.window.caretAtEnd());

    // A change that is already clean stays as it is, with no deeper nesting.
    rig.window.replaceText("12.5");
    EXPECT_EQ(rig.window.text, "12.5");
    EXPECT_LE(rig.window.writes.size(), 2u);
    EXPECT_EQ(rig.window.maxFilterDepth, 2);
}

TEST(Filter, WritesMadeWithTheFilterOffStandAsWritten) {
    struct Row {
        const char* name;
        const char* setup;
        const char* event;
        const char* written;
        const char* curOsnAtWrite;
    };
    const Row rows[] = {
        // The base selection writes the new base's digits while CurOsn still names the old one.
        {"base selection", "2 5 5", "Hex", "FF", "10"},
        {"base selection to a smaller base", "Hex type:F", "Bin", "1111", "16"},
        {"sign key", "CE", "sign", "-", "10"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Rig rig;
        rig.runAll(row.setup);
        rig.window.writes.clear();
        rig.run(row.event);
        ASSERT_EQ(rig.window.writes.size(), 1u);
        EXPECT_EQ(rig.window.writes[0].text, row.written);
        EXPECT_EQ(rig.window.writes[0].curOsn, row.curOsnAtWrite);
        EXPECT_TRUE(rig.window.writes[0].noFilter);
        EXPECT_EQ(rig.window.text, row.written);
        EXPECT_TRUE(rig.window.caretAtEnd());
        EXPECT_FALSE(rig.state().NoFilter);
    }
}

TEST(Filter, CleansALongPasteInOneWrite) {
    // A million characters: one pass and one write keep this instant; a filter that rewrote
    // the line per character or searched it per character would crawl.
    std::string paste;
    std::string expected = "1A.";
    for (int i = 0; i < 250000; ++i) paste += "1a.x";
    for (int i = 1; i < 250000; ++i) expected += "1A";
    Rig rig;
    rig.selectBase(16);
    rig.window.writes.clear();
    rig.window.replaceText(paste);
    EXPECT_EQ(rig.window.writes.size(), 1u);
    EXPECT_TRUE(rig.window.text == expected) << "the cleaned paste differs";
    EXPECT_TRUE(rig.window.caretAtEnd());
}

TEST(Filter, AClickPutsTheCaretAtTheEnd) {
    Rig rig;
    rig.window.replaceText("123");
    rig.window.caret = 1;
    rig.calc.CaretToEnd();
    EXPECT_EQ(rig.window.caret, 3u);
}

}  // namespace
}  // namespace bazolit::testing
