// Whole-number radix conversion.
//
// Divide and conquer. The source text is split so that its low half holds c * 2^j digits,
// c being the number of source digits whose value fits a word below 2^32. Then
//     value(text) = value(high) * from^(c * 2^j) + value(low),
// with both halves converted recursively and the powers from^(c * 2^j) kept in a tower of
// squares, held in the target radix. The cost is a few multiplications of every size up to
// n, each about n log n. Into the radix 2^32 the powers of an even base are kept without
// their factor of two, a shift (radix_tower_cache.hpp). Where the high part is short beside
// the low one, the split goes a level lower (SplitPlan::splitsLower): 10^4 decimal digits
// are 784 + 9216, and rather than 784 digits times 10^9216 by the schoolbook they go as
// (h 10^4608 + mid) 10^4608 + low, h riding along in the product of mid, whose transform
// length it does not change (into the radix 2^32 the 5392 digits of h 10^4608 + mid go by
// Horner's rule whole, see radix_horner.hpp).
//
// The conversion is four parts, each with its file: the plan of the splits (radix_plan), the
// tower of powers and its cache across calls (radix_tower_cache), Horner's rule for the short
// pieces (radix_horner), and the hand-off of memory between the products (radix_handoff).
// Here is the divide and conquer itself and the products by the powers.
//
// The two halves of a split are converted by two independent calls, the low one first, so
// that when a subtree's longest product is formed every power below it has taken its last
// product; powers longer than the tower keeps are released then, with their transforms.
// Where more than one thread may run, the halves of the splits below the top whose halves
// both hold the tuning's parallelConversionDigits (2^15) go as two tasks instead
// (convertSideBySide): each with a plan of its own, the tower's powers built before and
// released only once both have ended, the transforms of a power guarded (FixedFactor::Shared),
// and the calling thread's roots tables lent to the tasks (ntt::RootsLoan). The top split's
// halves still go in turn: side by side, the peak of its longest products would add up.
//
// A product by a power. A power met again at a transform length in the plan, or met by an
// earlier conversion, is transformed once for that length (limbs::FixedFactor): a product by
// it needs six transforms, not nine. A power met once, as the top of a first conversion
// always is, takes a plain product: transformed, it would be fresh memory touched for one
// use; but where the power is transformed already at a length at most a third longer that
// holds the product unfolded, that transform serves it (FixedFactor::timesKept), for products
// up to 4096 words: the 140 x 240 words of a first conversion of 10^4 hex digits to decimal go
// through two transforms of 512 points, not three of 384. A factor of at least twice a kept
// power's words is cut into pieces that fit the transform length of the power's square (see
// SplitPlan::piecesOf), so that the power is transformed at one length: the top of 10^5
// digits 10 -> 16, 6555 by 2675 words, goes as two products of 6144 points by the spectrum
// its shorter product there builds, not through 8192 points, whose roots table would be
// built for that one product. Plain products past 3 2^18 transform points go in pieces (see
// plainTimesPlus), the top one into the radix 2^32 past 2^19 (see piecePoints). The last
// product of a power the tower does not keep frees the power and the high part as it reads
// them; the top product's pieces are summed, with the shift and the low part, into one block
// after their buffers are freed (radix_handoff.hpp).
//
// Bases that are powers of one root (2, 4, 8, 16, 32; 3, 9, 27; 5, 25; 6, 36) need no
// arithmetic: every digit is a fixed group of root digits, so the text is regrouped in one
// pass from the right (bits for the powers of two). A digit not below its base would spill
// into its neighbour's group; such texts take the general road.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "kernels/kernels.hpp"
#include "kernels/limbs_binary.hpp"
#include "kernels/limbs_ntt.hpp"
#include "kernels/parallel.hpp"
#include "kernels/progress.hpp"
#include "kernels/radix_handoff.hpp"
#include "kernels/radix_horner.hpp"
#include "kernels/radix_plan.hpp"
#include "kernels/radix_tower_cache.hpp"
#include "numerals/digits.hpp"

