#pragma once
// The logic behind the display line: the operator keys with pending, chained and repeated
// "=", the keypad with auto-repeat, the input filter and the base selection. It reaches the
// window only through WindowPort; the window forwards every event here.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "display/keys.hpp"
#include "display/window_port.hpp"

namespace bazolit {

// The longest display line, in characters: 2^26 = 67,108,864, about sixty-seven million
// digits. Every step that would leave a longer line (an operation, a base conversion, a key,
// a paste) is refused before its work starts: the alert sounds once, and the line and every
// state variable stay as they were. At the limit the largest steps need about 1.5 GiB at
// their peak: the engine some 10 to 16 bytes a digit (a product of two 2^25-digit numerals,
// 1.1 s and 0.6 GiB on the machine this was measured on; 2^26 digits from base 10 to 16,
// 3.6 s and 0.8 GiB), the window some 10 bytes a character for the copies a step holds (the
// line, the kept operands and their snapshot, the operands, the result and the filter's
// reading of it). That leaves room on a machine of 4 GiB and keeps every step within
// seconds; a limit four times higher would need some 6 GiB and steps of up to half a
// minute. Below the limit nothing is refused. The program takes its limit from the machine's
// memory with the same budget (machineLongestLine, display/longest_line.hpp); this is the
// limit of a machine of 4 GiB.
inline constexpr std::size_t kLongestLine = std::size_t{1} << 26;

// conversionLengthBound: an upper bound, known before any work, of the length of
// Perevod(numeral, from, to) for bases from and to (numbers 2..36), the bound by which a
// switch of the base refuses a conversion too long for the line.
std::size_t conversionLengthBound(std::string_view numeral, int from, int to);

// The state variables of the main window, with their values before start-up.
struct DisplayState {
    std::string CurOsn;      // base of the display line, decimal text "2".."36"
    bool NoFilter = false;   // while true a change of the display line is not filtered
    std::string RepeatKey;   // what a repeat tick does: a digit "0".."9" or "BackSpace"
    std::string Chislo1;     // first operand, normalized, kept by an operation key
    std::string Osn1;        // base of Chislo1
    std::string Chislo2;     // second operand as the display showed it, for repeated "="
    std::string Osn2;        // base of Chislo2
    Operation Oper{};        // pending operation: 0 none, 1 +, 2 -, 3 *, 4 /
    bool AfterEq = false;    // the last operator key was "="
    bool OpPending = false;  // an operation key was pressed and no "=" followed yet
    bool NewNum = false;     // the next digit or point replaces the display line
    bool AboutDown = false;  // the current press in the operator frame began on the about key

    bool operator==(const DisplayState&) const = default;
};

// One evaluation of a pending operation, as an operator key did it: the two operands as they
// were kept, each with the base it was kept in (the left one first: augend, minuend,
// multiplicand, dividend), and the result with the base it was worked out in. cut tells a
// quotient that dropped digits other than 0 at its digit limit.
struct Evaluation {
    std::string left;
    std::string leftBase;
    Operation oper{};
    std::string right;
    std::string rightBase;
    std::string result;
    std::string resultBase;
    bool cut = false;
};

class Calculator {
    struct ShownText {
        std::string text;
        std::string base;
        bool operator==(const ShownText&) const = default;
    };

public:
    // Everything a handler may change besides the window: the state variables and the mark
    // of a cut quotient. Put back with restore, it makes the next key act exactly as it would
    // have when the memento was taken (an undone step, a step run on a copy and dropped).
    class Memento {
    public:
        const DisplayState& state() const { return state_; }
        // For a keeper of many mementos, which may store the long operands apart (one text
        // for equal operands of many) and put them back before restore.
        DisplayState& state() { return state_; }
        // The characters of the texts it holds besides those of state().
        std::size_t otherTextSize() const { return cutQuotient_ ? cutQuotient_->text.size() : 0; }
        bool operator==(const Memento&) const = default;

