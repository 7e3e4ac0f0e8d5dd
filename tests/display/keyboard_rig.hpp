#pragma once
// A calculator rig that also takes the keys of the keyboard, as the window hands them to the
// display logic.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "calculator_rig.hpp"
#include "display/keyboard.hpp"

namespace bazolit::testing {

// A rig that also takes keystrokes, named "key:" and then the character or the key's name
// ("key:+", "key:a", "key:Enter", "key:Esc", "key:Del", "key:BS", "key:F5" .. "key:F9"). A
// keystroke that is text goes into the line at its caret, as a text box takes it; the
// operator names without "key:" are clicks with the mouse. "paste:" and a text pastes it at
// the caret.
struct KeyboardRig : Rig {
    void run(const std::string& event) {
        static const std::map<std::string, NamedKey> named{
            {"Enter", NamedKey::Enter}, {"Esc", NamedKey::Escape}, {"Del", NamedKey::Delete},
            {"F5", NamedKey::F5},       {"F6", NamedKey::F6},      {"F7", NamedKey::F7},
            {"F8", NamedKey::F8},       {"F9", NamedKey::F9}};
        if (event.starts_with("paste:")) {
            entry.beforePasting();
            window.type(event.substr(6));
            return;
        }
        if (!event.starts_with("key:")) {
            if (event.size() == 1 && std::string_view("=+-*/").find(event[0]) != std::string::npos)
                entry.operatorClicked();
            Rig::run(event);
            return;
        }
        const std::string key = event.substr(4);
        KeyStroke stroke;
        if (key == "BS") {
            stroke.named = NamedKey::Backspace;
        } else if (key == "Space") {
            stroke.typed = ' ';
        } else if (named.contains(key)) {
            stroke.named = named.at(key);
        } else {
            ASSERT_EQ(key.size(), 1u) << event;
            stroke.typed = key[0];
        }
        const KeyTarget target = entry.targetOf(stroke, window.text);
        switch (target.road) {
            case KeyRoad::Operator:
                entry.pressOperator(target.operKey);
                break;
            case KeyRoad::Keypad:
                entry.pressKeypad(target.numKey);
                break;
            case KeyRoad::Option:
                calc.BaseOptionPick(target.option);
                break;
            case KeyRoad::Type:
                if (stroke.named == NamedKey::Backspace) {
                    // The text box deletes the character before its caret, at the end here.
                    window.replaceText(
                        window.text.substr(0, window.text.empty() ? 0 : window.text.size() - 1));
                    break;
                }
                ASSERT_NE(stroke.typed, 0) << event << " leads nowhere";
                if (entry.beforeTyping(stroke.typed).stillToType) {
                    window.type(std::string(1, stroke.typed));
                }
                break;
        }
    }

    KeyboardEntry entry{calc};
};

}  // namespace bazolit::testing
