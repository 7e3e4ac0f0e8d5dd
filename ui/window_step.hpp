#pragma once
// How the window runs a step of the Calculator: named by what it costs, so that a long one
// shows the busy cursor and hands the memory it freed back to the system, and by what it is
// to undo (Form1::asStep).

#include <functional>

#include "display/undo_history.hpp"

namespace bazolit {

// What a step costs by the characters it touches: a few linear passes (keypad keys, edits,
// ticks), or an operation or conversion.
enum class Work { Pass, Arithmetic };

// Runs step as a step of that cost and kind; what step throws goes on to the caller.
using RunStep = std::function<void(Work, StepKind, const std::function<void()>& step)>;

}  // namespace bazolit