namespace bazolit::radix {

namespace {

using limbs::Limbs;

struct Root {
    int root = 0;
    int exponent = 0;
};

// base = root^exponent with the least root.
Root rootOf(int base) {
    for (int r = 2;; ++r) {
        int power = r, e = 1;
        while (power < base) {
            power *= r;
            ++e;
        }
        if (power == base) return {r, e};
    }
}

// The digits of `from` regrouped as digits of `to`, both powers of one root; every digit of
// the text below `from`.
std::string regroup(std::string_view text, int from, int to) {
    const Root source = rootOf(from), target = rootOf(to);
    const std::size_t rootDigits = text.size() * static_cast<std::size_t>(source.exponent);
    const std::size_t outDigits = (rootDigits + static_cast<std::size_t>(target.exponent) - 1) /
                                  static_cast<std::size_t>(target.exponent);
    std::string out(outDigits, '0');
    std::size_t pos = outDigits;
    // acc holds `pending` root digits not yet written, at most exponents' sum of them.
    std::uint64_t acc = 0;
    int pending = 0;
    if (source.root == 2) {
        const int shiftIn = source.exponent, shiftOut = target.exponent;
        const std::uint64_t mask = (std::uint64_t{1} << shiftOut) - 1;
        for (std::size_t i = text.size(); i-- > 0;) {
            acc |= static_cast<std::uint64_t>(digits::valueOf(text[i])) << pending;
            pending += shiftIn;
            while (pending >= shiftOut) {
                out[--pos] = digits::charOf(static_cast<int>(acc & mask));
                acc >>= shiftOut;
                pending -= shiftOut;
            }
        }
    } else {
        std::uint64_t weight = 1;  // root^pending
        for (std::size_t i = text.size(); i-- > 0;) {
            acc += static_cast<std::uint64_t>(digits::valueOf(text[i])) * weight;
            weight *= static_cast<std::uint64_t>(from);
            pending += source.exponent;
            while (pending >= target.exponent) {
                out[--pos] = digits::charOf(static_cast<int>(acc % static_cast<std::uint64_t>(to)));
                acc /= static_cast<std::uint64_t>(to);
                weight /= static_cast<std::uint64_t>(to);
                pending -= target.exponent;
            }
        }
    }
    if (pending > 0) out[--pos] = digits::charOf(static_cast<int>(acc));
    const std::size_t first = out.find_first_not_of('0');
    return first == std::string::npos ? std::string() : out.substr(first);
}

// Whether every digit of the text is below `base` (other characters count as 0): no
// character from charOf(base) to 'Z' but those between '9' and 'A'. Written as byte
// comparisons and an or, so that the compiler checks many characters at a time.
bool digitsBelowBase(std::string_view text, int base) {
    if (base == digits::kMaxBase) return true;
    const unsigned char lowest = static_cast<unsigned char>(digits::charOf(base));
    const unsigned char span = static_cast<unsigned char>('Z' - lowest);
    unsigned char above = 0;
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        above |= static_cast<unsigned char>(static_cast<unsigned char>(c - lowest) <= span &&
                                            static_cast<unsigned char>(c - ':') >= 7);
    }
    return above == 0;
}

class Converter {
public:
    // A conversion of a text of `size` digits; belowBase: every digit of it is below `from`
    // (see digitsBelowBase). The splits are planned here, so that every power knows how many
    // products it takes in this conversion (see timesPowerAt).
    Converter(int from, int to, bool belowBase, std::size_t size)
        : pair_(from, to),
          horner_(from, pair_.target, belowBase),
          tower_(pair_, towerOf(from, to)),
          // At least a word's worth by Horner's rule, so that the low half of a split is
          // shorter than the text.
          plan_(pair_, pair_.chunkDigits * std::max<std::size_t>(horner_.longestWords(), 1),
                tower_.builtLevels(), size),
          topSize_(size) {
        tower_.begin(plan_);
    }

