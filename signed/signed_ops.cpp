#include "signed/signed_ops.hpp"

#include <string>

#include "arith/magnitude.hpp"
#include "numerals/digits.hpp"
#include "numerals/numeral.hpp"

namespace bazolit {

namespace {

// An operand in normal form, split into its sign and its magnitude.
struct Signed {
    std::string text;       // the normal form
    bool negative = false;  // the normal form begins with "-"
    bool zero = false;      // the normal form is "0"
    std::string_view magnitude() const {
        return negative ? std::string_view(text).substr(1) : std::string_view(text);
    }
};

Signed normalized(std::string_view operand) {
    Signed s;
    s.text = Chi(operand);
    s.negative = s.text.front() == '-';
    s.zero = s.text == "0";
    return s;
}

std::string negated(std::string_view text) {
    if (!text.empty() && text.front() == '-') return std::string(text.substr(1));
    return digits::withMinus(text);
}

}  // namespace

std::string OpSumma(std::string_view sl1, std::string_view sl2, std::string_view Osn) {
    const Signed a = normalized(sl1), b = normalized(sl2);
    if (a.zero) return Chi(b.text);
    if (b.zero) return Chi(a.text);
    if (a.negative && b.negative)
        return Chi(digits::withMinus(Summa(a.magnitude(), b.magnitude(), Osn)));
    if (a.negative) return Chi(Raznost(b.magnitude(), a.magnitude(), Osn));
    if (b.negative) return Chi(Raznost(a.magnitude(), b.magnitude(), Osn));
    return Chi(Summa(a.magnitude(), b.magnitude(), Osn));
}

std::string OpRaznost(std::string_view umens, std::string_view vicit, std::string_view Osn) {
    const Signed a = normalized(umens), b = normalized(vicit);
    if (b.zero) return Chi(a.text);
    if (a.zero) return Chi(negated(b.text));
    if (a.negative && b.negative) return Chi(negated(Raznost(a.magnitude(), b.magnitude(), Osn)));
    if (a.negative) return Chi(digits::withMinus(Summa(b.magnitude(), a.magnitude(), Osn)));
    if (b.negative) return Chi(Summa(a.magnitude(), b.magnitude(), Osn));
    return Chi(Raznost(a.magnitude(), b.magnitude(), Osn));
}

std::string OpProizv(std::string_view mn1, std::string_view mn2, std::string_view Osn) {
    const Signed a = normalized(mn1), b = normalized(mn2);
    if (a.zero || b.zero) return "0";
    const std::string product = Proizv(a.magnitude(), b.magnitude(), Osn);
    return Chi(a.negative != b.negative ? digits::withMinus(product) : product);
}

std::string OpDelenie(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn,
                      const ZeroDivisorSink& onZeroDivisor) {
    const Signed a = normalized(Delimoe), b = normalized(Delitel);
    if (a.zero) return "0";
    if (b.zero) {
        if (onZeroDivisor) onZeroDivisor();
        return "0";
    }
    const std::string quotient = Delenie(a.magnitude(), b.magnitude(), Osn);
    // Chi drops the sign of a quotient with no nonzero digit within reach.
    return Chi(a.negative != b.negative ? digits::withMinus(quotient) : quotient);
}

CutQuotient OpDelenieWithCut(std::string_view Delimoe, std::string_view Delitel,
                             std::string_view Osn, const ZeroDivisorSink& onZeroDivisor) {
    const Signed a = normalized(Delimoe), b = normalized(Delitel);
    if (a.zero) return {"0", false};
    if (b.zero) {
        if (onZeroDivisor) onZeroDivisor();
        return {"0", false};
    }
    CutQuotient quotient = DelenieWithCut(a.magnitude(), b.magnitude(), Osn);
    quotient.text =
        Chi(a.negative != b.negative ? digits::withMinus(quotient.text) : quotient.text);
    return quotient;
}

}  // namespace bazolit
