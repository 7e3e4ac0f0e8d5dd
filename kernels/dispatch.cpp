// The questions to the processor, asked once each, and the engine's preparation for a quick
// first call, which the program asks for at start-up (prepareEngine in engine/engine.hpp).

#include "kernels/dispatch.hpp"

#include <cstdint>

#include "kernels/kernels.hpp"
#include "kernels/limbs_ntt.hpp"
#include "kernels/parallel.hpp"

#if defined(__linux__)
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace bazolit::limbs {

bool processorHasAvx2() {
#if BAZOLIT_X86_LOOPS
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
#else
    return false;
#endif
}

namespace {

bool processorHasBmi2() {
#if BAZOLIT_X86_LOOPS
    static const bool yes = __builtin_cpu_supports("bmi2");
    return yes;
#else
    return false;
#endif
}

}  // namespace

bool wideLoops() {
    return processorHasAvx2() && tuning().wideInstructions;
}

bool mulxLoops() {
    return processorHasBmi2() && tuning().wideInstructions;
}

namespace {

#if defined(__linux__) && defined(MADV_POPULATE_READ)

// The code segment of the program or library the engine is linked into, mapped into the
// process in one request. Left to the page faults, the first operation of a process meets the
// pieces of code it runs as page faults of their own, three to six of them, each taking 3 to
// 4 us with the mapping around it: more than half of a first product or conversion of 10^3
// digits, which takes 2 to 6 us in a warm process. Mapping the window's 390 KiB of code at
// once takes about 30 us of its start-up, which takes 15 ms. Where the kernel does not know
// the advice (Linux before 5.14), the faults do the work.
int mapCodeSegment(dl_phdr_info* object, std::size_t, void* engineCode) {
    const auto at = reinterpret_cast<std::uintptr_t>(engineCode);
    for (ElfW(Half) i = 0; i < object->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = object->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0) continue;
        const std::uintptr_t start = object->dlpi_addr + segment.p_vaddr;
        if (at < start || at - start >= segment.p_memsz) continue;
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const std::uintptr_t first = start / page * page;
        const std::uintptr_t end = (start + segment.p_memsz + page - 1) / page * page;
        madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_READ);
        return 1;
    }
    return 0;
}

void mapEngineCode() {
    // The address of a function of the engine, passed on as the callback's data.
    void* code = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(&mapEngineCode));
    dl_iterate_phdr(mapCodeSegment, code);
}

#else

void mapEngineCode() {}

#endif

}  // namespace

// The engine's code mapped in, the processor asked, the tuning set and the calling thread's
// tables made, so that the first operation finds them done.
void prepare() {
    mapEngineCode();
    processorHasBmi2();
    tuning();
    ntt::prepareThread();
    radix::prepareThread();
    parallel::startThreads();
}

}  // namespace bazolit::limbs
