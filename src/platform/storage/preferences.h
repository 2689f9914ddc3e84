#pragma once

#include <string>
#include <string_view>

#include "platform/storage/files.h"

namespace roam {

/// Small device-local settings by key. They live in memory and reach the disk at `Flush` and at a clean exit.
/// A key holds one value; read as another kind than it was written, it answers the fallback.
class Preferences {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = "");

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool Has(std::string_view key);
    static void Delete(std::string_view key);

    /// Writes the store if anything changed. A failure is logged, and the next flush tries again.
    static WriteResult Flush();
    /// Replaces what is in memory by what is on disk. Called by the engine at start.
    static void Load();
};

}  // namespace roam
