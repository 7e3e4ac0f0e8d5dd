#pragma once
// Reporting for the differential tests: the first few disagreements in full (operation,
// arguments, both results, seed), then only a count, so that one fault in a loop of
// thousands of cases does not bury the log.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "model/random_numerals.hpp"

namespace bazolit::model {

class MismatchLog {
public:
    explicit MismatchLog(std::string operation, std::uint64_t seed = testSeed())
        : operation_(std::move(operation)), seed_(seed) {}
    MismatchLog(const MismatchLog&) = delete;
    MismatchLog& operator=(const MismatchLog&) = delete;

    ~MismatchLog() {
        if (mismatches_ > kShown)
            ADD_FAILURE() << operation_ << ": " << mismatches_ << " mismatches in " << cases_
                          << " cases, the first " << kShown << " shown [BAZOLIT_SEED=" << seed_
                          << "]";
    }

    // One case: `got` from the engine, `expected` from the model or an identity.
    bool check(std::string_view got, std::string_view expected,
               std::initializer_list<std::string_view> arguments) {
        ++cases_;
        if (got == expected) return true;
        if (++mismatches_ <= kShown)
            ADD_FAILURE() << call(arguments) << "\n  engine:   " << shown(got)
                          << "\n  expected: " << shown(expected) << "\n  [BAZOLIT_SEED=" << seed_
                          << "]";
        return false;
    }

    // One case of a property that holds or not, with what was seen when it did not.
    bool require(bool holds, std::initializer_list<std::string_view> arguments,
                 std::string_view seen) {
        ++cases_;
        if (holds) return true;
        if (++mismatches_ <= kShown)
            ADD_FAILURE() << call(arguments) << "\n  " << seen << "\n  [BAZOLIT_SEED=" << seed_
                          << "]";
        return false;
    }

    std::size_t mismatches() const { return mismatches_; }

private:
    static constexpr std::size_t kShown = 8;

    std::string call(std::initializer_list<std::string_view> arguments) const {
        std::ostringstream out;
        out << operation_ << "(";
        const char* separator = "";
        for (const std::string_view argument : arguments) {
            out << separator << shown(argument);
            separator = ", ";
        }
        out << ")";
        return out.str();
    }

    // A text in quotes; a long one by its ends and its length, so that a fault in a
    // thousand-digit case stays readable (where the texts differ shows in the ends).
    static std::string shown(std::string_view text) {
        constexpr std::size_t kEnd = 100;
        std::string out = "\"";
        if (text.size() <= 2 * kEnd + 20) {
            out += text;
            out += '"';
            return out;
        }
        out += text.substr(0, kEnd);
        out += "...";
        out += text.substr(text.size() - kEnd);
        out += "\" (" + std::to_string(text.size()) + " characters)";
        return out;
    }

    std::string operation_;
    std::uint64_t seed_;
    std::size_t cases_ = 0;
    std::size_t mismatches_ = 0;
};

}  // namespace bazolit::model
