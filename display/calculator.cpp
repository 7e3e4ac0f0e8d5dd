// The display logic works on the display line only through WindowPort. Every write of the line
// comes back here at once as FilterDisplay, so the order of the steps in each handler matters:
// NoFilter must be raised before a write that has to stand as written, and CurOsn may change
// only after the converted text is on the line.

#include "display/calculator.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "display/bases.hpp"
#include "engine/engine.hpp"

namespace bazolit {
namespace {

constexpr std::string_view kBackSpace = "BackSpace";
constexpr int kListBaseOffset = 2;  // list entry k stands for the base k + 2
constexpr int kStartListIndex = 8;  // the entry "10"

// The digit value of every ASCII character, as LettObr gives it: "1".."9" and "A".."Z" have
// their values, everything else 0. Taken from LettObr once, so the filter and the arithmetic
// never disagree about what a digit is, and the filter stays one table look-up per character.
const std::array<double, 128>& digitValues() {
    static const std::array<double, 128> values = [] {
        std::array<double, 128> table{};
        for (std::size_t c = 0; c < table.size(); ++c) {
            table[c] = DecValue(LettObr(std::string(1, static_cast<char>(c))));
        }
        return table;
    }();
    return values;
}

// The character as the filter reads it: small ASCII letters upper-cased, "," as the point.
char mapped(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    return c == ',' ? '.' : c;
}

// Whether the mapped character c is kept in base `base`. Bytes from 0x80 up are never kept:
// every valid character is ASCII, so dropping them all can never leave half a UTF-8 sequence.
bool keeps(char c, double base, bool& pointTaken) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= digitValues().size()) return false;
    if (c == '.') {
        const bool first = !pointTaken;
        pointTaken = true;
        return first;
    }
    if (c == '0') return true;
    const double value = digitValues()[byte];
    return value >= 1 && value <= base - 1;
}

// The end of the run from `from` on in which every character stays as the filter found it:
// digits of the base as the filter writes them. Branch-free in blocks, so that the compiler
// can use vector instructions: a clean line of millions of digits is read at memory speed.
std::size_t cleanRunEnd(std::string_view text, std::size_t from, unsigned base) {
    const unsigned decimals = std::min(base, 10U);
    const unsigned letters = base > 10 ? base - 10 : 0;
    const auto changes = [=](char c) {
        const bool digit = static_cast<unsigned char>(c - '0') < decimals;
        const bool letter = static_cast<unsigned char>(c - 'A') < letters;
        return !(digit || letter);
    };
    constexpr std::size_t kBlock = 64;
    std::size_t i = from;
    while (i + kBlock <= text.size()) {
        bool any = false;
        for (std::size_t k = 0; k < kBlock; ++k) any |= changes(text[i + k]);
        if (any) break;
        i += kBlock;
    }
    while (i < text.size() && !changes(text[i])) ++i;
    return i;
}

