#pragma once
// A text for a failure message: quoted, control and non-ASCII bytes escaped, and cut in the
// middle when long, with its length. Assertion macros would print a million characters.

#include <cstdio>
#include <string>
#include <string_view>

namespace bazolit::robustness {

inline std::string shown(std::string_view text) {
    constexpr std::size_t kShown = 80;
    std::string out = "\"";
    auto add = [&out](std::string_view part) {
        for (const char c : part) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
                out += c;
            } else {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
                out += escaped;
            }
        }
    };
    if (text.size() <= kShown) {
        add(text);
    } else {
        add(text.substr(0, kShown / 2));
        out += "...";
        add(text.substr(text.size() - kShown / 2));
    }
    out += "\"";
    if (text.size() > kShown) out += " (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace bazolit::robustness