    // The value of the text, of the size given.
    Limbs convert(std::string_view text) {
        Branch whole{plan_, Sharing::Alone};
        return convertPart(text, whole);
    }

    // The block for the text of the value, set aside after its longest product; empty where
    // the conversion took none.
    std::string takeText() { return text_.take(); }

private:
    // Where a product stands: the top of the conversion, where its memory peaks, or below.
    enum class Place { Inner, Top };

    // Whether the tower is shared by halves converted side by side: then its powers are all
    // built, and none is released, marked or given up until the halves have joined.
    enum class Sharing { Alone, Shared };

    // The part of a conversion one thread works on: the plan of its text, whose counts only it
    // takes, and whether it shares the tower.
    struct Branch {
        SplitPlan& plan;
        Sharing sharing;
    };

    bool binary() const { return pair_.binary(); }

    // value(text) = value(high) P + value(low). Where both halves are long and more than one
    // thread may run, they are converted side by side (convertSideBySide); else by two calls,
    // the low one first, so that the powers below its top are spent and released before the
    // high half's longest product.
    Limbs convertPart(std::string_view text, Branch& branch) {
        const std::size_t level = branch.plan.levelFor(text.size());
        if (level == SplitPlan::kHorner) return horner_.convert(text);
        const std::size_t lowDigits = pair_.lowDigitsAt(level);
        const std::string_view high = text.substr(0, text.size() - lowDigits);
        const std::string_view low = text.substr(high.size());
        Limbs lowValue, highValue;
        if (parallel::enabled() && text.size() != topSize_ &&
            std::min(high.size(), low.size()) >= limbs::tuning().parallelConversionDigits) {
            convertSideBySide(high, low, highValue, lowValue, branch);
        } else {
            lowValue = convertPart(low, branch);
            highValue = convertPart(high, branch);
        }
        return join(level, std::move(highValue), std::move(lowValue),
                    text.size() == topSize_ ? Place::Top : Place::Inner, branch);
    }

    // The two halves of a split as two tasks. Each takes its own plan, made for its text as
    // the whole plan splits it, so that neither counts the other's products; the tower's
    // powers they multiply by are built first, and each power's transforms are guarded by
    // its own lock (FixedFactor). Once both have ended, their products are taken from the
    // branch's plan, and where the tower is not shared further up, the powers they spent are
    // marked and released as the calls in turn would have. A task that ran on another thread
    // than this one releases the roots tables it built there, which would otherwise stay with
    // that thread: every thread of the arena would keep a set.
    void convertSideBySide(std::string_view high, std::string_view low, Limbs& highValue,
                           Limbs& lowValue, Branch& branch) {
        const std::size_t highest =
            std::max(levelOrNone(branch.plan, high.size()), levelOrNone(branch.plan, low.size()));
        if (highest != 0) tower_.power(highest - 1);
        SplitPlan lowPlan = branch.plan.partOf(low.size());
        SplitPlan highPlan = branch.plan.partOf(high.size());
        SplitPlan::markShared(lowPlan, highPlan);
        // Room for every transform the halves may make of each power, and two for lengths the
        // plan's estimates miss (past the room such products go plainly); made where the tower
        // is not shared yet, for the splits side by side below these halves too.
        for (std::size_t level = 0; branch.sharing == Sharing::Alone && level < highest; ++level) {
            tower_.power(level).reserveTransforms(lowPlan.lengthsAt(level) +
                                                  highPlan.lengthsAt(level) + 2);
        }
        const SplitPlan lowPlanned = lowPlan, highPlanned = highPlan;
        Branch lowBranch{lowPlan, Sharing::Shared}, highBranch{highPlan, Sharing::Shared};
        const std::thread::id caller = std::this_thread::get_id();
        const bool onHeap = topSize_ > kLongDigits;
        // A half's longest product is its top one, about the half's words long; its pieces
        // may take the length of twice their words (see piecePoints).
        const limbs::ntt::RootsLoan loan(2 * pair_.wordsOf(std::max(high.size(), low.size())) + 4);
        const auto inTask = [&](std::string_view text, Branch& part, Limbs& value) {
            const TablesOfTask tables(caller);
            const limbs::ntt::BorrowedRoots roots(loan);
            const limbs::FixedFactor::Shared shared;
            std::optional<limbs::ntt::HeapResidues> heap;
            if (onHeap) heap.emplace();
            value = convertPart(text, part);
        };
        parallel::invoke([&] { inTask(low, lowBranch, lowValue); },
                         [&] { inTask(high, highBranch, highValue); });
        branch.plan.settle(lowPlanned, lowPlan);
        branch.plan.settle(highPlanned, highPlan);
        if (branch.sharing == Sharing::Shared) return;
        for (std::size_t level = 0; level < highest; ++level) {
            if (lowPlanned.usesLeft(level) + highPlanned.usesLeft(level) == 0) continue;
            tower_.markMet(level);
            tower_.markTransformed(level);
        }
        tower_.releaseSpent(SplitPlan::kHorner, branch.plan);
    }

