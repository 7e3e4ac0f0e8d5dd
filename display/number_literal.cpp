// The reader goes over the literal once, code point by code point, after two cheap looks at
// it: where its blanks and line ends stop at either end, and how many "." and "," it holds,
// which settles before the pass which of them is the point. Nothing is kept per character
// but the digits read, so a clipboard of ten million characters costs one pass and one copy.

#include "display/number_literal.hpp"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "display/calculator.hpp"
#include "display/texts.hpp"
#include "engine/engine.hpp"

namespace bazolit {
namespace {

constexpr char32_t kNotDecoded = 0xFFFD;
constexpr std::size_t kShownWhole = 64;  // characters of a literal a message shows whole
constexpr std::size_t kShownAround = 30;

struct CodePoint {
    char32_t value;
    std::size_t length;  // bytes
};

// The code point at `at`; a byte that starts no valid sequence is one character of its own.
CodePoint decodeAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return {kNotDecoded, 1};
    }
    if (at + length > text.size()) return {kNotDecoded, 1};
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[at + k]);
        if ((byte & 0xC0) != 0x80) return {kNotDecoded, 1};
        value = (value << 6) | (byte & 0x3F);
    }
    return {value, length};
}

// Blanks separate digits anywhere; they and the line ends are dropped around the literal.
bool isBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) ||
           c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool isLineEnd(char32_t c) {
    return c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == 0x0085 || c == 0x2028 ||
           c == 0x2029;
}

bool isBlankOrLineEnd(char32_t c) {
    return isBlank(c) || isLineEnd(c);
}

// The value of an ASCII digit or letter of either case; -1 for anything else.
int digitValue(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'A' && c <= U'Z') return static_cast<int>(c - U'A') + 10;
    if (c >= U'a' && c <= U'z') return static_cast<int>(c - U'a') + 10;
    return -1;
}

char digitCharacter(int value) {
    return static_cast<char>(value < 10 ? '0' + value : 'A' + value - 10);
}

bool isBase(int base) {
    return base >= 2 && base <= 36;
}

// The literal's text without the blanks and line ends around it, as byte offsets.
struct Span {
    std::size_t from = 0;
    std::size_t to = 0;
};

// The start of the code point that ends just before `at`.
std::size_t previousStart(std::string_view text, std::size_t from, std::size_t at) {
    std::size_t start = at - 1;
    while (start > from && at - start < 4 &&
           (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        --start;
    }
    // A run of continuation bytes that is no sequence reads as single bytes.
    return decodeAt(text, start).length == at - start ? start : at - 1;
}

Span trimmed(std::string_view text) {
    Span span{0, text.size()};
    while (span.from < span.to) {
        const CodePoint c = decodeAt(text, span.from);
        if (!isBlankOrLineEnd(c.value)) break;
        span.from += c.length;
    }
    while (span.to > span.from) {
        const std::size_t start = previousStart(text, span.from, span.to);
        if (!isBlankOrLineEnd(decodeAt(text, start).value)) break;
        span.to = start;
    }
    return span;
}

// A prefix at `at`, "0x", "0o", "0b" (either case) or "B#" with B from 2 to 36: its base and
// length; base 0 when there is none.
struct Prefix {
    int base = 0;
    std::size_t length = 0;
};

Prefix prefixAt(std::string_view text, std::size_t at, std::size_t to) {
    const std::string_view rest = text.substr(at, to - at);
    if (rest.size() >= 2 && rest[0] == '0') {
        switch (rest[1]) {
            case 'x':
            case 'X':
                return {16, 2};
            case 'o':
            case 'O':
                return {8, 2};
            case 'b':
            case 'B':
                return {2, 2};
            default:
                break;
        }
    }
    const auto isDecimal = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t digits = 1; digits <= 2 && digits < rest.size(); ++digits) {
        if (!isDecimal(rest[digits - 1])) break;
        if (rest[digits] != '#') continue;
        int base = 0;
        for (std::size_t k = 0; k < digits; ++k) base = base * 10 + (rest[k] - '0');
        return isBase(base) ? Prefix{base, digits + 1} : Prefix{};
    }
    return {};
}

// A subscript base ending at `to` ("₁₆", the subscript digits U+2080..U+2089, three bytes
// each): its base and where it starts; base 0 when the literal ends in none that names a base.
struct Subscript {
    int base = 0;
    std::size_t from = 0;
};

Subscript subscriptBefore(std::string_view text, std::size_t from, std::size_t to) {
    const auto isSubscriptDigit = [&](std::size_t end) {
        return end >= from + 3 && static_cast<unsigned char>(text[end - 3]) == 0xE2 &&
               static_cast<unsigned char>(text[end - 2]) == 0x82 &&
               static_cast<unsigned char>(text[end - 1]) >= 0x80 &&
               static_cast<unsigned char>(text[end - 1]) <= 0x89;
    };
    std::size_t start = to;
    while (isSubscriptDigit(start) && to - start < 9) start -= 3;
    if (start == to || to - start > 6) return {};  // none, or more digits than a base has
    int base = 0;
    for (std::size_t at = start; at < to; at += 3) {
        base = base * 10 + (static_cast<unsigned char>(text[at + 2]) - 0x80);
    }
    return isBase(base) ? Subscript{base, start} : Subscript{};
}

// Which character is the point and which separates, settled by the counts of "." and ",".
struct Points {
    char point = 0;      // '.', ',' or 0 for none
    char separator = 0;  // the other one when it only separates, or 0
};