// FilteredText: the text reduced to a numeral of base `base`: a leading "-" kept, the digits
// of the base and the first point kept, every other character dropped; nothing when the
// text stays as it is. The clean start is only read, the rest goes through once, so a long
// paste costs time in proportion to its length. Does not normalize ("007." stays).
std::optional<std::string> filteredText(std::string_view text, double base) {
    // Mapping never produces or removes a "-", so the sign can be judged on the raw text.
    std::size_t i = !text.empty() && text.front() == '-' ? 1 : 0;
    // A digit value v is kept when v <= base - 1, that is v < floor(base); no digit is above 35.
    const unsigned whole = base >= 36 ? 36U : base >= 1 ? static_cast<unsigned>(base) : 0U;
    bool pointTaken = false;
    for (;;) {
        i = cleanRunEnd(text, i, whole);
        if (i == text.size() || text[i] != '.' || pointTaken) break;
        pointTaken = true;
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    std::string clean;
    clean.reserve(text.size());
    clean.append(text.substr(0, i));
    for (; i < text.size(); ++i) {
        const char c = mapped(text[i]);
        if (keeps(c, base, pointTaken)) clean.push_back(c);
    }
    return clean;
}

// The text without its last character; "" for a text of at most one character. A UTF-8
// sequence goes as a whole, so a Backspace never leaves a broken character behind.
std::string withoutLastCharacter(const std::string& text) {
    if (text.empty()) return text;
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// The text with its sign changed: a leading "-" removed (a lone "-" gives ""), or put in front.
std::string signChanged(const std::string& text) {
    if (!text.empty() && text.front() == '-') return text.substr(1);
    return "-" + text;
}

// Puts value into slot and frees what slot held. A plain move of a short text into a slot
// that held ten million digits would keep their buffer for as long as the window is open.
void replaceReleasing(std::string& slot, std::string value) {
    slot.swap(value);
}

bool isBase(int base) {
    return base >= 2 && base <= 36;
}

// Oper applied to left and right in base Osn; left is always the first argument.
// *cut tells whether a division dropped digits other than 0.
std::string combined(Operation oper, const std::string& left, const std::string& right,
                     const std::string& Osn, const ZeroDivisorSink& onZeroDivisor, bool* cut) {
    *cut = false;
    switch (oper) {
        case Operation::Addition:
            return OpSumma(left, right, Osn);
        case Operation::Subtraction:
            return OpRaznost(left, right, Osn);
        case Operation::Multiplication:
            return OpProizv(left, right, Osn);
        default:
            assert(oper == Operation::Division);  // EvalPending runs only while Oper is 1..4
            CutQuotient quotient = OpDelenieWithCut(left, right, Osn, onZeroDivisor);
            *cut = quotient.cut;
            return std::move(quotient.text);
    }
}

// Thrown by a length check; caught where the handler started.
struct TooLong {};

// The shape of a numeral as the length bounds need it: its sign, whole digits without
// leading zeros, fraction digits as written, and for a value below 1 the zeros that open its
// fraction.
struct Shape {
    bool negative = false;
    std::size_t whole = 0;
    std::size_t fraction = 0;
    std::size_t fractionZeros = 0;
};

Shape shapeOf(std::string_view numeral) {
    Shape shape;
    if (!numeral.empty() && numeral.front() == '-') {
        shape.negative = true;
        numeral.remove_prefix(1);
    }
    const std::size_t point = std::min(numeral.find('.'), numeral.size());
    std::string_view whole = numeral.substr(0, point);
    const std::string_view fraction = numeral.substr(std::min(point + 1, numeral.size()));
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    shape.whole = whole.size();
    shape.fraction = fraction.size();
    if (whole.empty()) {
        shape.fractionZeros = std::min(fraction.find_first_not_of('0'), fraction.size());
    }
    return shape;
}

// The length of a numeral of so many whole and fraction digits, sign and point included.
std::size_t lengthOf(bool negative, std::size_t whole, std::size_t fraction) {
    return (negative ? 1 : 0) + std::max<std::size_t>(whole, 1) + (fraction > 0 ? fraction + 1 : 0);
}

// Upper bounds of the length of a result. A sum and a product are at most one character
// longer than the true result, a conversion at most two in its whole part (its fraction is
// at most 15 digits); a quotient's fraction is counted as the division cuts it.
std::size_t sumBound(const Shape& a, const Shape& b) {
    return lengthOf(a.negative || b.negative, std::max(a.whole, b.whole) + 1,
                    std::max(a.fraction, b.fraction));
}

std::size_t productBound(const Shape& a, const Shape& b) {
    return lengthOf(a.negative != b.negative, a.whole + b.whole, a.fraction + b.fraction);
}

std::size_t quotientBound(const Shape& dividend, const Shape& divisor) {
    // dividend < B^whole; divisor >= B^(whole - 1), or B^-(zeros + 1) below 1.
    const std::size_t whole =
        divisor.whole > 0
            ? std::max<std::size_t>(dividend.whole + 1, divisor.whole) - divisor.whole + 1
            : dividend.whole + divisor.fractionZeros + 1;
    // Cut k + 14 digits after the point, one more when the dividend ends in a bare point.
    return lengthOf(dividend.negative || divisor.negative, whole, dividend.fraction + 15);
}

std::size_t conversionBound(std::string_view numeral, double from, double to) {
    if (!isBase(static_cast<int>(from)) || !isBase(static_cast<int>(to)) || from == to) {
        return numeral.size() + 2;  // only normalized: "." becomes "0", ".5" "0.5"
    }
    // A value below from^whole has at most floor(whole * log(from) / log(to)) + 1 digits in
    // base `to`; the small excess covers the rounding of the logarithms.
    const Shape shape = shapeOf(numeral);
    const double scaled = static_cast<double>(shape.whole) * std::log(from) / std::log(to);
    const auto whole = static_cast<std::size_t>(std::floor(scaled * (1 + 1e-12))) + 1;
    return lengthOf(shape.negative, whole, shape.fraction > 0 ? 15 : 0);
}

std::size_t resultBound(Operation oper, const std::string& left, const std::string& right) {
    const Shape a = shapeOf(left);
    const Shape b = shapeOf(right);
    switch (oper) {
        case Operation::Addition:
        case Operation::Subtraction:
            return sumBound(a, b);
        case Operation::Multiplication:
            return productBound(a, b);
        default:
            return quotientBound(a, b);
    }
}
}  // namespace

std::size_t conversionLengthBound(std::string_view numeral, int from, int to) {
    return conversionBound(numeral, from, to);
}

// A refused step puts back the line and the state variables. Keypad keys and the filter
// never touch the kept operands, so their snapshot leaves out the two longest texts.
struct Calculator::Snapshot {
    Snapshot(const DisplayState& state, Keeps keeps, std::string shown)
        : line(std::move(shown)), operands(keeps == Keeps::LineAndOperands) {
        kept.CurOsn = state.CurOsn;
        kept.NoFilter = state.NoFilter;
        kept.RepeatKey = state.RepeatKey;
        kept.Osn1 = state.Osn1;
        kept.Osn2 = state.Osn2;
        kept.Oper = state.Oper;
        kept.AfterEq = state.AfterEq;
        kept.OpPending = state.OpPending;
        kept.NewNum = state.NewNum;
        kept.AboutDown = state.AboutDown;
        if (operands) {
            kept.Chislo1 = state.Chislo1;
            kept.Chislo2 = state.Chislo2;
        }
    }

    void restore(DisplayState& state) {
        if (!operands) {
            kept.Chislo1 = std::move(state.Chislo1);
            kept.Chislo2 = std::move(state.Chislo2);
        }
        state = std::move(kept);
    }

    DisplayState kept;
    std::string line;
    bool operands;
};

template <typename Steps>
void Calculator::asOneStep(Keeps keeps, Steps steps) {
    if (depth_ > 0) {
        steps();
        return;
    }
    refused_ = false;
    std::optional<Snapshot> before;
    try {
        before.emplace(state_, keeps, readDisplay());
    } catch (const std::bad_alloc&) {
        // Not even a copy of the line fits: nothing has been done yet.
        refused_ = true;
        window_.alert();
        return;
    }
    ++depth_;
    try {
        steps();
        --depth_;
        return;
    } catch (const TooLong&) {
    } catch (const std::bad_alloc&) {
    } catch (const WorkRefused&) {
        // The engine could not finish a step within the bounds of its method.
    }
    // The line goes back as it was, unfiltered (it was filtered when it was written), and
    // with it every state variable, NoFilter included.
    refused_ = true;
    state_.NoFilter = true;
    try {
        window_.setDisplayText(before->line);
    } catch (const std::bad_alloc&) {
        // The window keeps the line it has; the state still goes back.
    }
    --depth_;
    before->restore(state_);
    window_.alert();
}

Calculator::Memento Calculator::memento(Operands operands) const {
    Memento m;
    if (operands == Operands::Within) {
        m.state_ = state_;
    } else {
        // Every variable but the two longest: copying them is what a keeper apart spares.
        DisplayState& kept = m.state_;
        kept.CurOsn = state_.CurOsn;
        kept.NoFilter = state_.NoFilter;
        kept.RepeatKey = state_.RepeatKey;
        kept.Osn1 = state_.Osn1;
        kept.Osn2 = state_.Osn2;
        kept.Oper = state_.Oper;
        kept.AfterEq = state_.AfterEq;
        kept.OpPending = state_.OpPending;
        kept.NewNum = state_.NewNum;
        kept.AboutDown = state_.AboutDown;
    }
    m.lastQuotientCut_ = lastQuotientCut_;
    m.cutQuotient_ = cutQuotient_;
    return m;
}

void Calculator::restore(Memento memento, Operands operands) {
    if (operands == Operands::Apart) {
        memento.state_.Chislo1 = std::move(state_.Chislo1);
        memento.state_.Chislo2 = std::move(state_.Chislo2);
    }
    state_ = std::move(memento.state_);
    lastQuotientCut_ = memento.lastQuotientCut_;
    cutQuotient_ = std::move(memento.cutQuotient_);
}

void Calculator::refuseIfLonger(std::size_t length) const {
    if (length > longestLine_) throw TooLong{};
}

void Calculator::StartUp() {
    asOneStep(Keeps::LineAndOperands, [this] {
        CaretToEnd();
        // The program's own selection runs BaseListPick like a user's pick; with CurOsn still
        // empty it reads the old base as "0" and turns the empty line into "0".
        window_.setBaseListIndex(kStartListIndex);
        state_.CurOsn = "10";
        state_.NewNum = true;
    });
}

void Calculator::ShutDown() {
    window_.quit();
}

void Calculator::OpKeyPress(OperKey key) {
    lastQuotientCut_ = false;
    evaluated_.reset();
    asOneStep(Keeps::LineAndOperands, [this, key] {
        if (key == OperKey::Equals) {
            if (isOperation(state_.Oper)) EvalPending();
            state_.AfterEq = true;
            state_.OpPending = false;
            state_.NewNum = true;
            writeDisplay(Chi(readDisplay()));
            return;
        }
        if (!isOperationKey(key)) return;
        if (state_.OpPending) {
            // A chained operation: the pending one is done first, with the display as its right
            // operand. AfterEq is false here, so EvalPending records the display as Chislo2.
            if (isOperation(state_.Oper)) EvalPending();
            state_.NewNum = true;
            writeDisplay(Chi(readDisplay()));
        }
        state_.AfterEq = false;
        replaceReleasing(state_.Chislo1, Chi(readDisplay()));
        state_.Osn1 = state_.CurOsn;
        state_.Oper = operationOf(key);
        state_.NewNum = true;
        state_.OpPending = true;
        writeDisplay(Chi(readDisplay()));
    });
    rememberCutQuotient();
    tellEvaluation();
}

void Calculator::tellEvaluation() {
    std::optional<Evaluation> evaluated = std::exchange(evaluated_, std::nullopt);
    if (evaluated && !refused_ && observer_) observer_(std::move(*evaluated));
}

void Calculator::rememberCutQuotient() {
    // A refused step put the line back as it was before the division.
    if (lastQuotientCut_ && !refused_) {
        cutQuotient_ = ShownText{readDisplay(), state_.CurOsn};
    } else {
        cutQuotient_.reset();
    }
}

bool Calculator::showsCutQuotient() const {
    // Any change of the line or of its base since the division shows another number.
    return cutQuotient_ && cutQuotient_->text == readDisplay() &&
           cutQuotient_->base == state_.CurOsn;
}

void Calculator::EvalPending() {
    // Kept operands are converted on copies: Chislo1 and Chislo2 keep the text and base they
    // were entered with, so a negative operand stays negative through any number of bases.
    // Each conversion and the operation are measured before they run: a result too long for
    // the line is refused before any work is spent on it.
    const double base = DecValue(state_.CurOsn);
    std::string left;
    std::string right;
    if (state_.AfterEq) {
        left = readDisplay();
        refuseIfLonger(conversionBound(state_.Chislo2, DecValue(state_.Osn2), base));
        right = Perevod(state_.Chislo2, state_.Osn2, state_.CurOsn);
    } else {
        replaceReleasing(state_.Chislo2, readDisplay());
        state_.Osn2 = state_.CurOsn;
        refuseIfLonger(conversionBound(state_.Chislo1, DecValue(state_.Osn1), base));
        left = Perevod(state_.Chislo1, state_.Osn1, state_.CurOsn);
        right = state_.Chislo2;
    }
    refuseIfLonger(resultBound(state_.Oper, left, right));
    const ZeroDivisorSink beep = [this] { window_.alert(); };
    bool cut = false;
    std::string result = combined(state_.Oper, left, right, state_.CurOsn, beep, &cut);
    writeDisplay(result);
    lastQuotientCut_ = cut;
    if (observer_) noteEvaluation(std::move(left), std::move(right), std::move(result), cut);
}

void Calculator::noteEvaluation(std::string left, std::string right, std::string result, bool cut) {
    // The operands as they were kept, not as converted for the operation: each with its own
    // base. The left one of a repeated "=" is the line, the right one of a first "=" too.
    Evaluation e;
    if (state_.AfterEq) {
        e.left = std::move(left);
        e.leftBase = state_.CurOsn;
        e.right = state_.Chislo2;
    } else {
        e.left = state_.Chislo1;
        e.leftBase = state_.Osn1;
        e.right = std::move(right);
    }
    e.rightBase = state_.Osn2;
    e.oper = state_.Oper;
    e.result = std::move(result);
    e.resultBase = state_.CurOsn;
    e.cut = cut;
    evaluated_ = std::move(e);
}

void Calculator::NumKeyPress(NumKey key) {
    asOneStep(Keeps::Line, [this, key] {
        if (isDigitKey(key)) {
            const std::string digit = DecText(keyIndex(key));
            writeDisplay(state_.NewNum ? digit : readDisplay() + digit);
            state_.NewNum = false;
            state_.RepeatKey = digit;
            window_.setRepeatTimer(Timer::Enabled);
            return;
        }
        switch (key) {
            case NumKey::Point:
                writeDisplay(state_.NewNum ? std::string(".") : readDisplay() + ".");
                state_.NewNum = false;
                break;
            case NumKey::Clear:  // cancels the pending operation, leaves the flags and kept
                                 // operands
                writeDisplay("");
                state_.Oper = Operation::None;
                break;
            case NumKey::Backspace:
                writeDisplay(withoutLastCharacter(readDisplay()));
                state_.RepeatKey = kBackSpace;
                window_.setRepeatTimer(Timer::Enabled);
                break;
            case NumKey::ClearEntry:
                writeDisplay("");
                break;
            case NumKey::Sign:
                // The sign only adds or takes away a "-" in front, so it writes unfiltered.
                state_.NoFilter = true;
                writeDisplay(signChanged(readDisplay()));
                state_.NoFilter = false;
                state_.NewNum = false;
                break;
            default:
                break;  // no such key
        }
    });
}

void Calculator::RepeatTick() {
    asOneStep(Keeps::Line, [this] {
        // NewNum is not consulted: the press that started the repeat has already cleared it.
        const std::string text = readDisplay();
        writeDisplay(state_.RepeatKey == kBackSpace ? withoutLastCharacter(text)
                                                    : text + state_.RepeatKey);
    });
}

void Calculator::NumKeyRelease() {
    window_.setRepeatTimer(Timer::Disabled);
}

void Calculator::FilterDisplay() {
    asOneStep(Keeps::Line, [this] {
        if (!state_.NoFilter) {
            // The write below raises this handler again; NoFilter turns that run into a caret move.
            state_.NoFilter = true;
            // An unchanged text needs no write, which spares the window a second notification.
            const std::optional<std::string> clean =
                filteredText(readDisplay(), DecValue(state_.CurOsn));
            if (clean) writeDisplay(*clean);
            state_.NoFilter = false;
        }
        CaretToEnd();
    });
}

void Calculator::CaretToEnd() {
    window_.moveCaretToEnd();
}

void Calculator::BaseOptionPick(int index) {
    asOneStep(Keeps::LineAndOperands, [this, index] {
        const int base = index == 0 ? window_.baseListIndex() + kListBaseOffset : index;
        // Another index, or a list without a selection, names no base; converting into it could
        // never finish (base 1 never divides a number down to 0).
        if (!isBase(base)) return;
        ShowDigitKeys(base);
        state_.NoFilter = true;
        window_.setBaseListAvailability(index == 0 ? Availability::Enabled
                                                   : Availability::Disabled);
        convertDisplayTo(base);
    });
}

void Calculator::BaseListPick() {
    asOneStep(Keeps::LineAndOperands, [this] {
        const int base = window_.baseListIndex() + kListBaseOffset;
        if (!isBase(base)) return;
        ShowDigitKeys(base);
        state_.NoFilter = true;
        convertDisplayTo(base);
    });
}

void Calculator::ShowDigitKeys(int base) {
    for (int digit = 2; digit <= 9; ++digit) {
        window_.setDigitKeyFill(digit, digit <= base - 1 ? Fill::Solid : Fill::Transparent);
    }
}

void Calculator::convertDisplayTo(int newBase) {
    assert(state_.NoFilter);  // both pickers raise it: the converted text must not be filtered
    const std::string OldOsn = oldBaseText(state_.CurOsn);  // "0" for start-up's empty CurOsn
    const std::string NewOsn = DecText(newBase);
    const std::string shown = readDisplay();
    refuseIfLonger(conversionBound(shown, DecValue(OldOsn), newBase));
    writeDisplay(Perevod(shown, OldOsn, NewOsn));
    state_.CurOsn = NewOsn;
    state_.NoFilter = false;
}

void Calculator::AboutKeyDown() {
    state_.AboutDown = true;
}

bool Calculator::AboutKeyUp(Release release) {
    const bool open = release == Release::InsideAboutKey && state_.AboutDown;
    state_.AboutDown = false;
    return open;
}

void Calculator::writeDisplay(const std::string& text) {
    // The last guard: no write, whatever made it, leaves a line longer than the limit.
    refuseIfLonger(text.size());
    window_.setDisplayText(text);
}

std::string Calculator::readDisplay() const {
    return window_.displayText();
}

}  // namespace bazolit
