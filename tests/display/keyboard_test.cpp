// The keyboard's keys against a fake window: which key or option each keystroke reaches, the
// operator sequences of the mouse sent again from the keyboard, and typing after an operator.

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "keyboard_rig.hpp"
#include "sequence_rows.hpp"

namespace bazolit::testing {
namespace {

// The row with every operator key sent from the keyboard instead ("=" as `equals`), or
// nothing when the row is not the keyboard's: one that types into the line (after a keyboard
// operator typing starts a new number), or one with a minus on an empty line or right after
// an operation key (typed there, as the next number's minus).
std::optional<SequenceRow> fromKeyboard(const SequenceRow& row, const std::string& equals,
                                        std::deque<std::string>& eventTexts) {
    const std::vector<std::string> events = words(row.events);
    // The rewritten event list. Only operators gain the "key:" prefix; digits and other keypad
    // names stay clicks. With `equals` as "Enter", "1 + 2 =" becomes "1 key:+ 2 key:Enter ", and
    // the trailing blank does no harm because words() skips empty pieces.
    std::string keyed;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string& event = events[i];
        if (event.starts_with("type:")) return std::nullopt;
        // What the line shows just before this event: displays[i - 1] is the line after the
        // previous event, and a fresh calculator shows "0". In "1 2 -" the minus is event 2, so
        // `before` is displays[1], "12".
        const std::string before = i == 0 ? "0" : row.displays[i - 1];
        // "=" is left out here because its keystroke name comes from `equals` rather than from the
        // event itself.
        const bool isOperator = event == "+" || event == "-" || event == "*" || event == "/";
        // "=" does not count as an operation here: a keyboard minus after equals still subtracts,
        // so such a row stays usable. The i > 0 test comes first and keeps events[i - 1] in range.
        const bool afterOperation = i > 0 && (events[i - 1] == "+" || events[i - 1] == "-" ||
                                              events[i - 1] == "*" || events[i - 1] == "/");
        if (event == "-" && (before.empty() || afterOperation)) return std::nullopt;
        keyed += (event == "=" ? "key:" + equals : isOperator ? "key:" + event : event) + " ";
    }
    // The text must be stored before its pointer is taken. `keyed` is destroyed on return, while
    // the deque belongs to the caller and outlives the row.
    eventTexts.push_back(keyed);
    // The copy keeps the displays expected from the mouse, so a difference in the keyboard's
    // behaviour shows up as a failed row.
    SequenceRow keyboard = row;
    keyboard.events = eventTexts.back().c_str();
    return keyboard;
}

TEST(Keyboard, OperatorSequencesShowWhatTheMouseShows) {
    for (const std::string equals : {"=", "Enter"}) {
        SCOPED_TRACE("equals by " + equals);
        std::deque<std::string> texts;  // the rows point into it; a deque never moves them
        // Counted afresh for each way of sending equals. Without the minimum checked below, a
        // fromKeyboard that rejected every row would let the test pass with nothing run.
        int sent = 0;
        for (const SequenceRow& row : operatorKeyRows()) {
            if (const auto keyboard = fromKeyboard(row, equals, texts)) {
                // The rig type has to be named: KeyboardRig::run hides Rig::run instead of
                // overriding it, and a plain Rig would report "key:+" as an unknown event.
                runSequence<KeyboardRig>(*keyboard);
                ++sent;
            }
        }
        EXPECT_GE(sent, 15) << "most rows are the keyboard's as well";
    }
}

TEST(Keyboard, SequencesShowTheExpectedDisplays) {
    // For rows whose last keystrokes should have used up the pending new number. If NewNum were
    // still set, the next digit would replace the line instead of being appended.
    const auto newNumOff = [](const Rig& r) { EXPECT_FALSE(r.state().NewNum); };
    // The displays list the line after each event in turn. A typed digit goes in at the caret, so
    // "key:1" on the initial "0" gives "01", where a click on 1 gives "1"; the operator then
    // normalizes the line, "012" to "12". Results are in the current base: hex FF + A is 255 + 10
    // = 265, shown as 109. A pending operation is carried out by the next operator: "key:5 *
    // key:-" shows 5 * 5 = 25, and taking away 2 leaves 23.
    const SequenceRow rows[] = {
        {"typed with operators from the keyboard, a digit after one starts a new number",
         "key:1 key:2 key:+ key:3 key:Enter",
         {"01", "012", "12", "3", "15"}},
        {"after an operator clicked with the mouse, typed text appends",
         "key:1 key:2 + key:3 =",
         {"01", "012", "12", "123", "135"}},
        {"a click on an operator after a keyboard one brings appending back",
         "key:1 key:+ + key:3",
         {"01", "1", "2", "23"}},
        {"only the first character after the operator starts the number",
         "key:1 key:+ key:2 key:3 key:=",
         {"01", "1", "2", "23", "24"}},
        {"a letter starts a new number through 0 and Backspace",
         "Hex key:f key:f key:+ key:a key:b",
         {"0", "0F", "0FF", "FF", "A", "AB"},
         newNumOff},
        {"a letter's new number is the operand",
         "Hex key:f key:f key:+ key:a key:Enter",
         {"0", "0F", "0FF", "FF", "A", "109"}},
        {"a letter after the sign appends, as a digit key would",
         "Hex key:1 key:+ key:F9 key:c",
         {"0", "01", "1", "-1", "-1C"}},
        {"a letter the base lacks leaves an empty line",
         "key:1 key:+ key:x",
         {"01", "1", ""},
         newNumOff},
        {"after a letter the base lacks, digits append",
         "key:1 key:+ key:x key:5 key:=",
         {"01", "1", "", "5", "6"}},
        {"a point starts a new fraction",
         "key:1 key:+ key:, key:5 key:Enter",
         {"01", "1", ".", ".5", "1.5"}},
        {"minus on an empty line is typed",
         "key:Del key:- key:5 key:+ key:2 key:=",
         {"", "-", "-5", "-5", "2", "-3"}},
        {"minus on a line with a number subtracts",
         "key:7 key:- key:2 key:=",
         {"07", "7", "2", "5"}},
        {"minus right after an operation key is the next number's minus",
         "key:5 key:* key:- key:2 key:Enter",
         {"05", "5", "-", "-2", "-10"}},
        {"minus after minus subtracts a negative number",
         "key:5 key:- key:- key:2 key:=",
         {"05", "5", "-", "-2", "7"}},
        {"a second minus after the typed one subtracts",
         "key:5 key:+ key:- key:-",
         {"05", "5", "-", "5"}},
        {"minus after equals subtracts from the result",
         "key:7 key:= key:- key:2 key:=",
         {"07", "7", "7", "2", "5"}},
        {"minus after an operator clicked with the mouse is the minus key, which chains",
         "key:5 * key:- key:2 key:=",
         {"05", "5", "25", "2", "23"}},
        {"a paste after a keyboard equals is the new number, and typing appends to it",
         "key:1 key:+ key:1 key:= paste:999 key:5",
         {"01", "1", "1", "2", "999", "9995"},
         newNumOff},
        {"a paste after a keyboard operation is its operand",
         "key:1 key:+ paste:99 key:=",
         {"01", "1", "99", "100"}},
        {"a pasted negative number after an operation",
         "key:5 key:* paste:-2 key:=",
         {"05", "5", "-2", "-10"}},
        {"a paste after a clicked operator appends, as typing does",
         "key:1 + paste:99",
         {"01", "1", "199"}},
        {"a digit typed after the paste's number appends",
         "key:1 key:+ paste:2 key:3 key:=",
         {"01", "1", "2", "23", "24"}},
        {"Escape is C: it cancels the operation",
         "1 2 key:+ key:Esc key:5 key:=",
         {"1", "12", "12", "", "5", "5"},
         [](const Rig& r) { expectFlags(r, Operation::None, true, false); }},
        {"Delete is CE: the operation stays",
         "1 2 key:+ 3 key:Del 4 key:=",
         {"1", "12", "12", "3", "", "4", "16"}},
        {"F9 is the sign key and clears NewNum",
         "1 2 key:+ 3 key:= key:F9 key:4",
         {"1", "12", "12", "3", "15", "-15", "-154"}},
        {"F5 to F8 choose Hex, Bin, Oct and Dec",
         "2 5 5 key:F5 key:F8 key:F7 key:F6",
         {"2", "25", "255", "FF", "11111111", "377", "255"},
         [](const Rig& r) { EXPECT_EQ(r.state().CurOsn, "10"); }},
        {"a keyboard digit never leaves the repeat running",
         "key:+ key:3",
         {"0", "3"},
         [](const Rig& r) { EXPECT_EQ(r.window.timer, Timer::Disabled); }},
        {"Backspace edits the line", "1 2 3 key:BS key:BS", {"1", "12", "123", "12", "1"}},
        {"the star and the slash",
         "key:6 key:* key:7 key:/ key:4 key:=",
         {"06", "6", "7", "42", "4", "10.5"}},
        {"characters the filter drops leave the rule in force",
         "key:1 key:+ key:Space key:3",
         {"01", "1", "1", "3"}},
    };
    // Rows may mix clicks and keystrokes because KeyboardRig reports a clicked operator to `entry`
    // before passing it on. In "key:1 key:+ + key:3" the click computes 1 + 1 = 2 and ends the
    // keyboard rule, so the 3 is appended to give "23".
    for (const SequenceRow& row : rows) runSequence<KeyboardRig>(row);
}

TEST(Keyboard, KeysLeadToTheirKeys) {
    struct Row {
        // A character stroke sets only `typed`, as in {'+'}; a named key has 0 there and its
        // NamedKey second.
        KeyStroke stroke;
        // The line matters for the minus: it is typed on an empty line, but on "5" or a lone "-"
        // it is the operator.
        const char* display;
        KeyRoad road;
        int index;  // the key's index, or the option's base
    };
    const Row rows[] = {
        {{'+'}, "5", KeyRoad::Operator, 1},
        {{'-'}, "5", KeyRoad::Operator, 2},
        {{'-'}, "", KeyRoad::Type, 0},
        {{'-'}, "-", KeyRoad::Operator, 2},
        {{'*'}, "5", KeyRoad::Operator, 3},
        {{'/'}, "5", KeyRoad::Operator, 4},
        {{'='}, "5", KeyRoad::Operator, 0},
        {{0, NamedKey::Enter}, "5", KeyRoad::Operator, 0},
        {{0, NamedKey::Escape}, "5", KeyRoad::Keypad, 11},
        {{0, NamedKey::Delete}, "5", KeyRoad::Keypad, 13},
        {{0, NamedKey::F9}, "5", KeyRoad::Keypad, 14},
        {{0, NamedKey::F5}, "5", KeyRoad::Option, 16},
        {{0, NamedKey::F6}, "5", KeyRoad::Option, 10},
        {{0, NamedKey::F7}, "5", KeyRoad::Option, 8},
        {{0, NamedKey::F8}, "5", KeyRoad::Option, 2},
        {{0, NamedKey::Backspace}, "5", KeyRoad::Type, 0},
        {{'7'}, "5", KeyRoad::Type, 0},
        {{'a'}, "5", KeyRoad::Type, 0},
        {{','}, "5", KeyRoad::Type, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("key '") + row.stroke.typed + "' on '" + row.display + "'");
        // This call gets just the stroke and the line, so no earlier key plays a part. The minus
        // that follows an operation key needs KeyboardEntry, and MinusAfterAnOperationKeyIsTyped
        // covers it.
        const KeyTarget target = keyTargetOf(row.stroke, row.display);
        EXPECT_EQ(target.road, row.road);
        // Each road fills a different member of the target, so the expected road picks which one
        // to compare. A typed stroke has no index; it takes row.index itself, and the road check
        // alone decides.
        const int index = row.road == KeyRoad::Operator ? keyIndex(target.operKey)
                          : row.road == KeyRoad::Keypad ? keyIndex(target.numKey)
                          : row.road == KeyRoad::Option ? target.option
                                                        : row.index;
        EXPECT_EQ(index, row.index);
    }
}

// The minus is typed right after an operation key from the keyboard, and nowhere else but on an
// empty line; after "=" and after a clicked operator it subtracts. Typing starts a new number
// after either keyboard operator.
TEST(Keyboard, MinusAfterAnOperationKeyIsTyped) {
    struct Row {
        const char* before;
        bool minusTyped;
        bool newNumber;
    };
    // The two answers are independent. After "=" typing starts a new number, yet a minus
    // subtracts. Changing the base with F5 keeps both rules, and F9 ends only the minus rule.
    // After Del the line is empty, which is enough by itself for the minus to be typed.
    const Row rows[] = {
        {"key:5 key:+", true, true},         {"key:5 key:-", true, true},
        {"key:5 key:*", true, true},         {"key:5 key:/", true, true},
        {"key:5 key:=", false, true},        {"key:5 *", false, false},
        {"key:5 key:* key:2", false, false}, {"key:5 key:* key:F5", true, true},
        {"key:5 key:* key:F9", false, true}, {"key:5 key:* key:Del", true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.before);
        KeyboardRig rig;
        // Events are sent one by one because the inherited runAll would call Rig::run, which knows
        // no "key:" names.
        for (const std::string& event : words(row.before)) rig.run(event);
        // The minus is only looked up, neither pressed nor typed, so the check of
        // newNumberOnTyping still concerns the keys in row.before.
        const KeyTarget target = rig.entry.targetOf({'-'}, rig.window.text);
        EXPECT_EQ(target.road, row.minusTyped ? KeyRoad::Type : KeyRoad::Operator);
        EXPECT_EQ(rig.entry.newNumberOnTyping(), row.newNumber);
    }
}

TEST(Keyboard, TypedKeysShowTheirOvals) {
    struct Row {
        KeyStroke stroke;
        // The keypad key that matches a typed stroke, or nullopt. Letters, the minus and the space
        // match none. Delete gives nullopt too, although it has a keypad key, since it takes
        // KeyRoad::Keypad instead of being typed. Point and comma share one key.
        std::optional<NumKey> key;
    };
    const Row rows[] = {
        {{'0'}, NumKey::Digit0},
        {{'9'}, NumKey::Digit9},
        {{'.'}, NumKey::Point},
        {{','}, NumKey::Point},
        {{0, NamedKey::Backspace}, NumKey::Backspace},
        {{'a'}, std::nullopt},
        {{'-'}, std::nullopt},
        {{' '}, std::nullopt},
        {{0, NamedKey::Delete}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("key '") + row.stroke.typed + "'");
        // Comparing the optionals whole also checks the nullopt rows: a stroke without a key must
        // not report one.
        EXPECT_EQ(keypadKeyTyped(row.stroke), row.key);
    }
}

}  // namespace
}  // namespace bazolit::testing
