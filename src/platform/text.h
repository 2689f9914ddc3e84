#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace roam {

/// The shortest text that reads back as the same number, always with "." as the decimal mark.
std::string NumberText(float value);
std::string NumberText(double value);

namespace detail {
template <class T>
void AppendText(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_floating_point_v<T>) {
        out += NumberText(value);
    } else if constexpr (std::is_enum_v<T>) {
        out += std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, char>) {
        out += std::to_string(value);
    } else {
        out += value;
    }
}
}  // namespace detail

/// Texts, numbers, flags and enumeration values, one after the other.
template <class... Pieces>
std::string Concat(const Pieces&... pieces) {
    std::string out;
    (detail::AppendText(out, pieces), ...);
    return out;
}

/// With leading zeros: (7, 3) gives "007".
std::string ZeroPadded(int64_t value, int digits);

/// These take the whole text, white space around it aside, or give nothing. Reals must be finite.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

inline bool Contains(std::string_view text, std::string_view piece) { return text.find(piece) != text.npos; }

/// Keeps empty pieces: "" gives one, "a," gives two.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
/// Replaces every occurrence.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
std::string Trim(std::string_view text);
/// ASCII letters only.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

/// Equal on every machine and in every run.
constexpr uint32_t StableHash(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (const char letter : text) hash = (hash ^ static_cast<uint8_t>(letter)) * 16777619u;
    return hash;
}

}  // namespace roam
