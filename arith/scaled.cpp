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
    parts.hasPoint = true;
    parts.joined.reserve(numeral.size());
    parts.joined.append(numeral.substr(0, point));
    parts.joined.append(numeral.substr(point + 1));
    parts.fractionDigits = numeral.size() - point - 1;
    return parts;
}

// The zeros are whole words of zero below the digits' words, times base^(zeros % digits per
// word) carried through them: no copy of the text with its zeros is made, which for a
// dividend of ten million digits was as long as the dividend.
limbs::Limbs pack(std::string_view digits, std::size_t zeros, const limbs::Radix& radix) {
    limbs::Limbs value = limbs::fromDigits(digits, radix);
    if (zeros == 0 || value.empty()) return value;
    const auto perWord = static_cast<std::size_t>(radix.digitsPerLimb);
    std::uint32_t factor = 1;
    for (std::size_t i = 0; i < zeros % perWord; ++i)
        factor *= static_cast<std::uint32_t>(radix.base);
    return limbs::multiplySmall(value, factor, radix, zeros / perWord);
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
