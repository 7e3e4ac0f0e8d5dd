#include "numerals/compare.hpp"

#include <string>

#include "numerals/digits.hpp"
#include "numerals/numeral.hpp"

namespace bazolit {

namespace {

// Gives both texts a point when one has one, then pads the shorter with trailing zeros, so
// that digits of equal weight stand at equal positions.
void alignForComparison(std::string& a, std::string& b) {
    if (Drob(a) && !Drob(b)) b += '.';
    if (Drob(b) && !Drob(a)) a += '.';
    if (a.size() < b.size()) a.append(b.size() - a.size(), '0');
    if (b.size() < a.size()) b.append(a.size() - b.size(), '0');
}

// The first digit position (the point skipped) where a and b differ decides.
bool digitsGreater(const std::string& a, const std::string& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == '.') continue;
        const int da = digits::valueOf(a[i]);
        const int db = i < b.size() ? digits::valueOf(b[i]) : 0;
        if (da != db) return da > db;
    }
    return false;
}

}  // namespace

bool Bigger(std::string_view Chisl1, std::string_view Chisl2) {
    const bool negative1 = !Chisl1.empty() && Chisl1.front() == '-';
    const bool negative2 = !Chisl2.empty() && Chisl2.front() == '-';
    if (negative1 != negative2) return negative2;
    std::string a(negative1 ? Chisl1.substr(1) : Chisl1);
    std::string b(negative2 ? Chisl2.substr(1) : Chisl2);
    const bool bothNegative = negative1;  // the larger magnitude is then the smaller number

    const std::size_t integer1 = CelChislo(a).size();
    const std::size_t integer2 = CelChislo(b).size();
    bool greater;
    if (integer1 != integer2) {
        greater = integer1 > integer2;
    } else {
        if (Drob(a) || Drob(b)) alignForComparison(a, b);
        greater = digitsGreater(a, b);
    }
    if (bothNegative) greater = !greater;
    // Equal texts are never greater, also after the inversion for two negatives.
    return greater && a != b;
}

}  // namespace bazolit
