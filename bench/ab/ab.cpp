// ab OLD.so NEW.so [rounds] [filter]: the same engine operations through two builds of the
// engine, loaded into one process, their runs interleaved in batches of 5 ms, each keeping
// its best. On a machine whose speed swings for seconds at a time, separate processes
// measured minutes apart differ by a third for the same code; side by side in one process
// the same build agrees with itself within a few percent. scripts/ab.sh builds the two
// libraries and runs this.
//
// The sums also run beside a plain pass over the same text (plainPass below), timed in the
// same rounds: the yardstick of what reading two operands and writing one result costs.

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using Call = void (*)(char, const std::string*, const std::string*, const char*, std::string*);

Call load(const char* path) {
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
    if (handle == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        std::exit(2);
    }
    void* entry = dlsym(handle, "bazolit_ab_call");
    if (entry == nullptr) {
        std::fprintf(stderr, "%s: no bazolit_ab_call\n", path);
        std::exit(2);
    }
    return reinterpret_cast<Call>(entry);
}

std::string digits(std::mt19937_64& random, std::size_t n, int base) {
    static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string s(n, '0');
    for (char& c : s) c = kDigits[random() % static_cast<unsigned>(base)];
    s[0] = kDigits[1 + random() % static_cast<unsigned>(base - 1)];
    return s;
}

struct Work {
    std::string name;
    char op;
    std::string a, b;
    const char* base;
};

std::vector<Work> works() {
    std::mt19937_64 random(20240917);
    std::vector<Work> list;
    for (const std::size_t n : {1000, 10000, 100000, 1000000}) {
        const std::string size = "/" + std::to_string(n);
        const std::string a10 = digits(random, n, 10), b10 = digits(random, n, 10);
        const std::string half = digits(random, n / 2, 10);
        const std::string a16 = digits(random, n, 16), b16 = digits(random, n, 16);
        list.push_back({"sum10" + size, 'S', a10, b10, "10"});
        list.push_back({"opsum10" + size, 'A', a10, b10, "10"});
        list.push_back({"opmul10" + size, 'M', a10, b10, "10"});
        list.push_back({"opdiv10" + size, 'V', a10, half, "10"});
        list.push_back({"mul10" + size, 'P', a10, b10, "10"});
        list.push_back({"mul16" + size, 'P', a16, b16, "16"});
        list.push_back({"sqr10" + size, 'P', a10, a10, "10"});
        list.push_back({"div10" + size, 'D', a10, half, "10"});
        list.push_back({"c16to10" + size, 'C', a16, "16", "10"});
        list.push_back({"c10to16" + size, 'C', a10, "10", "16"});
        list.push_back({"c10to7" + size, 'C', a10, "10", "7"});
        list.push_back({"frac10to16" + size, 'C', "0." + a10, "10", "16"});
    }
    return list;
}

// plainPass: one pass over the operands' text, byte by byte: each position's larger
// character into a fresh string, as long as the longer operand.
void plainPass(char, const std::string* a, const std::string* b, const char*, std::string* out) {
    const std::string& x = a->size() >= b->size() ? *a : *b;
    const std::string& y = a->size() >= b->size() ? *b : *a;
    std::string result(x.size(), '\0');
    const std::size_t offset = x.size() - y.size();
    for (std::size_t i = 0; i < x.size(); ++i) {
        const char c = i < offset ? '0' : y[i - offset];
        result[i] = x[i] > c ? x[i] : c;
    }
    *out = std::move(result);
}

bool isSum(const Work& w) {
    return w.op == 'S' || w.op == 'A';
}

// The mean time of one call in a batch of about 5 ms, in microseconds.
double batch(Call call, const Work& w) {
    using Clock = std::chrono::steady_clock;
    std::string out;
    const auto start = Clock::now();
    int calls = 0;
    double elapsed;
    do {
        call(w.op, &w.a, &w.b, w.base, &out);
        ++calls;
        elapsed = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    } while (elapsed < 5000);
    return elapsed / calls;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OLD.so NEW.so [rounds] [filter]\n", argv[0]);
        return 2;
    }
    const Call builds[2] = {load(argv[1]), load(argv[2])};
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 20;
    const std::string filter = argc > 4 ? argv[4] : "";
    std::printf("%-18s %12s %12s %8s %10s\n", "workload", "old us", "new us", "new/old",
                "new/plain");
    int differ = 0;
    for (const Work& w : works()) {
        if (w.name.find(filter) == std::string::npos) continue;
        std::string outs[2];
        for (int k = 0; k < 2; ++k) builds[k](w.op, &w.a, &w.b, w.base, &outs[k]);
        if (outs[0] != outs[1]) {
            std::printf("%-16s outputs differ\n", w.name.c_str());
            ++differ;
            continue;
        }
        const Call contenders[3] = {builds[0], builds[1], plainPass};
        const int count = isSum(w) ? 3 : 2;
        double best[3] = {1e300, 1e300, 1e300};
        for (int r = 0; r < rounds; ++r) {
            for (int turn = 0; turn < count; ++turn) {
                const int k = (r + turn) % count;  // who goes first rotates
                best[k] = std::min(best[k], batch(contenders[k], w));
            }
        }
        std::printf("%-18s %12.2f %12.2f %8.3f", w.name.c_str(), best[0], best[1],
                    best[1] / best[0]);
        if (isSum(w)) std::printf(" %10.3f", best[1] / best[2]);
        std::printf("\n");
    }
    return differ == 0 ? 0 : 1;
}
