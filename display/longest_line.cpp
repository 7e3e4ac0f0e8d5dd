#include "display/longest_line.hpp"

#include <unistd.h>

#include <algorithm>

#include "display/calculator.hpp"

namespace bazolit {

std::size_t longestLineFor(std::uint64_t physicalBytes) {
    constexpr std::uint64_t kGrain = std::uint64_t{1} << 20;
    constexpr std::uint64_t kFewest = kGrain;
    constexpr std::uint64_t kMost = std::uint64_t{1} << 30;
    const std::uint64_t characters = physicalBytes / kMemoryPerCharacter / kGrain * kGrain;
    return static_cast<std::size_t>(std::clamp(characters, kFewest, kMost));
}

std::size_t machineLongestLine() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return kLongestLine;
    // The system keeps a little of the memory for itself; a machine sold as 4 GiB reports
    // some 3.8, and still gets the limit chosen for it.
    const std::uint64_t reported =
        static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
    const std::uint64_t sold = (reported + kGiB / 4) / (kGiB / 2) * (kGiB / 2);
    return longestLineFor(std::max(sold, reported));
}

}  // namespace bazolit
