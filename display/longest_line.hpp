#pragma once
// The longest display line this machine can carry: a character for every 64 bytes of its
// physical memory. The budget is the one that chose kLongestLine (display/calculator.hpp) for
// a machine of 4 GiB: at its limit the largest steps need about 1.5 GiB at their peak, some
// 24 bytes a character, and the rest of the machine is left to the system and the other
// programs. So a machine of 8 GiB goes twice as far, one of 24 GiB six times, and one of
// 2 GiB refuses at half the length.

#include <cstddef>
#include <cstdint>

namespace bazolit {

// The bytes of physical memory a character of the line may claim.
inline constexpr std::uint64_t kMemoryPerCharacter = 64;

// longestLineFor: the longest line for a machine of physicalBytes of memory, in characters:
// physicalBytes / 64, cut to a whole number of 2^20, at least 2^20 (a machine too small to
// say still handles a million digits) and at most 2^30 (the window counts its positions in
// an int).
std::size_t longestLineFor(std::uint64_t physicalBytes);

// machineLongestLine: longestLineFor the physical memory of the machine the program runs on,
// as the system reports it; kLongestLine when it reports nothing.
std::size_t machineLongestLine();

}  // namespace bazolit
