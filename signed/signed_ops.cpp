#include "signed/signed_ops.hpp"

#include <string>
#include <utility>

#include "arith/magnitude.hpp"
#include "numerals/digits.hpp"
#include "numerals/numeral.hpp"

namespace bazolit {

namespace {

// An operand in normal form, split into its sign and its magnitude, read in place: only a
// normal form that needs a "0" in front of its point is copied.
class Signed {
public:
    explicit Signed(std::string_view operand) : parts_(normalParts(operand)) {
        if (parts_.zeroBeforePoint) {
            withZero_.reserve(parts_.body.size() + 1);
            withZero_ += '0';
            withZero_ += parts_.body;
        }
    }
    Signed(const Signed&) = delete;
    Signed& operator=(const Signed&) = delete;

    bool negative() const { return parts_.negative; }
    bool zero() const { return parts_.body == "0"; }
    std::string_view magnitude() const {
        return parts_.zeroBeforePoint ? std::string_view(withZero_) : parts_.body;
    }
    // text: the normal form.
    std::string text() const {
        return negative() ? digits::withMinus(magnitude()) : std::string(magnitude());
    }
    // negatedText: Chi of the normal form with its sign turned.
    std::string negatedText() const {
        return Chi(negative() ? magnitude() : std::string_view(digits::withMinus(magnitude())));
    }

private:
    NormalParts parts_;
    std::string withZero_;
};

// withSign: a magnitude's result, in normal form, with "-" in front when asked and it is not
// zero: Chi of that text, without copying the digits of a positive one.
std::string withSign(std::string magnitude, bool negative) {
    if (negative && magnitude != "0") magnitude.insert(magnitude.begin(), '-');
    return magnitude;
}

}  // namespace

// The sums and differences come back from signedSum and signedDifference in normal form,
// so they are returned as they are.

std::string OpSumma(std::string_view sl1, std::string_view sl2, std::string_view Osn) {
    const Signed a(sl1), b(sl2);
    if (a.zero()) return b.text();
    if (b.zero()) return a.text();
    if (a.negative() && b.negative())
        return signedSum(a.magnitude(), b.magnitude(), Osn, Sign::Minus);
    if (a.negative()) return signedDifference(b.magnitude(), a.magnitude(), Osn, Sign::Plus);
    if (b.negative()) return signedDifference(a.magnitude(), b.magnitude(), Osn, Sign::Plus);
    return signedSum(a.magnitude(), b.magnitude(), Osn, Sign::Plus);
}

std::string OpRaznost(std::string_view umens, std::string_view vicit, std::string_view Osn) {
    const Signed a(umens), b(vicit);
    if (b.zero()) return a.text();
    if (a.zero()) return b.negatedText();
    if (a.negative() && b.negative())
        return signedDifference(a.magnitude(), b.magnitude(), Osn, Sign::Minus);
    if (a.negative()) return signedSum(b.magnitude(), a.magnitude(), Osn, Sign::Minus);
    if (b.negative()) return signedSum(a.magnitude(), b.magnitude(), Osn, Sign::Plus);
    return signedDifference(a.magnitude(), b.magnitude(), Osn, Sign::Plus);
}

std::string OpProizv(std::string_view mn1, std::string_view mn2, std::string_view Osn) {
    const Signed a(mn1), b(mn2);
    if (a.zero() || b.zero()) return "0";
    return withSign(Proizv(a.magnitude(), b.magnitude(), Osn), a.negative() != b.negative());
}

std::string OpDelenie(std::string_view Delimoe, std::string_view Delitel, std::string_view Osn,
                      const ZeroDivisorSink& onZeroDivisor) {
    const Signed a(Delimoe), b(Delitel);
    if (a.zero()) return "0";
    if (b.zero()) {
        if (onZeroDivisor) onZeroDivisor();
        return "0";
    }
    // A quotient with no nonzero digit within reach keeps no sign.
    return withSign(Delenie(a.magnitude(), b.magnitude(), Osn), a.negative() != b.negative());
}

CutQuotient OpDelenieWithCut(std::string_view Delimoe, std::string_view Delitel,
                             std::string_view Osn, const ZeroDivisorSink& onZeroDivisor) {
    const Signed a(Delimoe), b(Delitel);
    if (a.zero()) return {"0", false};
    if (b.zero()) {
        if (onZeroDivisor) onZeroDivisor();
        return {"0", false};
    }
    CutQuotient quotient = DelenieWithCut(a.magnitude(), b.magnitude(), Osn);
    quotient.text = withSign(std::move(quotient.text), a.negative() != b.negative());
    return quotient;
}

}  // namespace bazolit