    // The span of a half's task: where it runs on another thread than its caller's, the
    // roots tables it built there go when it ends, however it ends.
    class TablesOfTask {
    public:
        explicit TablesOfTask(std::thread::id caller) : caller_(caller) {}
        ~TablesOfTask() {
            if (std::this_thread::get_id() == caller_) return;
            limbs::ntt::releaseThreadTables();
        }
        TablesOfTask(const TablesOfTask&) = delete;
        TablesOfTask& operator=(const TablesOfTask&) = delete;

    private:
        std::thread::id caller_;
    };

    // One more than the level a text of `size` digits splits at, 0 for Horner's rule.
    static std::size_t levelOrNone(const SplitPlan& plan, std::size_t size) {
        const std::size_t level = plan.levelFor(size);
        return level == SplitPlan::kHorner ? 0 : level + 1;
    }

    // high P + low for the power P of the level; at the top the low part's pages
    // are given back once it is added.
    Limbs join(std::size_t level, Limbs high, Limbs low, Place place, Branch& branch) {
        Limbs result = timesPowerPlus(level, std::move(high), low, place, branch);
        if (place == Place::Top) giveBack(low);
        return result;
    }

    // x 2^bits + low, where bits is the shift of an even base's power into the radix 2^32
    // (0 elsewhere, see radix_tower_cache.hpp).
    Limbs plus(Limbs x, std::size_t bits, limbs::LimbSpan low) const {
        if (bits != 0) shiftLeft(x, bits);
        limbs::addShifted(x, low, 0, pair_.target);
        limbs::trim(x);
        return x;
    }

