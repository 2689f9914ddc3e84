#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace roam {

/// Starts this program again, once, with the C library's heap on large pages where the system gives them only to
/// programs that ask. Call it first thing in `main`, before any thread starts; `argv` is main's. It returns when the
/// heap is so already, when the system gives large pages to every program or to none, when the user has told the C
/// library otherwise, and when the program cannot be started again.
void StartOnLargePages(char** argv);

/// The C library's settings (`GLIBC_TUNABLES`) to start again with, given those it was started with, if any, and the
/// system's choice of large pages as it reads ("always [madvise] never"); none when it should not start again.
std::optional<std::string> TunablesForLargePages(const char* told, std::string_view systemChoice);

}  // namespace roam
