#pragma once
// How the window runs a step of the Calculator: named by what it costs, so that a step that
// may be long runs on the worker thread on a copy of the window's Calculator and keyboard
// (Form1::runStep), and a short one at once on the window's own; and by what it is to undo.

#include <cstddef>
#include <functional>

#include "display/undo_history.hpp"

namespace bazolit {

class Calculator;
class KeyboardEntry;

// What a step costs by the characters it touches: a few linear passes (keypad keys, edits,
// ticks), or an operation or conversion.
enum class Work { Pass, Arithmetic };

// A step of the display logic, given the Calculator and keyboard entry it is to work on: the
// window's own, or copies of them on the worker thread.
using CalculatorStep = std::function<void(Calculator&, KeyboardEntry&)>;

// Runs step as a step of that cost and kind: at once when it is short, otherwise on the
// worker, its outcome applied to the window when it is done.
using RunStep = std::function<void(Work, StepKind, CalculatorStep step)>;

// Runs step at once, as a step of that cost and kind, on the window's own state; what step
// throws goes on to the caller. For work whose result is needed before the caller goes on.
using RunInline = std::function<void(Work, StepKind, const std::function<void()>& step)>;

// Work that changes no state (a conversion for the clipboard): it may run on the worker
// thread, and returns what is then to be done on the user-interface thread.
using WorkerJob = std::function<std::function<void()>()>;
// Runs job as an operation or conversion on so many characters: at once when that is short,
// otherwise on the worker; what the job throws is refused with the alert.
using RunJob = std::function<void(std::size_t characters, WorkerJob job)>;

// Which steps run on the worker thread: those on at least so many characters (the line, and
// for an operation or conversion the kept operands too). An operation or conversion costs
// about 50 ms at a million digits on the machine this was measured on (bench/window_bench),
// the filter's pass of an edit or a keypad key at some fifteen million characters.
struct StepPolicy {
    std::size_t workerArithmeticFrom = 1'000'000;
    std::size_t workerPassesFrom = 15'000'000;
    // Runs on the worker at the start of every step there, under its control: the tests make
    // steps slow on purpose with it (sleeping between checkpoints). Empty in the program.
    std::function<void()> prelude;
};

}  // namespace bazolit
