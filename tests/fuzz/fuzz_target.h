#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// What every fuzz target defines. libFuzzer calls it with its inputs; in an ordinary build `replay.cpp` calls it with
/// the kept inputs of tests/fuzz/<target>/.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace roam::fuzz {

inline std::string_view Bytes(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

/// Stops the run with a message, so that the fuzzer keeps the input.
[[noreturn]] void Fail(std::string_view what);

inline void Expect(bool condition, std::string_view what) {
    if (!condition) Fail(what);
}

/// Makes a logged error fail the run, as a test would: damaged input is normal life, to be met with a warning.
void FailOnLoggedErrors();

}  // namespace roam::fuzz
