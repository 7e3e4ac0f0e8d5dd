// The hand-off of memory in a conversion (see radix_handoff.hpp).

#include "kernels/radix_handoff.hpp"

#include <algorithm>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace bazolit::radix {

using limbs::Limbs;

Limbs Operand::take() {
    BAZOLIT_CHECK(block_.has_value());
    Limbs words = std::move(*block_);
    block_.reset();
    words_ = {};
    return words;
}

// Only the top level's blocks go: they are freed once a conversion, where the lower levels'
// blocks are taken again at once by the next subtree, and giving their pages back would cost
// a fresh page for each. The C library keeps freed heap resident, and at the end of a long
// conversion that heap (the low part, the top product's pieces, 8 MiB at 10^7 digits into
// base 7) could not hold the text's block, which would then come from fresh pages beside it.
void giveBack(Limbs& block) {
#if defined(__linux__)
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::size_t bytes = block.capacity() * sizeof(limbs::Limb);
    if (bytes >= limbs::tuning().givenBackBytes) {
        const auto start = reinterpret_cast<std::uintptr_t>(block.data());
        const std::uintptr_t begin = (start + page - 1) & ~(page - 1);
        const std::uintptr_t end = (start + bytes) & ~(page - 1);
        if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    }
#endif
    Limbs().swap(block);
}

Limbs lowWithRoom(Limbs& low, std::size_t words) {
    const std::size_t size = std::max(words, low.size() + 1);
    Limbs block = std::move(low);
    block.reserve(size);
    block.resize(size, 0);
    return block;
}

void shiftLeft(Limbs& a, std::size_t bits) {
    if (a.empty()) return;
    const std::size_t words = bits / 32;
    const unsigned rest = static_cast<unsigned>(bits % 32);
    const std::size_t n = a.size();
    // Grown to the words it needs: resize alone would take a block of twice its length
    // (the library grows a vector by at least its size), so the reserve stays.
    a.reserve(n + words + 1);
    a.resize(n + words + 1, 0);
    std::uint32_t* w = a.data();
    // From the top down, so that every word is read before it is written.
    w[n + words] = rest == 0 ? 0 : w[n - 1] >> (32 - rest);
    for (std::size_t i = n; i-- > 1;) {
        w[i + words] = static_cast<limbs::Limb>(
            (std::uint64_t{w[i]} << rest | std::uint64_t{w[i - 1]} >> (32 - rest)) & 0xFFFFFFFFu);
    }
    w[words] = static_cast<limbs::Limb>(std::uint64_t{w[0]} << rest);
    std::fill(w, w + words, 0u);
    limbs::trim(a);
}

void shiftUp(Limbs& x, std::size_t from, unsigned rest) {
    if (rest == 0) return;
    for (std::size_t i = x.size(); i-- > from + 1;) {
        x[i] = static_cast<limbs::Limb>((std::uint64_t{x[i]} << rest | x[i - 1] >> (32 - rest)) &
                                        0xFFFFFFFFu);
    }
    x[from] = static_cast<limbs::Limb>(std::uint64_t{x[from]} << rest);
}

void TextAside::reserve(std::size_t words, int digitsPerLimb) {
    text_.reserve(words * static_cast<std::size_t>(digitsPerLimb));
}

}  // namespace bazolit::radix
