#pragma once
// The engine of Базолит: exact arithmetic and base conversion on numerals written as text.
// One include reaches every operation; all live in namespace bazolit, take their texts as
// std::string_view and return new std::string values.
//
// No call leaves anything another call could observe: a result depends on the arguments
// alone. What the kernels keep to go faster (the transforms' tables of roots, the towers of
// powers of the last base pairs converted) is kept per thread and changes only how long a
// call takes, so threads may call the engine at once. The kernels' tuning knobs
// (limbs::tuning() in kernels/kernels.hpp, reached by the kernels' own tests only) move
// where the methods change, never a result, and are not for the program: they are shared by
// all threads and set without synchronisation.
//
// A caller that runs long calls off its user-interface thread binds a WorkControl to that
// thread (kernels/work.hpp): the call can then be cancelled, and reports its progress.

#include "arith/magnitude.hpp"
#include "convert/conversion.hpp"
#include "kernels/work.hpp"
#include "numerals/compare.hpp"
#include "numerals/numeral.hpp"
#include "signed/signed_ops.hpp"
