// The engine's text functions behind one unmangled entry, so that two builds of the engine
// (two revisions) can be loaded side by side into bench/ab/ab.cpp with dlopen. Compiled
// into each build together with that build's own engine sources.

#include <string>

#include "engine/engine.hpp"

// op: 'S' Summa, 'P' Proizv, 'D' Delenie, 'Q' Chastnoe, 'C' Perevod (a from base b to base);
// the signed entry points the window's keys call: 'A' OpSumma, 'M' OpProizv, 'V' OpDelenie.
extern "C" void bazolit_ab_call(char op, const std::string* a, const std::string* b,
                                const char* base, std::string* out) {
    switch (op) {
        case 'S':
            *out = bazolit::Summa(*a, *b, base);
            break;
        case 'P':
            *out = bazolit::Proizv(*a, *b, base);
            break;
        case 'D':
            *out = bazolit::Delenie(*a, *b, base);
            break;
        case 'Q':
            *out = bazolit::Chastnoe(*a, *b, base);
            break;
        case 'C':
            *out = bazolit::Perevod(*a, *b, base);
            break;
        case 'A':
            *out = bazolit::OpSumma(*a, *b, base);
            break;
        case 'M':
            *out = bazolit::OpProizv(*a, *b, base);
            break;
        case 'V':
            *out = bazolit::OpDelenie(*a, *b, base);
            break;
        default:
            out->clear();
    }
}