    // a P for the power P of the level, plus low. A power is transformed (FixedFactor::times)
    // where that pays: where it takes another product of the same transform length in this
    // conversion, or was met by an earlier one, which a later one will likely repeat, and for
    // its last product at a length where it is transformed already, or written out
    // (radix_transforms.hpp; a plain product there takes three times as long in a first
    // conversion of 10^4 digits 16 -> 10). A power met once at a length, as the top of a first
    // conversion always is, takes a plain product instead: its transforms would be fresh
    // memory touched for one use. After its last product, a power longer than the tower keeps
    // goes, with its transforms. Returns a P 2^bits + low, bits the shift of the level (see
    // RadixPair::shiftBitsOf).
    Limbs timesPowerPlus(std::size_t level, Limbs a, Limbs& low, Place place, Branch& branch) {
        const bool alone = branch.sharing == Sharing::Alone;
        // A shared tower has its powers built (convertSideBySide): power() only reads it then.
        const limbs::FixedFactor& power = tower_.power(level);
        branch.plan.takeProduct(level);
        if (alone) tower_.releaseSpent(level, branch.plan);
        const std::size_t pieces = SplitPlan::piecesOf(a.size(), power.value().size());
        const std::size_t bits = pair_.shiftBitsOf(level);
        Limbs result;
        if (pieces == 1) {
            result =
                timesPowerAt(level, power, Operand::given(std::move(a)), bits, low, place, branch);
        } else {
            // Into the radix 2^32, where the shift is whole words, the pieces' products are
            // added into one block that holds the low part already; else they are summed,
            // then shifted.
            const std::size_t piece = SplitPlan::pieceOf(a.size(), pieces);
            const bool wholeWords = binary() && bits % 32 == 0;
            const std::size_t shift = wholeWords ? bits / 32 : 0;
            const std::size_t productWords = a.size() + power.value().size();
            if (wholeWords) {
                result = lowWithRoom(low, shift + productWords + 1);
            } else {
                // Room for the shift that follows, so that it needs no second block.
                result.reserve(productWords + bits / 32 + 1);
                result.assign(productWords, 0);
            }
            const limbs::LimbSpan whole(a);
            for (std::size_t offset = 0; offset < a.size(); offset += piece) {
                const limbs::LimbSpan part =
                    limbs::trimmed(whole.subspan(offset, std::min(piece, a.size() - offset)));
                if (part.empty()) continue;
                if (wholeWords) {
                    addPieceTimesPower(level, power, part, result, shift + offset, branch);
                } else {
                    Limbs noLow;
                    limbs::addShifted(result,
                                      timesPowerAt(level, power, Operand::borrowed(part), 0, noLow,
                                                   Place::Inner, branch),
                                      offset, pair_.target);
                }
            }
            limbs::trim(result);
            if (!wholeWords) result = plus(std::move(result), bits, low);
        }
        if (alone) {
            tower_.markMet(level);
            tower_.releaseSpent(SplitPlan::kHorner, branch.plan);
        }
        return result;
    }

    // Whether a product of aWords by the level's power goes by the power's transform (see
    // timesPowerPlus), the plan's count at its length taken.
    bool byTransform(std::size_t level, const limbs::FixedFactor& power, std::size_t aWords,
                     Branch& branch) {
        const std::size_t length = SplitPlan::productLengthOf(aWords, power.value().size());
        SplitPlan::LengthUses& atLength = branch.plan.usesAt(level, length);
        // A product the plan put at another length (its estimate of the words was off by
        // one across a boundary) counts as met once.
        const bool more = atLength.count > 1 || (atLength.count == 1 && atLength.elsewhere);
        if (atLength.count != 0) --atLength.count;
        const bool transform = length <= limbs::tuning().conversionPoints &&
                               (more || tower_.metBefore(level) || atLength.transformed ||
                                power.keepsTransformAt(length));
        if (transform) {
            if (branch.sharing == Sharing::Alone) tower_.markTransformed(level);
            atLength.transformed = true;
        }
        return transform;
    }

    // One product a P 2^bits + low of timesPowerPlus, by P's transform or plainly, as above.
    // Into the radix 2^32, by P's transform with a shift of whole words, the product's words
    // go from its residues straight into the block of the sum, the low part's block given up
    // to it (FixedFactor::addTimes, lowWithRoom), for products up to kFusedWords. The other
    // radixes take no shift, and their products keep the order of blocks that their peaks at
    // 10^7 digits are tuned with (taken there, it would hold 16 -> 10 at 69.4 MiB, not 67.6,
    // and 1.02 times slower).
    Limbs timesPowerAt(std::size_t level, const limbs::FixedFactor& power, Operand a,
                       std::size_t bits, Limbs& low, Place place, Branch& branch) {
        if (byTransform(level, power, a.size(), branch)) {
            if (binary() && bits % 32 == 0 && a.size() + power.value().size() <= kFusedWords) {
                Limbs sum = lowWithRoom(low, bits / 32 + a.size() + power.value().size() + 1);
                power.addTimes(a.words(), sum, bits / 32);
                limbs::trim(sum);
                return sum;
            }
            return plus(power.times(a.words()), bits, low);
        }
        return plainTimesPower(level, power, std::move(a), bits, low, place, branch);
    }

