// The engine's start-up call: the kernels' preparation behind the engine's public name, and
// the one choice about the process's heap that long calls on several threads need.

#include "engine/engine.hpp"
#include "kernels/kernels.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace bazolit {

namespace {

// glibc gives every thread that allocates a heap of its own, and what a thread frees stays in
// the heap it came from, for that heap's threads only. A long conversion's halves run as tasks
// on the arena's threads, each building and freeing products of megabytes, so that every
// thread kept its own high-water mark: at 10^7 digits on eight threads the peak was 1.6 to 1.8
// times one thread's. With one heap for the process the halves reuse each other's freed
// blocks and the peak stays within 1.1 of one thread's, for some 10 % more time on eight
// threads (the heap's lock, taken by every task's allocations). Set before the arena's
// threads first allocate, so that none of them has a heap of its own.
void shareOneHeap() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace

void prepareEngine() {
    shareOneHeap();
    limbs::prepare();
}

}  // namespace bazolit
