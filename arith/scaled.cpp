#include "arith/scaled.hpp"

#include "numerals/numeral.hpp"

namespace bazolit::scaled {

Parts split(std::string_view numeral) {
    Parts parts;
    const auto point = numeral.find('.');
    if (point == std::string_view::npos) {
        parts.whole = numeral;
        return parts;
    }
    parts.pointed = true;
    parts.joined.reserve(numeral.size());
    parts.joined.append(numeral.substr(0, point));
    parts.joined.append(numeral.substr(point + 1));
    parts.fractionDigits = numeral.size() - point - 1;
    return parts;
}

limbs::Limbs pack(std::string_view digits, std::size_t zeros, const limbs::Radix& radix) {
    if (zeros == 0) return limbs::fromDigits(digits, radix);
    std::string padded;
    padded.reserve(digits.size() + zeros);
    padded.append(digits);
    padded.append(zeros, '0');
    return limbs::fromDigits(padded, radix);
}

std::string format(const limbs::Limbs& value, std::size_t fractionDigits,
                   const limbs::Radix& radix) {
    std::string text = limbs::toDigits(value, radix);
    if (text.empty()) return "0";
    if (fractionDigits == 0) return text;
    if (text.size() <= fractionDigits) text.insert(0, fractionDigits - text.size() + 1, '0');
    text.insert(text.size() - fractionDigits, 1, '.');
    return Chi(text);
}

}  // namespace bazolit::scaled
