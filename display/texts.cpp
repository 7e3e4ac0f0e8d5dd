/*
 * Fills numbered placeholders in one pass over the pattern; an inserted part is not scanned again,
 * so a "%2" inside it stays as text.
 */
#include "display/texts.hpp"

#include <cstddef>

namespace bazolit {

std::string filledIn(std::string_view pattern, std::initializer_list<std::string_view> parts) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const auto part = static_cast<std::size_t>(next - '1');
        // Just one digit is read: "%10" is part 1 followed by "0".
        if (pattern[i] == '%' && next >= '1' && next <= '9' && part < parts.size()) {
            out += *(parts.begin() + part);
            ++i;
        } else {
            out.push_back(pattern[i]);
        }
    }
    return out;
}

}  // namespace bazolit
