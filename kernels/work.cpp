/*
 * Counts work through relaxed atomics and a per-thread pointer: the free functions forward to
 * whichever control a scope has bound, and progress() turns the two totals into a share that holds
 * its highest value.
 */
#include "kernels/work.hpp"

#include <algorithm>

namespace bazolit {

const char* WorkCancelled::what() const noexcept {
    return "the work was cancelled";
}

const char* WorkRefused::what() const noexcept {
    return "the work could not be finished within its bounds";
}

void WorkControl::expect(std::uint64_t units) noexcept {
    expected_.fetch_add(units, std::memory_order_relaxed);
}

void WorkControl::advance(std::uint64_t units) noexcept {
    done_.fetch_add(units, std::memory_order_relaxed);
}

double WorkControl::progress() const noexcept {
    const std::uint64_t expected = expected_.load(std::memory_order_relaxed);
    if (expected == 0) return -1.0;
    // Estimates can fall short of the work reported; the cap keeps 120 of 100 at 1.0.
    const std::uint64_t done = std::min(done_.load(std::memory_order_relaxed), expected);
    // Millionths, so that the high-water mark is one atomic word.
    const auto now = static_cast<std::uint32_t>(static_cast<double>(done) / expected * 1e6);
    std::uint32_t shown = shownMillionths_.load(std::memory_order_relaxed);
    // A failed exchange reloads shown, so the loop ends once another thread has stored a mark at
    // least as high.
    while (now > shown &&
           !shownMillionths_.compare_exchange_weak(shown, now, std::memory_order_relaxed)) {
    }
    // After a successful exchange shown still holds the older, lower mark. With 30 of 100 shown,
    // foreseeing 100 more gives 150000 against 300000, and 0.3 stands.
    return std::max(now, shown) / 1e6;
}

namespace work {

thread_local WorkControl* detail::boundControl = nullptr;
using detail::boundControl;

WorkControl* current() noexcept {
    return boundControl;
}

void expect(std::uint64_t units) noexcept {
    if (boundControl != nullptr) boundControl->expect(units);
}

void advance(std::uint64_t units) noexcept {
    if (boundControl != nullptr) boundControl->advance(units);
}

void refuse() {
    throw WorkRefused{};
}

}  // namespace work

WorkScope::WorkScope(WorkControl* control) noexcept : previous_(work::detail::boundControl) {
    work::detail::boundControl = control;
}

WorkScope::~WorkScope() {
    // Must run on the constructing thread, inner scopes first, or a stale pointer would be
    // restored.
    work::detail::boundControl = previous_;
}

}  // namespace bazolit
