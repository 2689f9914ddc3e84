#include "platform/device/large_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace roam {
namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
/// The heap grows by at least this much at a time, so that most of what it grows by is advised before it is touched.
/// The system gives memory only as it is touched, so what is not used costs nothing but addresses.
constexpr std::size_t kHeapGrowth = 32 * kLargePage;

/// Has the system gather what was touched of a stretch onto large pages at once (MADV_COLLAPSE, which this C library's
/// headers predate). A system without it answers that it does not know the advice, and nothing happens.
constexpr int kCollapse = 25;

/// Which programs the system gives large pages to: "always [madvise] never", the choice in brackets.
constexpr char kSystemChoice[] = "/sys/kernel/mm/transparent_hugepage/enabled";

std::uintptr_t heapStart = 0;
std::uintptr_t advisedEnd = 0;

std::uintptr_t HeapEnd() { return reinterpret_cast<std::uintptr_t>(sbrk(0)); }

}  // namespace

void UseLargePages() {
    // A system that gives them to none is left to its choice; one that does not say may still give them.
    std::string systemChoice;
    std::getline(std::ifstream(kSystemChoice), systemChoice);
    if (systemChoice.find("[never]") != std::string::npos) return;
    mallopt(M_TOP_PAD, static_cast<int>(kHeapGrowth));
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // What lies below was laid out before `main`, and is little.
    heapStart = (HeapEnd() + page - 1) & ~(page - 1);
    advisedEnd = heapStart;
    KeepHeapOnLargePages();
}

void KeepHeapOnLargePages() {
    if (heapStart == 0) return;
    const std::uintptr_t end = HeapEnd();
    if (end == advisedEnd) return;
    // The system keeps the advice for each stretch that the heap grew by apart; advising the whole heap again joins
    // them, and covers what grew again after the heap gave some back.
    if (end > heapStart) madvise(reinterpret_cast<void*>(heapStart), end - heapStart, MADV_HUGEPAGE);
    // What was touched before this advice, from the large page where the growth began, lies on small pages.
    const std::uintptr_t grownFrom = std::max(heapStart, advisedEnd & ~(kLargePage - 1));
    if (end > grownFrom) madvise(reinterpret_cast<void*>(grownFrom), end - grownFrom, kCollapse);
    advisedEnd = end;
}

}  // namespace roam