    private:
        friend class Calculator;
        DisplayState state_;
        bool lastQuotientCut_ = false;
        std::optional<ShownText> cutQuotient_;
    };

    // longestLine is kLongestLine in the program; tests lower it to reach the refusal.
    explicit Calculator(WindowPort& window, std::size_t longestLine = kLongestLine)
        : window_(window), longestLine_(longestLine) {}

    const DisplayState& state() const { return state_; }
    std::size_t longestLine() const { return longestLine_; }
    // Whether the last handler was refused (its line would have been longer than
    // longestLine(), or memory ran out): it changed nothing and raised one alert.
    bool lastStepRefused() const { return refused_; }

    // The memento of the handlers' state now, and its return. restore touches no window: the
    // caller puts back the line, the list and the digit keys that went with it. A memento
    // taken with Operands::Apart leaves Chislo1 and Chislo2 empty, for a keeper that stores
    // them apart (and must put them into the memento before restore).
    enum class Operands { Within, Apart };
    Memento memento(Operands operands = Operands::Within) const;
    // restore with Operands::Apart keeps the kept operands as they are now.
    void restore(Memento memento, Operands operands = Operands::Within);

    // The observer is told of every evaluation that stood, once its operator key's handler
    // has ended: an operator key that evaluates a pending operation, "=", each repeated "=".
    // It is not told of a refused step, and it changes nothing any key does.
    using EvaluationObserver = std::function<void(Evaluation evaluation)>;
    void setEvaluationObserver(EvaluationObserver observer) { observer_ = std::move(observer); }

    // Start-up and shutdown of the main window.
    void StartUp();
    void ShutDown();

    // Operator keys: 0 "=", 1 "+", 2 "-", 3 "*", 4 "/". An index no key has does nothing.
    void OpKeyPress(OperKey key);

    // Keypad keys: 0..9 digits, 10 point, 11 "C", 12 "Backspace", 13 "CE", 14 sign. An index
    // no key has does nothing.
    void NumKeyPress(NumKey key);
    void RepeatTick();
    void NumKeyRelease();

    // The input filter, run on every change of the display line; the caret to the end, run
    // after every change and every click into the line.
    void FilterDisplay();
    void CaretToEnd();

    // Base selection: an option button (16, 10, 8, 2, or 0 for the list) or a list pick.
    void BaseOptionPick(int index);
    void BaseListPick();

    // The about key: a press inside its oval, and the next release in the operator frame.
    // AboutKeyUp returns whether the about window is to open (press and release inside).
    void AboutKeyDown();
    bool AboutKeyUp(Release release);

    // Whether the display line shows, unchanged and in the same base, the result of a
    // division that dropped digits other than 0 at its digit limit. Asks nothing of the line
    // but its text; changes nothing.
    bool showsCutQuotient() const;

private:
    // What a step must be able to put back when it is refused.
    enum class Keeps { Line, LineAndOperands };
    struct Snapshot;

    // Runs a handler's steps as one: when a length check refuses them or an allocation fails,
    // the line and the state are put back as they were and the alert sounds once. Nested
    // calls (the filter raised by a write inside another handler) run inside the outer one.
    template <typename Steps>
    void asOneStep(Keeps keeps, Steps steps);
    void refuseIfLonger(std::size_t length) const;

    void EvalPending();
    void rememberCutQuotient();
    void noteEvaluation(std::string left, std::string right, std::string result, bool cut);
    void tellEvaluation();
    void ShowDigitKeys(int base);
    void convertDisplayTo(int newBase);
    void writeDisplay(const std::string& text);
    std::string readDisplay() const;

    WindowPort& window_;
    DisplayState state_;
    std::size_t longestLine_;
    int depth_ = 0;  // handlers under way, the outermost first
    bool refused_ = false;
    bool lastQuotientCut_ = false;          // the last evaluation was a cut division
    std::optional<ShownText> cutQuotient_;  // the line as that operator key left it
    EvaluationObserver observer_;
    std::optional<Evaluation> evaluated_;  // by the operator key under way, told at its end
};

}  // namespace bazolit