    // sum += part P B^offset, a piece of a longer factor, by P's transform carried straight
    // into the sum where it goes by one, else plainly and then added.
    void addPieceTimesPower(std::size_t level, const limbs::FixedFactor& power,
                            limbs::LimbSpan part, Limbs& sum, std::size_t offset, Branch& branch) {
        if (byTransform(level, power, part.size(), branch)) {
            power.addTimes(part, sum, offset);
            return;
        }
        Limbs noLow;
        const Limbs product =
            plainTimesPower(level, power, Operand::borrowed(part), 0, noLow, Place::Inner, branch);
        limbs::addShifted(sum, product, offset, pair_.target);
    }

    // a P 2^bits + low, P not transformed for it. A power met once at this length may still
    // be transformed at a length a little longer for its other products: the first conversion
    // of 10^4 digits 16 -> 10 multiplies 140 words by the 240-word power, transformed at 512
    // points for its products by 240 words, rather than through 384 points afresh. Only for
    // short products: longer plain ones give up their factors as they read them, which holds
    // the peaks of 10^7 digits 16 -> 10 and 10 -> 7 3 to 5 MiB lower.
    Limbs plainTimesPower(std::size_t level, const limbs::FixedFactor& power, Operand a,
                          std::size_t bits, Limbs& low, Place place, Branch& branch) {
        const std::size_t length = SplitPlan::productLengthOf(a.size(), power.value().size());
        Limbs product;
        if (a.size() + power.value().size() <= kKeptTransformWords &&
            length <= limbs::tuning().conversionPoints && power.timesKept(a.words(), product))
            return plus(std::move(product), bits, low);
        if (a.isGiven() && branch.sharing == Sharing::Alone &&
            tower_.goesAfter(level, branch.plan)) {
            // Its last product: the power's words and a are freed as the product reads them,
            // and its transforms at other lengths before it.
            return plainTimesPlus(std::move(a), Operand::given(tower_.takeLast(level)), bits, low,
                                  place);
        }
        return plainTimesPlus(std::move(a), Operand::borrowed(power.value()), bits, low, place);
    }

    // The longest product, in words, whose sum with the low part takes its block before the
    // product's buffers (see timesPowerAt): past it that order would hold the peak of 10^7
    // digits 10 -> 16 at 58.1 MiB, not 53.7, where a product's words copied out beside its
    // buffers leave no such hole (bench/peers_call).
    static constexpr std::size_t kFusedWords = std::size_t{1} << 16;

    // The longest product, in words, that a transform of a power kept at a longer length
    // serves for a plain product (see timesPowerAt).
    static constexpr std::size_t kKeptTransformWords = 4096;

