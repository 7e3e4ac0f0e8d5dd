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

}  // namespace bazolit::robustness
