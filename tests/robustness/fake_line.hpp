#pragma once
// A calculator behind the fake window of the display tests, started up and ready for a
// hostile text or a long numeral.

#include "display/calculator.hpp"
#include "display/fake_window.hpp"

namespace bazolit::robustness {

struct FakeLine {
    FakeLine() {
        window.attach(calc);
        calc.StartUp();
    }
    FakeLine(const FakeLine&) = delete;
    FakeLine& operator=(const FakeLine&) = delete;

    // Makes base current through the list, as a user of "Other" would.
    void useBase(int base) { window.pickListEntry(base - 2); }

    testing::FakeWindow window;
    Calculator calc{window};
};

// Keypad and operator key indexes, by caption.
inline constexpr int kPointKey = 10;
inline constexpr int kBackspaceKey = 12;
inline constexpr int kSignKey = 14;
inline constexpr int kEqualsKey = 0;
inline constexpr int kPlusKey = 1;
inline constexpr int kTimesKey = 3;
inline constexpr int kDivideKey = 4;

}  // namespace bazolit::robustness
