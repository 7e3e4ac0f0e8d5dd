// The program started again with the C library asking for huge pages (see huge_pages.hpp).

#include "ui/huge_pages.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#if defined(__linux__) && defined(__GLIBC__)
#include <unistd.h>
#endif

namespace bazolit {

namespace {

constexpr std::string_view kTunable = "glibc.malloc.hugetlb";

}  // namespace

bool startAgainForHugePages(std::string_view mode, const char* tunables) {
    if (mode.find("[madvise]") == std::string_view::npos) return false;
    return tunables == nullptr ||
           std::string_view(tunables).find(kTunable) == std::string_view::npos;
}

std::string withHugePages(const char* tunables) {
    std::string result = tunables != nullptr ? tunables : "";
    if (!result.empty()) result += ':';
    result += kTunable;
    result += "=1";
    return result;
}

void startWithHugePages(char** argv) {
// The tunable came with glibc 2.35.
#if defined(__linux__) && defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 35)
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
    const std::string mode{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (!startAgainForHugePages(mode, tunables)) return;
    const std::string before = tunables != nullptr ? tunables : "";
    const bool hadTunables = tunables != nullptr;
    // The running program's own file, whatever path or link it was started by. Its name,
    // not /proc/self/exe itself: under Valgrind the link names the program, where the file
    // it opens is Valgrind's.
    std::string self(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= self.size()) return;
    self.resize(static_cast<std::size_t>(length));
    if (setenv("GLIBC_TUNABLES", withHugePages(tunables).c_str(), 1) != 0) return;
    execv(self.c_str(), argv);
    if (hadTunables)
        setenv("GLIBC_TUNABLES", before.c_str(), 1);
    else
        unsetenv("GLIBC_TUNABLES");
#else
    (void)argv;
#endif
}

}  // namespace bazolit
