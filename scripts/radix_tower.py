#!/usr/bin/env python3
"""Writes kernels/radix_tower.hpp: the lowest levels of the conversion towers of the base
pairs a calculator converts most (16 -> 10, 2 -> 10, 10 -> 2^k, 10 -> 7), so that a first
conversion squares none of them.

Level j of the tower of `from` into a radix of limb base B is from^(c 2^j) in words of B,
lowest first, c being the most digits of `from` whose value stays below 2^32; into the
radix 2^32 the factor of two of an even base is left out (it is a shift). Levels are
written while they take at most the words given below. Run from the repository's root:
    python3 scripts/radix_tower.py > kernels/radix_tower.hpp
"""

# (from, limb base of the target radix, most words of a level written, name): the decimal
# tower into the powers of two up to 4096 words, since squaring its levels of 1338 and 2675
# words was a tenth of a first conversion of 10^5 digits.
TOWERS = [
    (16, 10**9, 1024, "hex into decimal"),
    (2, 10**9, 1024, "binary into decimal"),
    (10, 2**32, 4096, "decimal into the powers of two"),
    (10, 7**11, 1024, "decimal into base 7"),
]


def chunk_digits(base):
    c, power = 0, 1
    while power * base < 2**32:
        power *= base
        c += 1
    return c


def words(value, limb_base):
    out = []
    while value:
        value, low = divmod(value, limb_base)
        out.append(low)
    return out


def main():
    print("#pragma once")
    print("// Written by scripts/radix_tower.py; do not edit. The lowest levels of the conversion")
    print("// towers of the base pairs converted most (see tower in radix.cpp), checked against")
    print("// their squares by tests/kernels/convert_test.cpp.")
    print()
    print("#include <cstddef>")
    print("#include <cstdint>")
    print()
    print("// clang-format off")
    print("namespace bazolit::radix::preset {")
    print()
    print("struct Level {")
    print("    const std::uint32_t* words;")
    print("    std::size_t size;")
    print("};")
    print()
    print("struct Tower {")
    print("    int from;")
    print("    std::uint64_t limbBase;")
    print("    const Level* levels;")
    print("    std::size_t count;")
    print("};")
    names = []
    for base, limb_base, max_words, what in TOWERS:
        c = chunk_digits(base)
        root = base
        if limb_base == 2**32:
            while root % 2 == 0:
                root //= 2
        level0 = root**c
        name = f"k{base}Into{limb_base}"
        levels = []
        value = level0
        while True:
            w = words(value, limb_base)
            if len(w) > max_words:
                break
            levels.append(w)
            value *= value
        print()
        print(f"// {what}: {root}^({c} 2^j), levels 0 to {len(levels) - 1}")
        for j, w in enumerate(levels):
            print(f"inline constexpr std::uint32_t {name}Level{j}[] = {{")
            for i in range(0, len(w), 8):
                print("    " + " ".join(f"0x{x:08x}," for x in w[i:i + 8]))
            print("};")
        print(f"inline constexpr Level {name}[] = {{")
        for j, w in enumerate(levels):
            print(f"    {{{name}Level{j}, {len(w)}}},")
        print("};")
        names.append((base, limb_base, name, len(levels)))
    print()
    print("inline constexpr Tower kTowers[] = {")
    for base, limb_base, name, count in names:
        print(f"    {{{base}, {limb_base}u, {name}, {count}}},")
    print("};")
    print()
    print("}  // namespace bazolit::radix::preset")
    print("// clang-format on")


main()
