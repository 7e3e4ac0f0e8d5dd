#pragma once
// The history of results: one entry for every evaluation of the operator keys (an operation
// key that evaluates a pending operation, "=", each repeated "="), with its operands and its
// result, each in the base it was kept or worked out in. In memory only; the oldest entries go
// first when a bound is passed. The window shows the entries and words them (ui/).

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "display/calculator.hpp"
#include "display/keys.hpp"
#include "display/line_text.hpp"

namespace bazolit {

// One evaluation as the history keeps it: the operands in normal form, each with its base
// text, the operation, the result in normal form with its base, and whether it is a quotient
// that its digit limit cut.
struct HistoryEntry {
    SharedText left;
    std::string leftBase;
    Operation oper{};
    SharedText right;
    std::string rightBase;
    SharedText result;
    std::string resultBase;
    bool cut = false;
};

// The bounds of the history of results; past either, the oldest entries go first.
struct ResultsBounds {
    std::size_t entries = 1000;
    std::size_t bytes = std::size_t{256} << 20;  // of texts only the history holds
};

class ResultsHistory {
public:
    using Bounds = ResultsBounds;

    explicit ResultsHistory(Bounds bounds = {}) : bounds_(bounds) {}

    // add: the evaluation as the newest entry. An operand equal to the result of the entry
    // before (a chained operation's first operand) shares its text. Returns how many of the
    // oldest entries went to keep within the bounds (the new one may be among them only
    // when it alone passes the bound of texts).
    std::size_t add(Evaluation evaluation);
    void clear() {
        entries_.clear();
        textSizes_ = 0;
    }

    // The oldest first.
    const std::deque<HistoryEntry>& entries() const { return entries_; }
    // The characters of the texts no one but the history holds.
    std::size_t soleTextSize() const;

private:
    Bounds bounds_;
    std::deque<HistoryEntry> entries_;
    // The characters of all the entries' texts, each counted in every entry holding it: an
    // upper bound of soleTextSize(), which spares counting the shared texts while it is
    // within the bound.
    std::size_t textSizes_ = 0;
};

// subscriptDigits: the decimal digits of a base text as subscript digits ("16" -> "₁₆"), in
// UTF-8; other characters stay as they are.
std::string subscriptDigits(std::string_view decimal);

// resultIn: an entry's result as a switch of the display from its base to CurOsn would show
// it: the same conversion, exact for a whole number, its fraction cut as a switch cuts it.
std::string resultIn(const HistoryEntry& entry, std::string_view CurOsn);

}  // namespace bazolit
