#include "platform/device/large_pages.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace roam {
namespace {

// A scene is many small objects spread over the heap, and a frame visits most of them. On pages of 4 KB the processor
// spends much of a frame looking up where each page lies rather than reading it; a large page covers 512 of them.
constexpr char kTunables[] = "GLIBC_TUNABLES";
constexpr std::string_view kHeapPages = "glibc.malloc.hugetlb";
constexpr std::string_view kHeapOnLargePages = "glibc.malloc.hugetlb=1";
constexpr char kSystemChoice[] = "/sys/kernel/mm/transparent_hugepage/enabled";

}  // namespace

std::optional<std::string> TunablesForLargePages(const char* told, std::string_view systemChoice) {
    const std::string_view tunables = told ? told : "";
    // Told already, by the start before this one or by the user, who may want it otherwise; or the system gives large
    // pages to every program, or to none.
    if (tunables.find(kHeapPages) != std::string_view::npos || systemChoice.find("[madvise]") == std::string_view::npos)
        return std::nullopt;
    return std::string(tunables).append(tunables.empty() ? "" : ":").append(kHeapOnLargePages);
}

void StartOnLargePages(char** argv) {
    std::string systemChoice;
    std::getline(std::ifstream(kSystemChoice), systemChoice);
    const char* const found = std::getenv(kTunables);
    const std::optional<std::string> told = found ? std::optional<std::string>(found) : std::nullopt;
    const std::optional<std::string> tunables = TunablesForLargePages(found, systemChoice);
    if (!tunables || setenv(kTunables, tunables->c_str(), 1) != 0) return;
    execv("/proc/self/exe", argv);
    // It could not start again, and goes on as it is, with nothing of the attempt left behind.
    told ? setenv(kTunables, told->c_str(), 1) : unsetenv(kTunables);
}

}  // namespace roam
