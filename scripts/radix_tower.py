#!/usr/bin/env python3
"""Writes kernels/radix_tower.hpp: the lowest levels of the conversion towers of the base
pairs a calculator converts most (16 -> 10, 2 -> 10, 10 -> 2^k, 10 -> 7), so that a first
conversion squares none of them; with --transforms, kernels/radix_transforms.hpp: the transforms
of a few of those levels, so that a first conversion transforms none of them either.

Level j of the tower of `from` into a radix of limb base B is from^(c 2^j) in words of B,
lowest first, c being the most digits of `from` whose value stays below 2^32; into the
radix 2^32 the factor of two of an even base is left out (it is a shift). Levels are
written while they take at most the words given below. Run from the repository's root:
    python3 scripts/radix_tower.py > kernels/radix_tower.hpp
    python3 scripts/radix_tower.py --transforms > kernels/radix_transforms.hpp

A transform of L points of a level is what the engine's number-theoretic transform leaves
(kernels/limbs_ntt.cpp), for each of its three primes p in turn: the values A(w^e) mod p of
the level's words as a polynomial A, w the primitive L-th root of unity g^((p - 1) / L) of
the least generator g, in the transform's order. For L = 2^k the forward transform leaves
A(w^e) at the bit reversal of e (k bits); for L = 3m its outer level of three leaves
A(w^(t + 3e)) at t m + (the bit reversal of e).
"""

import sys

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


# The transforms written out, (from, limb base, level, lengths): of the hex-into-decimal
# levels of 120, 240 and 480 words, at the length of their squares and half as long again,
# the lengths most products by them take in first conversions of a few thousand to twenty
# thousand hex digits (a transform serves products up to a third shorter too, see
# FixedFactor::timesKept). Their transforms at three quarters of the square's length as
# well made the first conversions of 5000 and 10^4 digits no faster.
TRANSFORMS = [(16, 10**9, level, (2**(level + 1), 3 * 2**level)) for level in (7, 8, 9)]

PRIMES = (45 * 2**23 + 1, 90 * 2**23 + 1, 105 * 2**23 + 1)


def least_generator(p):
    factors, m, q = [], p - 1, 2
    while q * q <= m:
        if m % q == 0:
            factors.append(q)
            while m % q == 0:
                m //= q
        q += 1
    if m > 1:
        factors.append(m)
    g = 2
    while any(pow(g, (p - 1) // f, p) == 1 for f in factors):
        g += 1
    return g


def dft(a, w, p):
    """The values of a at w^e, e < len(a) (a power of two), in natural order."""
    n = len(a)
    if n == 1:
        return list(a)
    even, odd = dft(a[0::2], w * w % p, p), dft(a[1::2], w * w % p, p)
    out, x = [0] * n, 1
    for e in range(n // 2):
        t = x * odd[e] % p
        out[e], out[e + n // 2] = (even[e] + t) % p, (even[e] - t) % p
        x = x * w % p
    return out


def reversed_bits(e, bits):
    return int(format(e, f"0{bits}b")[::-1], 2) if bits else 0


def transform(words, length, p):
    g = least_generator(p)
    w = pow(g, (p - 1) // length, p)
    m = length // 3 if length % 3 == 0 else length
    bits = m.bit_length() - 1
    out = []
    for t in range(3 if length % 3 == 0 else 1):
        # A(w^(t + 3e)) = B_t(w^(3e)), B_t folded modulo x^m - 1 from A(w^t x).
        b = [0] * m
        for n, x in enumerate(words):
            b[n % m] = (b[n % m] + x * pow(w, n * t, p)) % p
        values = dft(b, pow(w, length // m, p), p)
        out += [values[reversed_bits(e, bits)] for e in range(m)]
    return out


def level_words(base, limb_base, level):
    c = chunk_digits(base)
    root = base
    if limb_base == 2**32:
        while root % 2 == 0:
            root //= 2
    return words(root**(c * 2**level), limb_base)


def begin_header(comment):
    """The header's opening: its comment, includes and namespace."""
    print("#pragma once")
    for line in comment:
        print("// " + line)
    print()
    print("#include <cstddef>")
    print("#include <cstdint>")
    print()
    print("// clang-format off")
    print("namespace bazolit::radix::preset {")
    print()


def print_words(name, values):
    print(f"inline constexpr std::uint32_t {name}[] = {{")
    for i in range(0, len(values), 8):
        print("    " + " ".join(f"0x{x:08x}," for x in values[i:i + 8]))
    print("};")


def end_header():
    print()
    print("}  // namespace bazolit::radix::preset")
    print("// clang-format on")


def write_transforms():
    begin_header([
        "Written by scripts/radix_tower.py --transforms; do not edit. Transforms of levels of",
        "radix_tower.hpp (see radix_tower_cache.hpp): the residues of each of the three primes",
        "of limbs_ntt.cpp in turn, `length` points each, in the order its transforms leave",
        "them; checked against products by the levels by tests/kernels/convert_test.cpp.",
    ])
    print("struct Transform {")
    print("    int from;")
    print("    std::uint64_t limbBase;")
    print("    std::size_t level;")
    print("    std::size_t length;")
    print("    const std::uint32_t* residues;  // 3 * length")
    print("};")
    names = []
    for base, limb_base, level, lengths in TRANSFORMS:
        w = level_words(base, limb_base, level)
        for length in lengths:
            name = f"k{base}Into{limb_base}Level{level}At{length}"
            residues = [x for p in PRIMES for x in transform(w, length, p)]
            print()
            print(f"// {base}^({chunk_digits(base)} 2^{level}), {len(w)} words, at {length} points")
            print_words(name, residues)
            names.append((base, limb_base, level, length, name))
    print()
    print("inline constexpr Transform kTransforms[] = {")
    for base, limb_base, level, length, name in names:
        print(f"    {{{base}, {limb_base}u, {level}, {length}, {name}}},")
    print("};")
    end_header()


def main():
    begin_header([
        "Written by scripts/radix_tower.py; do not edit. The lowest levels of the conversion",
        "towers of the base pairs converted most (see radix_tower_cache.hpp), checked against",
        "their squares by tests/kernels/convert_test.cpp.",
    ])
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
            print_words(f"{name}Level{j}", w)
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
    end_header()


if sys.argv[1:] == ["--transforms"]:
    write_transforms()
else:
    main()
