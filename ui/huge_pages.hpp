#pragma once
// The program's memory in huge pages where the system gives them only on request.
//
// Every long step makes texts and blocks of tens of megabytes in fresh memory, and the
// kernel's first touch of each 4 KiB page costs a fault: at 6.4 * 10^7 digits the faults
// took a fifth of the window's time, and the steps' silences grew with them. Where
// transparent huge pages are given only to memory that asks for them (the kernel's
// "madvise" mode), the C library asks for every block it maps once its tunable
// glibc.malloc.hugetlb is 1; tunables are read only as a program starts, so the program
// starts itself again, once, with the tunable added.

#include <string_view>

namespace bazolit {

// Whether a start with the kernel's transparent huge page mode `mode` (the text of
// /sys/kernel/mm/transparent_hugepage/enabled, the chosen one in brackets) and the C
// library's tunables `tunables` (GLIBC_TUNABLES, or null) should start again with huge pages
// asked for: only in the "madvise" mode and where the tunable is not set already, whatever its
// value, so that a user's own choice holds and a second start never starts again.
bool startAgainForHugePages(std::string_view mode, const char* tunables);

// The tunables with glibc.malloc.hugetlb=1 added to `tunables` (null: none yet).
std::string withHugePages(const char* tunables);

// Starts the program again in place (the same process, arguments and environment, the
// tunable added) where startAgainForHugePages says so and this C library has the tunable;
// returns where it does not, or where the new start fails, with the environment as it was.
// For main, before any thread starts.
void startWithHugePages(char** argv);

}  // namespace bazolit
