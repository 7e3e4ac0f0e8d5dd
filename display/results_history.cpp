/*
 * Keeps evaluations in a queue that grows at the back and is trimmed at the front. A text repeated
 * from one entry to the next is held once through a shared pointer, so size is measured in two
 * ways: a running sum that counts every holder, and a slower count by pointer.
 */
#include "display/results_history.hpp"

#include <unordered_map>
#include <utility>

#include "display/number_tip.hpp"
#include "engine/engine.hpp"

namespace bazolit {
namespace {

// The text in normal form, shared with `kept` when the two are equal.
SharedText normalShared(const std::string& text, const SharedText& kept) {
    std::string normal = Chi(text);
    if (kept && kept->size() == normal.size() && *kept == normal) return kept;
    return makeSharedText(std::move(normal));
}

std::size_t textSize(const HistoryEntry& entry) {
    return entry.left->size() + entry.right->size() + entry.result->size();
}

}  // namespace

std::size_t ResultsHistory::add(Evaluation evaluation) {
    const SharedText before = entries_.empty() ? SharedText() : entries_.back().result;
    HistoryEntry entry;
    entry.left = normalShared(evaluation.left, before);
    entry.leftBase = std::move(evaluation.leftBase);
    entry.oper = evaluation.oper;
    entry.right = normalShared(evaluation.right, before);
    entry.rightBase = std::move(evaluation.rightBase);
    // A result is in normal form already: every operation returns its normal form.
    entry.result = makeSharedText(std::move(evaluation.result));
    entry.resultBase = std::move(evaluation.resultBase);
    entry.cut = evaluation.cut;
    // After 2 + 3 = 5 and 5 * 4 = 20 the sum is 3 + 4 = 7, though the shared "5" leaves just 6
    // characters held.
    textSizes_ += textSize(entry);
    entries_.push_back(std::move(entry));

    std::size_t dropped = 0;
    // The order of the tests matters for speed: soleTextSize() walks all the entries, so it is
    // reached only once the running sum has passed the bound.
    while (entries_.size() > bounds_.entries ||
           (!entries_.empty() && textSizes_ > bounds_.bytes && soleTextSize() > bounds_.bytes)) {
        // Must come before pop_front(), while the entry's texts can still be measured.
        textSizes_ -= textSize(entries_.front());
        entries_.pop_front();
        ++dropped;
    }
    return dropped;
}

std::size_t ResultsHistory::soleTextSize() const {
    // As for the undo history: a text counts when all its holders are entries here.
    struct Held {
        const SharedText* one;
        long references;
    };
    std::unordered_map<const std::string*, Held> held;
    for (const HistoryEntry& entry : entries_) {
        // Addresses, not copies: a copied SharedText would itself raise the use_count compared
        // below.
        for (const SharedText* text : {&entry.left, &entry.right, &entry.result}) {
            auto [at, fresh] = held.try_emplace(text->get(), Held{text, 0});
            ++at->second.references;
            (void)fresh;
        }
    }
    std::size_t total = 0;
    for (const auto& [text, entry] : held) {
        // A higher use_count means that someone else holds the text too, so dropping entries would
        // not free it.
        if (entry.one->use_count() == entry.references) total += text->size();
    }
    return total;
}

std::string subscriptDigits(std::string_view decimal) {
    std::string out;
    for (const char c : decimal) {
        if (c >= '0' && c <= '9') {
            // U+2080 + digit: E2 82 80..89.
            out += "\xE2\x82";
            out += static_cast<char>('\x80' + (c - '0'));
        } else {
            out += c;
        }
    }
    return out;
}

std::string resultIn(const HistoryEntry& entry, std::string_view CurOsn) {
    // Converts from the entry's own base, which may differ from the one now on display.
    return convertedTo(*entry.result, entry.resultBase,
                       static_cast<int>(DecValue(std::string(CurOsn))));
}

}  // namespace bazolit
