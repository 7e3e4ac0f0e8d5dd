#pragma once
// Products of long packed naturals by number-theoretic transforms (limbs_ntt.cpp). Internal
// to the kernels: callers outside kernels/ go through limbs::multiply.

#include <cstddef>
#include <memory>

#include "kernels/kernels.hpp"

namespace bazolit::limbs::ntt {

// The longest product, in words, that one transform can hold.
std::size_t maxProductWords();

// The transform length used for a product of `words` words: the least length the
// transforms support that is at least `words`.
std::size_t lengthFor(std::size_t words);

// The transform length used for a product of factors of na and nb words: lengthFor(na +
// nb), or the length below it where both factors fit it and the product's top
// coefficients, folded onto its lowest ones, are cheaper to take apart by a short product of
// the lowest words than the longer transform is.
std::size_t productLength(std::size_t na, std::size_t nb);

// releaseLargeTables: the roots tables of this thread cut back to transforms of
// kKeptPoints points (their memory returned); longer ones are built again on their next use.
void releaseLargeTables();
// releaseThreadTables: every roots table of this thread released, for a thread that took
// one task of a long operation and keeps no tables for the next.
void releaseThreadTables();

// RootsLoan: this thread's own roots tables grown to the transforms of products of `words`
// words (as far as they are kept, kKeptPoints), and lent, frozen, while the loan lives: a
// BorrowedRoots on another thread reads them where they hold a transform's length, so that tasks of
// one long operation on many threads build no set each. A thread that reads another's already lends
// on that one's. Frozen, the tables do not grow: a longer transform on the lending thread
// takes the shared form (see Prime::prepare).
class RootsLoan {
public:
    explicit RootsLoan(std::size_t words);
    ~RootsLoan();
    RootsLoan(const RootsLoan&) = delete;
    RootsLoan& operator=(const RootsLoan&) = delete;

private:
    friend class BorrowedRoots;
    const void* lender_;
};

// BorrowedRoots: while one lives, this thread's transforms read the roots of the loan's
// lender where they hold their length.
class BorrowedRoots {
public:
    explicit BorrowedRoots(const RootsLoan& loan);
    ~BorrowedRoots();
    BorrowedRoots(const BorrowedRoots&) = delete;
    BorrowedRoots& operator=(const BorrowedRoots&) = delete;

private:
    const void* before_;
};

// tableBytes: the bytes the roots tables of this thread hold.
std::size_t tableBytes();

// prepareThread: the calling thread's set of primes and tables made, its tables empty (see
// limbs::prepare).
void prepareThread();

// HeapResidues: while one lives on this thread, every product keeps its residues on the
// heap, short ones too (see Residues in limbs_ntt.cpp). A long conversion takes one: the
// blocks of its top levels are placed among its lower products' residues on the heap, and
// with those on the stack its peak at 10^7 digits 10 -> 16 would be 59.2 MiB, not 54.9.
class HeapResidues {
public:
    HeapResidues();
    ~HeapResidues();
    HeapResidues(const HeapResidues&) = delete;
    HeapResidues& operator=(const HeapResidues&) = delete;

private:
    bool before_;
};

// The transforms of one operand at one length, kept so that an operand met many times (a
// power in a conversion tower) is transformed once.
class Spectrum {
public:
    Spectrum() = default;
    // a, transformed at `length` (a value of lengthFor); a.size() <= length.
    Spectrum(LimbSpan a, std::size_t length);

    // A transform written out beforehand (radix_transforms.hpp) of an operand of `words` words:
    // the three primes' residues of `length` points each, one block after another, in the
    // order the transforms leave them; read where they stand, never copied.
    static Spectrum written(const std::uint32_t* residues, std::size_t length, std::size_t words);

    std::size_t length() const { return length_; }

private:
    friend Limbs multiplyBy(LimbSpan a, const Spectrum& b, LimbSpan bWords, const Radix& radix,
                            Limbs* addTo, std::size_t offset);
    std::size_t length_ = 0;
    std::size_t words_ = 0;  // the operand's length in words
    // One block of length_ per prime, left uninitialised until load writes it: zeroing it
    // first would be a pass over fresh pages in a first conversion (135 KiB at 10^5 digits). A
    // written spectrum owns none.
    std::unique_ptr<std::uint32_t[]> owned_;
    const std::uint32_t* residues_ = nullptr;
};

// a * b, trimmed, bWords being the words b was made of, for
// b.length() == productLength(a.size(), bWords.size()), or a longer b.length() that holds
// every coefficient of the product and a's words (see fitsUnfolded).
// With addTo, *addTo += a * b * B^offset instead (grown where the sum passes its words, zero
// words possibly left on top), and nothing is returned: the product's words are added from the
// block of residues they are carried in, with no block of their own.
Limbs multiplyBy(LimbSpan a, const Spectrum& b, LimbSpan bWords, const Radix& radix,
                 Limbs* addTo = nullptr, std::size_t offset = 0);

// The work of a product of na by nb words through the transforms, in the units of progress
// (kernels/progress.hpp): its nine transforms, and those of the short product of its fold;
// 0 past the longest.
std::uint64_t productCost(std::size_t na, std::size_t nb);

// Whether a product of na by nb words fits `length` points without folding, each factor
// within it: a spectrum of that length serves it (multiplyBy).
bool fitsUnfolded(std::size_t na, std::size_t nb, std::size_t length);

// Factors' words that a product may free once it has read them for the last time, so that
// they leave the peak before the last prime's transforms; null where the caller keeps them.
struct Owned {
    Limbs* a = nullptr;
    Limbs* b = nullptr;
    void releaseA() const {
        if (a != nullptr) Limbs().swap(*a);
    }
    void releaseB() const {
        if (b != nullptr) Limbs().swap(*b);
    }
};

// a * b, trimmed, for a.size() + b.size() <= maxProductWords(). When a and b are the same
// words the product is formed as a square, one transform fewer. The spans a and b may be
// the words of owned.a and owned.b, which are emptied once read. With `from`, only the
// product's words from that one on (a * b / B^from), as the lower ones are not wanted; with
// `to`, only those below it (a * b mod B^to), whose residues alone are kept where the
// product's top coefficients need no folding.
Limbs multiply(LimbSpan a, LimbSpan b, const Radix& radix, const Owned& owned = {},
               std::size_t from = 0, std::size_t to = 0);

// a * b modulo B^length - 1, trimmed, in at most `length` words, for a and b of at most
// `length` words and `length` a value of lengthFor: the cyclic convolution wraps the words
// of the product above `length` onto the lowest ones, as B^length = 1 there. Zero may come
// out as B^length - 1.
Limbs multiplyWrapped(LimbSpan a, LimbSpan b, std::size_t length, const Radix& radix);

}  // namespace bazolit::limbs::ntt
