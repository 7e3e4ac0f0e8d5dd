// Fuzz target for the engine. The bytes choose an operation, its bases and its operands.
//
// Shaped inputs build every operand in a form the operation is defined for: digits of the
// base, in normal form where the operation asks for it, loose (leading zeros, trailing
// fraction zeros, "5.") where it allows that, anything a display line holds for the signed
// operations and the conversion. Every result is checked against identities that hold at
// any length (q * d + r = n with r < d, a truncated quotient within one unit of its last
// digit, there and back for whole numerals, a * (b + 1) = a * b + a, (a + b) - b = a);
// when every operand has at most 30 digits it is also compared with the slow model, text
// for text.
//
// Raw inputs hand the operation bytes as they come, base texts included. Nothing is demanded
// of the result but that it comes back: no crash, no hang, no sanitizer report. Where the
// numeral helpers define a result for any text (Chi, the parts, the digit letters), the
// model is asked as well.

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "fuzz_support.hpp"
#include "model/literal_model.hpp"

namespace bazolit::fuzz {
namespace {

enum class Operation : std::uint8_t {
    Summa,
    Raznost,
    Proizv,
    Delenie,
    Chastnoe,
    Ostatok,
    Stepen,
    OpSumma,
    OpRaznost,
    OpProizv,
    OpDelenie,
    Perevod,
    Bigger,
    NumeralText,
    kMaxValue = NumeralText
};

constexpr const char* kNames[] = {"Summa",     "Raznost", "Proizv",  "Delenie",     "Chastnoe",
                                  "Ostatok",   "Stepen",  "OpSumma", "OpRaznost",   "OpProizv",
                                  "OpDelenie", "Perevod", "Bigger",  "numeral text"};

// Longest power a Stepen case may ask for, in digits: enough for carries across many limbs,
// short enough to keep a run in milliseconds.
constexpr std::size_t kPowerDigits = 20000;
// Operands this short are checked against the model too.
constexpr std::size_t kModelDigits = NumeralSource::kShortDigits;
// The model multiplies by repeated addition, so a power costs it dearly: beyond this many
// digits of base times exponent it is spared.
constexpr std::size_t kModelPowerDigits = 60;

bool isShort(std::initializer_list<std::string_view> texts) {
    for (const std::string_view text : texts) {
        if (digitLength(text) > kModelDigits) return false;
    }
    return true;
}

bool negative(std::string_view text) {
    return !text.empty() && text.front() == '-';
}

std::string magnitude(std::string_view text) {
    return std::string(negative(text) ? text.substr(1) : text);
}

// The text with its sign changed, as a display line would take it ("" becomes "-").
std::string negated(std::string_view text) {
    return negative(text) ? std::string(text.substr(1)) : "-" + std::string(text);
}

// The normal numeral with its sign changed; zero keeps none.
std::string negatedNormal(std::string_view normal) {
    return normal == "0" ? "0" : negated(normal);
}

// One unit of the digit `places` after the point: "0.001" for 3.
std::string unitAt(std::size_t places) {
    return places == 0 ? "1" : "0." + std::string(places - 1, '0') + "1";
}

// The result is a numeral of base in normal form, unsigned when `sign` says so.
enum class Sign { None, Allowed };
void checkNormal(const Check& check, std::string_view result, int base, Sign sign) {
    check.with("result", result);
    check.holds(isNormalOf(result, base), "result is a numeral of the base in normal form");
    if (sign == Sign::None) check.holds(!negative(result), "result carries no sign");
}

// q = Delimoe / Delitel cut after `places` fraction digits, for unsigned normal operands:
// q has no more fraction digits, q * d is not above n, and (q + one unit) * d is above it.
void checkCutQuotient(const Check& check, std::string_view q, std::string_view n,
                      std::string_view d, std::size_t places, std::string_view Osn) {
    check.holds(fractionDigits(q) <= places, "quotient has no more fraction digits than allowed");
    const std::string low = bazolit::Proizv(q, d, Osn);
    check.with("q * d", low).holds(!bazolit::Bigger(low, n), "q * d is not above the dividend");
    const std::string high = bazolit::Proizv(bazolit::Summa(q, unitAt(places), Osn), d, Osn);
    check.with("(q+u) * d", high)
        .holds(bazolit::Bigger(high, n),
               "(q + one unit of the last place) * d is above the dividend");
}

void shapedSumma(NumeralSource& source, int base, const std::string& Osn, Check& check) {
    const std::string a = source.loose(base, false);
    const std::string b = source.loose(base, false);
    check.with("sl1", a).with("sl2", b);
    const std::string sum = bazolit::Summa(a, b, Osn);
    checkNormal(check, sum, base, Sign::None);
    check.equal("a + b = b + a", bazolit::Summa(b, a, Osn), sum);
    check.equal("(a + b) - b = a", bazolit::Raznost(sum, bazolit::Chi(b), Osn), bazolit::Chi(a));
    if (isShort({a, b})) check.equal("model", sum, model::Summa(a, b, Osn));
}

void shapedRaznost(NumeralSource& source, int base, const std::string& Osn, Check& check) {
    const std::string a = source.trailingZeros(base);
    const std::string b = source.trailingZeros(base);
    check.with("umens", a).with("vicit", b);
    const std::string difference = bazolit::Raznost(a, b, Osn);
    checkNormal(check, difference, base, Sign::Allowed);
    if (negative(difference)) {
        check.equal("b = a + (b - a)", bazolit::Summa(bazolit::Chi(a), difference.substr(1), Osn),
                    bazolit::Chi(b));
    } else {
        check.equal("a = (a - b) + b", bazolit::Summa(difference, bazolit::Chi(b), Osn),
                    bazolit::Chi(a));
    }
    check.equal("b - a = -(a - b)", bazolit::Raznost(b, a, Osn), negatedNormal(difference));
    if (isShort({a, b})) check.equal("model", difference, model::Raznost(a, b, Osn));
}

void shapedProizv(NumeralSource& source, int base, const std::string& Osn, Check& check) {
    const std::string a = source.loose(base, true);
    const std::string b = source.loose(base, true);
    check.with("mn1", a).with("mn2", b);
    const std::string product = bazolit::Proizv(a, b, Osn);
    checkNormal(check, product, base, Sign::None);
    check.equal("a * b = b * a", bazolit::Proizv(b, a, Osn), product);
    const std::string bPlusOne = bazolit::Summa(bazolit::Chi(b), "1", Osn);
    check.equal("a * (b + 1) = a * b + a", bazolit::Proizv(a, bPlusOne, Osn),
                bazolit::Summa(product, bazolit::Chi(a), Osn));
    if (isShort({a, b})) check.equal("model", product, model::Proizv(a, b, Osn));
}

void shapedDelenie(NumeralSource& source, int base, const std::string& Osn, Check& check) {
    const std::string n = source.normal(base);
    const std::string d = source.positive(base);
    check.with("Delimoe", n).with("Delitel", d);
    const std::string q = bazolit::Delenie(n, d, Osn);
    checkNormal(check, q, base, Sign::None);
    checkCutQuotient(check, q, n, d, fractionDigits(n) + 14, Osn);
    if (isShort({n, d})) check.equal("model", q, model::Delenie(n, d, Osn));
}

void shapedWholeDivision(NumeralSource& source, int base, const std::string& Osn, Check& check) {
    const std::string n = source.normal(base, false);
    const std::string d = source.positive(base, false);
    check.with("Delimoe", n).with("Delitel", d);
    const std::string q = bazolit::Chastnoe(n, d, Osn);
    const std::string r = bazolit::Ostatok(n, d, Osn);
    check.with("Chastnoe", q).with("Ostatok", r);
    checkNormal(check, q, base, Sign::None);
    checkNormal(check, r, base, Sign::None);
    check.holds(fractionDigits(q) == 0 && fractionDigits(r) == 0,
                "quotient and remainder are whole");
    check.equal("q * d + r = n", bazolit::Summa(bazolit::Proizv(q, d, Osn), r, Osn), n);
    check.holds(bazolit::Bigger(d, r), "r < d");
    if (isShort({n, d})) {
        check.equal("model Chastnoe", q, model::Chastnoe(n, d, Osn));
        check.equal("model Ostatok", r, model::Ostatok(n, d, Osn));
    }
}

void shapedStepen(FuzzedDataProvider& in, NumeralSource& source, int base, const std::string& Osn,
                  Check& check) {
    const std::string x = source.normal(base);
    const std::size_t length = std::max<std::size_t>(digitLength(x), 1);
    // The exponent: a small whole number, negative too, or the empty text (exponent 0), kept
    // so that the power stays within kPowerDigits digits.
    const long long limit =
        static_cast<long long>(std::min<std::size_t>(12, kPowerDigits / length));
    const long long e = in.ConsumeIntegralInRange<long long>(-std::min(limit, 6LL), limit);
    const std::string Pokaz = e == 0 && in.ConsumeBool() ? "" : DecText(e);
    check.with("Osnov", x).with("Pokaz", Pokaz);
    const std::string power = bazolit::Stepen(x, Pokaz, Osn);
    checkNormal(check, power, base, Sign::None);
    if (e == 0) {
        check.equal("x^0 = 1", power, "1");
    } else if (e > 0) {
        check.equal("x^e = x^(e-1) * x",
                    bazolit::Proizv(bazolit::Stepen(x, DecText(e - 1), Osn), x, Osn), power);
    } else {
        check.equal("x^-e = 1 / x^e",
                    bazolit::Delenie("1", bazolit::Stepen(x, DecText(-e), Osn), Osn), power);
    }
    if (length * static_cast<std::size_t>(std::llabs(e)) <= kModelPowerDigits && isShort({x})) {
        check.equal("model", power, model::Stepen(x, Pokaz, Osn));
    }
}

void shapedSigned(Operation op, NumeralSource& source, int base, const std::string& Osn,
                  Check& check) {
    const std::string x = source.display(base);
    const std::string y = source.display(base);
    check.with("left", x).with("right", y);
    const bool modelToo = isShort({x, y});
    switch (op) {
        case Operation::OpSumma: {
            const std::string sum = bazolit::OpSumma(x, y, Osn);
            checkNormal(check, sum, base, Sign::Allowed);
            check.equal("x + y = y + x", bazolit::OpSumma(y, x, Osn), sum);
            check.equal("(x + y) - y = x", bazolit::OpRaznost(sum, y, Osn), bazolit::Chi(x));
            if (modelToo) check.equal("model", sum, model::OpSumma(x, y, Osn));
            break;
        }
        case Operation::OpRaznost: {
            const std::string difference = bazolit::OpRaznost(x, y, Osn);
            checkNormal(check, difference, base, Sign::Allowed);
            check.equal("x - y = x + (-y)", bazolit::OpSumma(x, negated(y), Osn), difference);
            check.equal("y - x = -(x - y)", bazolit::OpRaznost(y, x, Osn),
                        negatedNormal(difference));
            if (modelToo) check.equal("model", difference, model::OpRaznost(x, y, Osn));
            break;
        }
        case Operation::OpProizv: {
            const std::string product = bazolit::OpProizv(x, y, Osn);
            checkNormal(check, product, base, Sign::Allowed);
            check.equal("x * y = y * x", bazolit::OpProizv(y, x, Osn), product);
            check.equal("(-x) * y = -(x * y)", bazolit::OpProizv(negated(x), y, Osn),
                        negatedNormal(product));
            if (modelToo) check.equal("model", product, model::OpProizv(x, y, Osn));
            break;
        }
        default: {
            int beeps = 0;
            const std::string q = bazolit::OpDelenie(x, y, Osn, [&beeps] { ++beeps; });
            checkNormal(check, q, base, Sign::Allowed);
            const std::string n = bazolit::Chi(x);
            const std::string d = bazolit::Chi(y);
            const bool zeroDivisor = n != "0" && d == "0";
            check.holds(beeps == (zeroDivisor ? 1 : 0), "one beep exactly for a zero divisor");
            if (n == "0" || d == "0") {
                check.equal("zero operand", q, "0");
            } else {
                checkCutQuotient(check, magnitude(q), magnitude(n), magnitude(d),
                                 fractionDigits(n) + 14, Osn);
                if (q != "0") {
                    check.holds(negative(q) == (negative(n) != negative(d)),
                                "the sign is that of the operands' product");
                }
            }
            if (modelToo) {
                int modelBeeps = 0;
                check.equal("model", q,
                            model::OpDelenie(x, y, Osn, [&modelBeeps] { ++modelBeeps; }));
                check.holds(beeps == modelBeeps, "as many beeps as the model");
            }
            break;
        }
    }
}

void shapedPerevod(NumeralSource& source, int base, Check& check) {
    const int newBase = source.base();
    const std::string OldOsn = DecText(base);
    const std::string NewOsn = DecText(newBase);
    const std::string x = source.display(base);
    check.with("NewOsn", NewOsn).with("Chislo", x);
    const std::string converted = bazolit::Perevod(x, OldOsn, NewOsn);
    checkNormal(check, converted, newBase, Sign::Allowed);
    const std::string normal = bazolit::Chi(x);
    if (base == newBase) check.equal("same base only normalizes", converted, normal);
    if (converted != "0") {
        check.holds(negative(converted) == negative(normal), "the sign survives the conversion");
    }
    const std::size_t point = magnitude(normal).find('.');
    if (point == std::string::npos) {
        check.equal("there and back", bazolit::Perevod(converted, NewOsn, OldOsn), normal);
    } else {
        // Whole parts convert exactly and a fraction never carries into them.
        const std::string whole = magnitude(normal).substr(0, point);
        check.equal("the whole part converts on its own", bazolit::CelChislo(magnitude(converted)),
                    bazolit::Perevod(whole, OldOsn, NewOsn));
        if (base != newBase) {
            check.holds(fractionDigits(converted) <= (newBase == 10 ? 14u : 15u),
                        "a converted fraction is cut to its fixed digits");
        }
    }
    if (isShort({x})) check.equal("model", converted, model::Perevod(x, OldOsn, NewOsn));
}

void shapedBigger(FuzzedDataProvider& in, NumeralSource& source, int base, Check& check) {
    std::string a = source.trailingZeros(base);
    std::string b = source.trailingZeros(base);
    if (a.empty()) a = "0";
    if (b.empty()) b = "0";
    // Signs in front, but never on a zero ("-0.00" is no normal form with trailing zeros).
    if (bazolit::Chi(a) != "0" && in.ConsumeBool()) a = "-" + a;
    if (bazolit::Chi(b) != "0" && in.ConsumeBool()) b = "-" + b;
    check.with("Chisl1", a).with("Chisl2", b);
    const bool greater = bazolit::Bigger(a, b);
    const bool less = bazolit::Bigger(b, a);
    check.holds(!(greater && less), "not both greater and smaller");
    const std::string difference = bazolit::OpRaznost(a, b, DecText(base));
    check.with("a - b", difference)
        .holds(greater == (difference != "0" && !negative(difference)),
               "a > b exactly when a - b > 0");
    if (isShort({a, b})) check.holds(greater == model::Bigger(a, b), "model");
}

void shaped(Operation op, FuzzedDataProvider& in) {
    NumeralSource source(in);
    const int base = source.base();
    const std::string Osn = DecText(base);
    Check check;
    check.with("operation", kNames[static_cast<int>(op)]).with("base", Osn);
    switch (op) {
        case Operation::Summa:
            return shapedSumma(source, base, Osn, check);
        case Operation::Raznost:
            return shapedRaznost(source, base, Osn, check);
        case Operation::Proizv:
            return shapedProizv(source, base, Osn, check);
        case Operation::Delenie:
            return shapedDelenie(source, base, Osn, check);
        case Operation::Chastnoe:
        case Operation::Ostatok:
            return shapedWholeDivision(source, base, Osn, check);
        case Operation::Stepen:
            return shapedStepen(in, source, base, Osn, check);
        case Operation::OpSumma:
        case Operation::OpRaznost:
        case Operation::OpProizv:
        case Operation::OpDelenie:
            return shapedSigned(op, source, base, Osn, check);
        case Operation::Perevod:
            return shapedPerevod(source, base, check);
        case Operation::Bigger:
            return shapedBigger(in, source, base, check);
        case Operation::NumeralText: {
            // Defined for any text; a shaped numeral is just one more text.
            const std::string text = source.display(base);
            check.with("text", text);
            check.equal("Chi = model", bazolit::Chi(text), model::Chi(text));
            check.equal("Chi is idempotent on numerals", bazolit::Chi(bazolit::Chi(text)),
                        bazolit::Chi(text));
            return;
        }
    }
}

// A base text as raw input gives it: mostly a number near the range, sometimes any bytes.
std::string rawBase(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return DecText(in.ConsumeIntegralInRange(-2, 40));
    return in.ConsumeRandomLengthString(12);
}

bool sameDouble(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

void raw(Operation op, FuzzedDataProvider& in) {
    const std::string Osn = rawBase(in);
    const std::string a = in.ConsumeRandomLengthString(4096);
    const std::string b = in.ConsumeRandomLengthString(4096);
    Check check;
    check.with("operation", kNames[static_cast<int>(op)])
        .with("raw base", Osn)
        .with("a", a)
        .with("b", b);
    switch (op) {
        case Operation::Summa:
            bazolit::Summa(a, b, Osn);
            return;
        case Operation::Raznost:
            bazolit::Raznost(a, b, Osn);
            return;
        case Operation::Proizv:
            bazolit::Proizv(a, b, Osn);
            return;
        case Operation::Delenie:
            bazolit::Delenie(a, b, Osn);
            return;
        case Operation::Chastnoe:
            bazolit::Chastnoe(a, b, Osn);
            return;
        case Operation::Ostatok:
            bazolit::Ostatok(a, b, Osn);
            return;
        case Operation::Stepen: {
            // Any exponent text, as long as the power it asks for is small or its spelling far
            // beyond the longest power: such a power comes back at once as "0", unless leading
            // non-digits or a digit not below the base make the base's value much shorter than
            // its text, and then the power is computed within the limit. A power of millions
            // of digits is legitimate work, not a hang.
            const double e = std::fabs(DecValue(b));
            const double work = e * static_cast<double>(std::max<std::size_t>(a.size(), 1));
            if (work > kPowerDigits && work < 4.0 * static_cast<double>(kMaxPowerDigits)) return;
            bazolit::Stepen(a, b, Osn);
            return;
        }
        case Operation::OpSumma:
            bazolit::OpSumma(a, b, Osn);
            return;
        case Operation::OpRaznost:
            bazolit::OpRaznost(a, b, Osn);
            return;
        case Operation::OpProizv:
            bazolit::OpProizv(a, b, Osn);
            return;
        case Operation::OpDelenie:
            bazolit::OpDelenie(a, b, Osn, [] {});
            return;
        case Operation::Perevod:
            bazolit::Perevod(a, Osn, rawBase(in));
            return;
        case Operation::Bigger:
            bazolit::Bigger(a, b);
            return;
        case Operation::NumeralText: {
            check.equal("Chi", bazolit::Chi(a), model::Chi(a));
            check.holds(bazolit::Drob(a) == model::Drob(a), "Drob");
            check.equal("CelChislo", bazolit::CelChislo(a), model::CelChislo(a));
            check.equal("DrobChislo", bazolit::DrobChislo(a), model::DrobChislo(a));
            check.equal("Lett", bazolit::Lett(b), model::Lett(b));
            check.equal("LettObr", bazolit::LettObr(b), model::LettObr(b));
            if (b.size() <= 24) {
                check.holds(sameDouble(bazolit::DecValue(b), model::DecValue(b)), "DecValue");
            }
            return;
        }
    }
}

}  // namespace
}  // namespace bazolit::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace bazolit::fuzz;
    FuzzedDataProvider in(data, size);
    const auto op = in.ConsumeEnum<Operation>();
    if (in.ConsumeBool()) {
        raw(op, in);
    } else {
        shaped(op, in);
    }
    return 0;
}