Points pointsOf(std::string_view body) {
    const auto dots = std::count(body.begin(), body.end(), '.');
    const auto commas = std::count(body.begin(), body.end(), ',');
    if (dots > 0 && commas > 0) {
        return body.rfind('.') > body.rfind(',') ? Points{'.', ','} : Points{',', '.'};
    }
    if (dots > 0) return {'.', 0};
    if (commas == 1) return {',', 0};
    if (commas > 1) return {0, ','};
    return {};
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// A character as a message shows it: control characters as their pictures (U+2400..U+2421),
// so that a line end inside the literal does not break the message.
void appendShown(std::string& out, char32_t c) {
    if (c < 0x20) {
        appendUtf8(out, 0x2400 + c);
    } else if (c == 0x7F) {
        appendUtf8(out, 0x2421);
    } else {
        appendUtf8(out, c);
    }
}

// The part of text[span] that a message shows, around the byte `fault`.
std::string shownAround(std::string_view text, Span span, std::size_t fault) {
    std::size_t count = 0;
    std::size_t faultIndex = 0;
    for (std::size_t at = span.from; at < span.to; at += decodeAt(text, at).length) {
        if (at == fault) faultIndex = count;
        ++count;
    }
    const std::size_t first =
        count <= kShownWhole || faultIndex <= kShownAround ? 0 : faultIndex - kShownAround;
    const std::size_t last = count <= kShownWhole
                                 ? count
                                 : std::min(count, std::max(first, faultIndex) + kShownAround + 1);
    std::string shown;
    if (first > 0) shown += "…";
    std::size_t index = 0;
    for (std::size_t at = span.from; at < span.to && index < last; ++index) {
        const CodePoint c = decodeAt(text, at);
        if (index >= first) appendShown(shown, c.value);
        at += c.length;
    }
    if (last < count) shown += "…";
    return shown;
}

}  // namespace

LiteralReading readNumberLiteral(std::string_view text, std::string_view CurOsn) {
    const int shownBase = static_cast<int>(DecValue(CurOsn));
    const Span span = trimmed(text);
    if (span.from == span.to) return LiteralFault{LiteralFault::Kind::Empty, shownBase, {}};

    std::size_t at = span.from;
    std::size_t end = span.to;
    bool negative = false;
    const CodePoint first = decodeAt(text, at);
    if (first.value == U'-' || first.value == U'+' || first.value == 0x2212) {
        negative = first.value != U'+';
        at += first.length;
        while (at < end && isBlank(decodeAt(text, at).value)) at += decodeAt(text, at).length;
    }
    const Prefix prefix = prefixAt(text, at, end);
    at += prefix.length;
    const Subscript subscript = subscriptBefore(text, at, end);
    // A subscript that names another base than the prefix stays in the text, unread.
    if (subscript.base != 0 && (prefix.base == 0 || prefix.base == subscript.base)) {
        end = subscript.from;
    }
    const int base = prefix.base != 0                               ? prefix.base
                     : subscript.base != 0 && end == subscript.from ? subscript.base
                                                                    : shownBase;
    const auto refused = [&](std::size_t fault) {
        return LiteralFault{LiteralFault::Kind::NotANumber, base, shownAround(text, span, fault)};
    };
    if (!isBase(base)) return refused(span.from);

    const Points points = pointsOf(text.substr(at, end - at));
    NumberLiteral literal;
    literal.base = base;
    literal.numeral.reserve(end - at + 1);
    if (negative) literal.numeral.push_back('-');
    bool pointTaken = false;
    bool anyDigit = false;
    while (at < end) {
        // Runs of digits, the bulk of a long literal, take the short way.
        if (const auto byte = static_cast<unsigned char>(text[at]); byte < 0x80) {
            const int value = digitValue(byte);
            if (value >= 0 && value < base) {
                literal.numeral.push_back(digitCharacter(value));
                anyDigit = true;
                ++at;
                continue;
            }
        }
        const CodePoint c = decodeAt(text, at);
        if (digitValue(c.value) >= 0) return refused(at);  // a digit beyond the base
        if (points.point != 0 && c.value == static_cast<unsigned char>(points.point)) {
            if (pointTaken) return refused(at);
            pointTaken = true;
            literal.numeral.push_back('.');
        } else if (!(isBlank(c.value) || c.value == U'_' || c.value == U'\'' ||
                     (points.separator != 0 &&
                      c.value == static_cast<unsigned char>(points.separator)))) {
            return refused(at);
        }
        at += c.length;
    }
    if (!anyDigit) return refused(span.from);
    return literal;
}

std::optional<std::string> numberInBase(const NumberLiteral& literal, std::string_view CurOsn,
                                        std::size_t longestLine) {
    // As a switch of the base calls it: both bases as DecText of their numbers.
    const int newBase = static_cast<int>(DecValue(CurOsn));
    if (conversionLengthBound(literal.numeral, literal.base, newBase) > longestLine) {
        return std::nullopt;
    }
    std::string value = Perevod(literal.numeral, DecText(literal.base), DecText(newBase));
    if (value.size() > longestLine) return std::nullopt;
    return value;
}

std::string literalFaultMessage(const LiteralFault& fault, std::string_view pattern) {
    if (pattern.empty()) {
        pattern = fault.kind == LiteralFault::Kind::Empty ? kEmptyLiteralText : kNotANumberText;
    }
    return filledIn(pattern, {DecText(fault.base), fault.shown});
}

std::string withBasePrefix(std::string_view numeral, int base) {
    std::string out;
    if (!numeral.empty() && numeral.front() == '-') {
        out.push_back('-');
        numeral.remove_prefix(1);
    }
    switch (base) {
        case 16:
            out += "0x";
            break;
        case 8:
            out += "0o";
            break;
        case 2:
            out += "0b";
            break;
        default:
            out += DecText(base) + "#";
            break;
    }
    out += numeral;
    return out;
}

}  // namespace bazolit
