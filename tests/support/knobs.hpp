#pragma once
// The two knobs of every random test, read from the environment here and nowhere else:
//
// BAZOLIT_SEED   the seed (decimal); without it every run takes a fresh one, which the tests
//                print on failure so that the failing run can be repeated.
// BAZOLIT_CASES  the number of random cases per test, for runs far longer than the usual
//                (millions); without it each test uses its own count.
//
// A value that is not a decimal number counts as unset.

#include <cstdint>
#include <cstdlib>
#include <random>

namespace bazolit::knobs {

// A decimal environment variable, or false when it is unset or not a number.
inline bool readEnvironment(const char* name, std::uint64_t& value) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(text, &end, 10);
    if (end == text) return false;
    value = parsed;
    return true;
}

// The seed of this run, the same for every call.
inline std::uint64_t testSeed() {
    static const std::uint64_t seed = [] {
        std::uint64_t value = 0;
        if (readEnvironment("BAZOLIT_SEED", value)) return value;
        std::random_device device;
        return (std::uint64_t{device()} << 32) ^ device();
    }();
    return seed;
}

// The number of random cases a test runs: BAZOLIT_CASES when set, else `usual`.
inline std::size_t caseCount(std::size_t usual) {
    std::uint64_t value = 0;
    if (readEnvironment("BAZOLIT_CASES", value)) return static_cast<std::size_t>(value);
    return usual;
}

}  // namespace bazolit::knobs
