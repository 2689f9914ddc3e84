/*
 * Turns a hexadecimal colour text into a Color, and answers nullopt unless every character after
 * the '#' is a digit of it.
 */
#include "platform/math/color.h"

#include <charconv>

namespace roam {

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    switch (text.size()) {
        // Each digit is a share of 15: "#F80" gives 1, 8/15 and 0, just as "#FF8800" does.
        case 3: return Color{(value >> 8 & 0xF) / 15.0f, (value >> 4 & 0xF) / 15.0f, (value & 0xF) / 15.0f};
        case 6: return Rgb(value);
        case 8: return Rgb(value >> 8, (value & 0xFF) / 255.0f);
        default: return std::nullopt;
    }
}

}  // namespace roam