    // a p 2^bits + low, p not transformed: by rows where no transform table is built yet (see
    // rowsBeforeTables), and a cut into pieces where the product would pass the tuning's
    // conversionPoints (see piecePoints), so that each piece's product fits it: a transform of
    // 2^20 points builds a 4 MiB roots table afresh for each of the three primes, one of 3 2^18
    // points reads the 3 MiB of roots kept between operations, and its buffers are three
    // quarters as long: at 10^7 digits a fifth of the peak memory of a conversion's top
    // products. p given up to the product (its last one) goes with a, so that both leave
    // before its peak. The pieces above the first go first, into a block of their own, and the
    // first, the longest, last, so that the words of a and p are freed in its product; the
    // sum, shift and low part included, is then written into one block of its words. At the
    // top of the conversion the text's block is set aside just before that one, in the
    // place of the product's buffers (see TextAside), and the blocks the sum is made of are
    // given back (see giveBack).
    Limbs plainTimesPlus(Operand a, Operand p, std::size_t bits, limbs::LimbSpan low, Place place) {
        // Both factors given up or neither.
        BAZOLIT_CHECK(!p.isGiven() || a.isGiven());
        const limbs::Radix& target = pair_.target;
        if (rowsBeforeTables(a.size(), p.size())) {
            Limbs result(a.size() + p.size());
            if (a.size() >= p.size()) {
                limbs::binary::multiply(a.words(), p.words(), result.data());
            } else {
                limbs::binary::multiply(p.words(), a.words(), result.data());
            }
            limbs::trim(result);
            return plus(std::move(result), bits, low);
        }
        const std::size_t longest = piecePoints(p.size(), place);
        // Pieces shorter than an eighth of the length would cost more than they save.
        if (SplitPlan::productLengthOf(a.size(), p.size()) <= longest ||
            p.size() + longest / 8 > longest) {
            Limbs product = p.isGiven() ? limbs::multiplyTaking(a.take(), p.take(), target)
                            : a.isGiven() && topSize_ <= kLongDigits
                                ? limbs::multiplyTakingFirst(a.take(), p.words(), target)
                                : limbs::multiply(p.words(), a.words(), target);
            return plus(std::move(product), bits, low);
        }
        const std::size_t piece = longest - p.size();
        const std::size_t size = a.size() + p.size();
        Limbs upper(size - piece, 0);  // the product of a's words from `piece` on, over B^piece
        for (std::size_t offset = piece; offset < a.size(); offset += piece) {
            const limbs::LimbSpan part =
                a.words().subspan(offset, std::min(piece, a.size() - offset));
            limbs::addShifted(upper, limbs::multiply(p.words(), part, target), offset - piece,
                              target);
        }
        Limbs first;
        if (p.isGiven()) {
            Limbs lowest = a.take();
            lowest.resize(piece);
            first = limbs::multiplyTaking(std::move(lowest), p.take(), target);
        } else {
            first = limbs::multiply(p.words(), a.words().first(piece), target);
        }
        if (place == Place::Top) text_.reserve(size + bits / 32 + 2, target.digitsPerLimb);
        const std::size_t words = bits / 32;
        // a p 2^bits + low < (a + 1) p 2^bits: a word above the product's holds the shift.
        Limbs result(words + size + (bits % 32 != 0 ? 1 : 0), 0);
        std::copy(first.begin(), first.end(), result.begin() + static_cast<std::ptrdiff_t>(words));
        limbs::addShifted(result, upper, words + piece, target);
        if (place == Place::Top) {
            giveBack(first);
            giveBack(upper);
        }
        shiftUp(result, words, static_cast<unsigned>(bits % 32));
        limbs::addShifted(result, low, 0, target);
        limbs::trim(result);
        return result;
    }

    // The longest piece of a plain product by p, in transform points: the tuning's
    // conversionPoints, and into the radix 2^32 its topBinaryPoints (2^19, not 3 2^18) for the
    // top product, where a conversion's memory peaks, its text set aside beside the product's
    // buffers: pieces of 2^19 points need two thirds of the residues, for three products by p
    // rather than two at 10^7 digits: the peak of 10^7 digits 10 -> 16 is 55.0 MiB, not 56.1
    // (GMP: 55.4), for 1.06 times the time (bench/peers_call, texts of 10^7 digits with
    // 13.7 MiB held before the call). Lower levels, and tops whose power would leave pieces
    // shorter than an eighth of 2^19 points, keep the longer pieces: a top product that goes
    // whole for want of pieces peaks higher still.
    //
    // Every piece transforms p again, so a piece of a holding less than half of p's words
    // costs more than three transforms of its length per word of a (L / (L - p) of them, and
    // seven and more where it holds an eighth). Below the top such pieces go at the length of
    // twice p's words, which holds as many of a's words as p's: they come from the powers of
    // 6 * 10^5 words and more, from 1.6 * 10^7 digits on, where the roots of those lengths
    // are kept, and 10 -> 16 of 6.4 * 10^7 digits takes 0.75 of the time it takes in thin
    // pieces (42 products of 684765 by 101667 words at 786432 points), for 3 to 8% more
    // peak memory from 3.2 * 10^7 to 1.28 * 10^8 digits. The top keeps its thin pieces, where the
    // memory peaks: at 1.6 * 10^7 digits 10 -> 16 the whole top product would take 0.82 of the time
    // and 1.19 of the peak.
    std::size_t piecePoints(std::size_t powerWords, Place place) const {
        const limbs::Tuning& t = limbs::tuning();
        const std::size_t top = t.topBinaryPoints;
        std::size_t longest = t.conversionPoints;
        if (place == Place::Top && binary() && powerWords + top / 8 <= top)
            longest = std::min(t.conversionPoints, top);
        const bool thin = place == Place::Inner && powerWords + longest / 8 <= longest &&
                          2 * (longest - powerWords) < powerWords;
        if (thin) longest = std::max(longest, limbs::ntt::lengthFor(2 * powerWords));
        return longest;
    }

