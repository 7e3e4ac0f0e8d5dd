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
// Long calls (products, quotients and conversions past some 10^5 digits) split their work
// over the processors the process may run on, or as many threads as the environment variable
// BAZOLIT_THREADS gives (1: the calling thread alone); their results never depend on it. Their
// tasks read the kept tables of the calling thread and build none of their own.
//
// A caller that runs long calls off its user-interface thread binds a WorkControl to that
// thread (kernels/work.hpp): the call can then be cancelled, its tasks too, and reports its
// progress, rising to 1 at its end.
//
// The engine does nothing as a program loads. A program that wants its first call quick calls
// prepareEngine once at start-up.

#include "arith/magnitude.hpp"
#include "convert/conversion.hpp"
#include "kernels/work.hpp"
#include "numerals/compare.hpp"
#include "numerals/numeral.hpp"
#include "signed/signed_ops.hpp"

namespace bazolit {

// prepareEngine: readies the engine for a quick first call; for a program's start-up. Maps the
// whole code segment that holds the engine (the program's, or the library's it is linked
// into) into memory in one request where Linux knows the advice (5.14 on), asks the processor
// which loops it runs and sets the kernels' tuning, and makes the calling thread's per-thread
// tables, empty, and starts the threads long calls split their work over (a thread the task
// library started only later, in a long call that has taken the memory, could fail to start
// and end the program). Without it every call gives the same results, and the first call of a
// process pays these itself: three to six page faults of 3 to 4 us each for the code it runs,
// and 5 to 7 us for each per-thread table, more than a first operation of 10^3 digits takes.
// It takes about 30 us for a program of 390 KiB of code, and 2 ms more where it starts 14
// threads. Under glibc it also makes the whole
// process allocate from one heap (mallopt's M_ARENA_MAX of 1), so that long calls' tasks on
// other threads do not each keep a heap of their own: best called before any other thread
// starts. Safe to call again and from any thread; the tables it makes are those of the
// calling thread only.
void prepareEngine();

}  // namespace bazolit
