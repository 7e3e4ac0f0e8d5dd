#pragma once
// A calculator wired to a FakeWindow, driven by short event names so that key sequences read
// as a user would press them:
//   "0".."9" ","  "C" "BS" "CE" "sign"   keypad keys (the point key is ",")
//   "=" "+" "-" "*" "/"                    operator keys ("-" is the subtraction key)
//   "Hex" "Dec" "Oct" "Bin" "Other"        base option buttons
//   "list:16"                              the user picks the entry "16" of the base list
//   "type:1a"                              the user types "1a" at the caret
//   "tick" "release"                       a repeat-timer tick; the keypad button released

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "display/calculator.hpp"
#include "fake_window.hpp"

namespace bazolit::testing {

// The words of a space-separated text.
inline std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) out.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

enum class Start { Now, Later };

struct Rig {
    // longestLine: the calculator's limit on the line, lowered by the tests of refusals.
    explicit Rig(Start start = Start::Now, std::size_t longestLine = kLongestLine)
        : calc(window, longestLine) {
        window.attach(calc);
        if (start == Start::Now) calc.StartUp();
    }
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    const DisplayState& state() const { return calc.state(); }

    // One event by its name; an unknown name fails the test.
    void run(const std::string& event) {
        static const std::map<std::string, NumKey> keypad{{",", NumKey::Point},
                                                          {"C", NumKey::Clear},
                                                          {"BS", NumKey::Backspace},
                                                          {"CE", NumKey::ClearEntry},
                                                          {"sign", NumKey::Sign}};
        static const std::map<std::string, OperKey> operators{{"=", OperKey::Equals},
                                                              {"+", OperKey::Plus},
                                                              {"-", OperKey::Minus},
                                                              {"*", OperKey::Times},
                                                              {"/", OperKey::Divide}};
        static const std::map<std::string, int> options{
            {"Hex", 16}, {"Dec", 10}, {"Oct", 8}, {"Bin", 2}, {"Other", 0}};
        if (event.size() == 1 && event[0] >= '0' && event[0] <= '9') {
            calc.NumKeyPress(digitKey(event[0] - '0'));
        } else if (keypad.contains(event)) {
            calc.NumKeyPress(keypad.at(event));
        } else if (operators.contains(event)) {
            calc.OpKeyPress(operators.at(event));
        } else if (options.contains(event)) {
            calc.BaseOptionPick(options.at(event));
        } else if (event.starts_with("list:")) {
            window.pickListEntry(std::stoi(event.substr(5)) - 2);
        } else if (event.starts_with("type:")) {
            window.type(event.substr(5));
        } else if (event == "tick") {
            calc.RepeatTick();
        } else if (event == "release") {
            calc.NumKeyRelease();
        } else {
            ADD_FAILURE() << "unknown event '" << event << "'";
        }
    }

    // Every event of a space-separated text, in order.
    void runAll(std::string_view events) {
        for (const std::string& event : words(events)) run(event);
    }

    // Makes `base` current through the list, as a user of "Other" would.
    void selectBase(int base) { window.pickListEntry(base - 2); }

    FakeWindow window;
    Calculator calc;
};

}  // namespace bazolit::testing
