/*
 * Builds the table of benchmark workloads, each pairing an operand maker with two functions that
 * turn the same operand texts into a result text, one through the engine and one through GMP. The
 * GMP functions parse the texts, compute on integers and write text again, so reading and writing
 * are part of what a caller times. Where the result has a fraction, helpers shape GMP's integer
 * into a numeral with the point placed and trailing zeros dropped. The table is built on first use
 * and then shared by listing and lookup.
 */
#include "bench/peers_workloads.hpp"

#include <gmp.h>

#include <stdexcept>
#include <utility>

#include "bench/support.hpp"
#include "engine/engine.hpp"

namespace bazolit::bench {
namespace {

constexpr int kQuotientFractionDigits = 14;
constexpr int kHexFractionDigits = 15;

// An mpz_t that frees itself, read from and written to text.
class Mpz {
public:
    Mpz() { mpz_init(v_); }
    Mpz(const char* text, int base) {
        mpz_init(v_);
        if (mpz_set_str(v_, text, base) != 0) throw std::invalid_argument("not a numeral");
    }
    // A copy would share the same limbs, and both destructors would clear them.
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
    ~Mpz() { mpz_clear(v_); }

    mpz_ptr get() { return v_; }

    // text: the digits in the base, capital letters above 9 as ours has them.
    std::string text(int base) const {
        // mpz_sizeinbase leaves out the sign and the terminator and may be one too large, hence
        // the 2 extra and the cut at the first NUL below.
        std::string s(mpz_sizeinbase(v_, base) + 2, '\0');
        mpz_get_str(s.data(), base > 10 ? -base : base, v_);
        s.resize(s.find('\0'));
        return s;
    }

private:
    mpz_t v_;
};

// placePoint: the quotient digits of floor(a * 10^k / b) as the numeral of a / b cut after k
// fraction digits: the point k digits from the right, trailing zeros and a bare point gone.
std::string placePoint(std::string q, int k) {
    const auto width = static_cast<std::size_t>(k);
    // Padding leaves at least one digit before the point: "5" with k = 14 becomes 15 characters,
    // then "0.00000000000005".
    if (q.size() <= width) q.insert(0, width + 1 - q.size(), '0');
    q.insert(q.size() - width, 1, '.');
    while (q.back() == '0') q.pop_back();
    // The point stops the loop above, so zeros of the whole part survive: "100." ends as "100",
    // and a zero quotient as "0".
    if (q.back() == '.') q.pop_back();
    return q;
}

// hexFraction: "0." and the 15 hex digits of a cut fraction, trailing zeros gone; "0" when
// all are zero. `hex` is the integer floor(f * 16^15), so leading zeros are put back first.
std::string hexFraction(std::string hex) {
    const auto width = static_cast<std::size_t>(kHexFractionDigits);
    if (hex.size() < width) hex.insert(0, width - hex.size(), '0');
    while (!hex.empty() && hex.back() == '0') hex.pop_back();
    return hex.empty() ? "0" : "0." + hex;
}

// twoOperands: two n-digit numerals of the base, the first and second operand of the seed.
std::function<Inputs(std::size_t, std::uint64_t)> twoOperands(int base) {
    // The base is captured by value because the returned function outlives this call. Operand
    // numbers 1 and 2 make the two numerals differ under one seed.
    return [base](std::size_t n, std::uint64_t seed) {
        return Inputs{randomDigits(n, base, seed, 1), randomDigits(n, base, seed, 2)};
    };
}

std::vector<Workload> makeWorkloads() {
    std::vector<Workload> list;
    for (int base : {10, 16, 7}) {
        const std::string osn = std::to_string(base);
        list.push_back({
            "mul" + osn,
            "product, base " + osn,
            twoOperands(base),
            [osn](const Inputs& in) { return OpProizv(in.a, in.b, osn); },
            [base](const Inputs& in) {
                Mpz x(in.a.c_str(), base), y(in.b.c_str(), base);
                mpz_mul(x.get(), x.get(), y.get());
                return x.text(base);
            },
            base != 7,
            base == 10,
            base == 10   ? ""
            : base == 16 ? "decimal works in base 10 only"
                         : "Python int reads base 7 but writes only bases 2, 8, 10 and 16; "
                           "decimal works in base 10 only",
        });
    }
    list.push_back({
        "add10",
        "sum, base 10",
        twoOperands(10),
        [](const Inputs& in) { return OpSumma(in.a, in.b, "10"); },
        [](const Inputs& in) {
            Mpz x(in.a.c_str(), 10), y(in.b.c_str(), 10);
            mpz_add(x.get(), x.get(), y.get());
            return x.text(10);
        },
        true,
        true,
        "",
    });
    list.push_back({
        "div10",
        "quotient n / (n/2) digits, base 10",
        [](std::size_t n, std::uint64_t seed) {
            // n must be at least 2: n / 2 = 0 would give an empty divisor, which Mpz refuses with
            // an exception.
            return Inputs{randomDigits(n, 10, seed, 1), randomDigits(n / 2, 10, seed, 2)};
        },
        [](const Inputs& in) { return OpDelenie(in.a, in.b, "10"); },
        [](const Inputs& in) {
            Mpz x(in.a.c_str(), 10), y(in.b.c_str(), 10), scale;
            mpz_ui_pow_ui(scale.get(), 10, kQuotientFractionDigits);
            // Scaling before the integer division is what keeps the fraction digits: 22 / 7 gives
            // 314285714285714, which placePoint turns into "3.14285714285714".
            mpz_mul(x.get(), x.get(), scale.get());
            mpz_tdiv_q(x.get(), x.get(), y.get());
            return placePoint(x.text(10), kQuotientFractionDigits);
        },
        true,
        true,
        "",
    });
    for (auto [from, to] : {std::pair{16, 10}, {10, 16}, {10, 7}}) {
        const std::string oldOsn = std::to_string(from), newOsn = std::to_string(to);
        list.push_back({
            "conv" + oldOsn + "to" + newOsn,
            "integer " + oldOsn + " -> " + newOsn,
            [from](std::size_t n, std::uint64_t seed) {
                return Inputs{randomDigits(n, from, seed, 1), ""};
            },
            [oldOsn, newOsn](const Inputs& in) { return Perevod(in.a, oldOsn, newOsn); },
            [from, to](const Inputs& in) { return Mpz(in.a.c_str(), from).text(to); },
            to != 7,
            false,
            to == 7 ? "Python int writes no base 7; decimal has no radix conversion"
                    : "decimal has no radix conversion",
        });
    }
    list.push_back({
        "frac10to16",
        "fraction 10 -> 16",
        [](std::size_t n, std::uint64_t seed) {
            // A nonzero last digit keeps the fraction from being zero or ending in zeros; leading
            // zeros may occur.
            return Inputs{"0." + randomDigits(n, 10, seed, 1, NonZero::Last), ""};
        },
        [](const Inputs& in) { return Perevod(in.a, "10", "16"); },
        [](const Inputs& in) {
            // The digits after "0." are read as an integer over 10^(their count), so leading zeros
            // still count: "0.05" is 5 / 10^2. Shifting by 4 bits per hex digit before dividing
            // leaves 14 hex digits here, and hexFraction restores the leading zero:
            // "0.0CCCCCCCCCCCCCC".
            Mpz f(in.a.c_str() + 2, 10), scale;
            mpz_mul_2exp(f.get(), f.get(), 4 * kHexFractionDigits);
            mpz_ui_pow_ui(scale.get(), 10, in.a.size() - 2);
            mpz_tdiv_q(f.get(), f.get(), scale.get());
            return hexFraction(f.text(16));
        },
        true,
        true,
        "",
    });
    return list;
}

}  // namespace

const std::vector<Workload>& peersWorkloads() {
    // Built once and never changed afterwards, so the pointers findWorkload returns stay valid
    // until static objects are destroyed at exit.
    static const std::vector<Workload> list = makeWorkloads();
    return list;
}

const Workload* findWorkload(const std::string& key) {
    for (const Workload& w : peersWorkloads()) {
        if (w.key == key) return &w;
    }
    return nullptr;
}

}  // namespace bazolit::bench