    // Into the radix 2^32, while this thread has built no transform tables (its first long
    // operation), a product up to twice the crossover of the rows (the tuning's
    // nttBinaryCost) goes by rows: building the roots and twiddles of its transform costs
    // more than the rows lose there (the first conversion of 10^4 decimal digits to base 16
    // takes 0.137 ms so, 0.160 through the transforms; peers_call, median of 15).
    bool rowsBeforeTables(std::size_t na, std::size_t nb) const {
        if (!binary() || na == 0 || nb == 0 || limbs::ntt::tableBytes() != 0) return false;
        const std::size_t length = limbs::ntt::lengthFor(na + nb);
        std::size_t log = 0;
        while ((std::size_t{1} << log) < length) ++log;
        return na * nb < 2 * limbs::tuning().nttBinaryCost * length * log;
    }

    RadixPair pair_;
    HornerConverter horner_;
    PowerTower tower_;
    SplitPlan plan_;
    std::size_t topSize_;  // the digits of the whole text
    TextAside text_;
};

}  // namespace

namespace {

// The foreseen work of a conversion of `digits` digits, for its progress: three fifths of a
// product of the value's two halves by the transforms for each level of the split above
// Horner's rule (the levels' products are shorter and some go by a power's kept transform;
// the share measured at 10^5 to 10^7 digits was 0.45 to 0.66 of a whole product a level).
std::uint64_t conversionCost(std::size_t digits, int from, int to) {
    const double words = static_cast<double>(digits) * std::log2(from) /
                         (limbs::radixOf(to).digitsPerLimb * std::log2(to));
    const auto half = static_cast<std::size_t>(words / 2) + 1;
    std::uint64_t levels = 0;
    for (std::size_t w = half; w > limbs::tuning().hornerWords; w /= 2) ++levels;
    return levels * limbs::ntt::productCost(half, half) / 5 * 3;
}

}  // namespace

std::string convertWhole(std::string_view digitText, int from, int to) {
    BAZOLIT_CHECK(from >= 2 && from <= digits::kMaxBase);
    const limbs::Radix& target = limbs::radixOf(to);
    if (from == to) return limbs::toDigits(limbs::fromDigits(digitText, target), target);
    const bool belowBase = digitsBelowBase(digitText, from);
    if (rootOf(from).root == rootOf(to).root && belowBase) return regroup(digitText, from, to);
    std::optional<limbs::ntt::HeapResidues> onHeap;
    if (digitText.size() > kLongDigits) onHeap.emplace();
    const progress::Estimate estimate(conversionCost(digitText.size(), from, to));
    Converter converter(from, to, belowBase, digitText.size());
    const Limbs value = converter.convert(digitText);
    boundLastTower();
    return limbs::toDigits(value, target, converter.takeText());
}

}  // namespace bazolit::radix
