#pragma once
// The keys of the two frames by their indexes, and the operation an operation key leaves
// pending. The window finds a key by its index and hands that index on; the values are fixed,
// because the window's key tables and the state variable Oper are written in them.

#include <cstdint>

namespace bazolit {

// The pending operation, the state variable Oper: a 16-bit signed integer, 0 when nothing is
// pending.
enum class Operation : std::int16_t {
    None = 0,
    Addition = 1,
    Subtraction = 2,
    Multiplication = 3,
    Division = 4,
};

// Whether oper is one of the four operations (not None, nor a value no key sets).
constexpr bool isOperation(Operation oper) {
    return oper >= Operation::Addition && oper <= Operation::Division;
}

// The operator keys by index. The index of an operation key is the Operation it sets.
enum class OperKey : int {
    Equals = 0,
    Plus = static_cast<int>(Operation::Addition),
    Minus = static_cast<int>(Operation::Subtraction),  // captioned "_"
    Times = static_cast<int>(Operation::Multiplication),
    Divide = static_cast<int>(Operation::Division),
};
constexpr int kOperKeyCount = 5;

// Whether key is one of the four operation keys (not "=", nor an index no key has).
constexpr bool isOperationKey(OperKey key) {
    return isOperation(static_cast<Operation>(key));
}

// The operation an operation key sets.
constexpr Operation operationOf(OperKey key) {
    return static_cast<Operation>(key);
}

// The keypad keys by index: the digit keys have their digit as index.
enum class NumKey : int {
    Digit0 = 0,
    Digit1 = 1,
    Digit2 = 2,
    Digit3 = 3,
    Digit4 = 4,
    Digit5 = 5,
    Digit6 = 6,
    Digit7 = 7,
    Digit8 = 8,
    Digit9 = 9,
    Point = 10,  // captioned ","
    Clear = 11,  // "C"
    Backspace = 12,
    ClearEntry = 13,  // "CE"
    Sign = 14,        // captioned "_"
};
constexpr int kNumKeyCount = 15;

// The key of a digit 0..9.
constexpr NumKey digitKey(int digit) {
    return static_cast<NumKey>(digit);
}

// Whether key is one of the ten digit keys.
constexpr bool isDigitKey(NumKey key) {
    return key >= NumKey::Digit0 && key <= NumKey::Digit9;
}

// The index of a key, for the window's tables of keys.
constexpr int keyIndex(NumKey key) {
    return static_cast<int>(key);
}
constexpr int keyIndex(OperKey key) {
    return static_cast<int>(key);
}

// Where a release in the operator frame happened, as the about key sees it.
enum class Release { InsideAboutKey, Elsewhere };

}  // namespace bazolit
