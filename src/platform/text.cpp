/*
 * Converts between numbers and text and does small string edits, without regard to the locale. The
 * public parsers and number writers are thin calls of two templates, one for each direction, and
 * both case changes share one letter shift.
 */
#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace roam {
namespace {

// The result is a view into the caller's text and lives no longer than that. Text of nothing but
// white space gives an empty view.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trimmed(text);
    // `from_chars` takes a minus but no plus, so one plus is dropped: "+5" gives 5. "+-5" keeps
    // its plus and is therefore refused.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached, or "12px" would read as 12. Empty text and numbers out of range
    // come back as errors, while "inf" and "nan" parse as reals and are refused by the last test.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

template <class Real>
std::string ShortestText(Real value) {
    char buffer[32];
    // Everyday sizes are written out in full, so 100000 does not turn into "1e+05". Beyond these
    // limits an exponent keeps the text short enough for the buffer: 1e300 in full would need 301
    // digits.
    const bool plain = value == 0 || (std::abs(value) >= Real(1e-5) && std::abs(value) < Real(1e15));
    const auto format = plain ? std::chars_format::fixed : std::chars_format::general;
    return {buffer, std::to_chars(buffer, buffer + sizeof buffer, value, format).ptr};
}

std::string ShiftLetters(std::string_view text, char first, char last, int shift) {
    std::string out(text);
    for (char& letter : out) {
        if (letter >= first && letter <= last) letter = static_cast<char>(letter + shift);
    }
    return out;
}

}  // namespace

std::string NumberText(float value) { return ShortestText(value); }
std::string NumberText(double value) { return ShortestText(value); }

std::string ZeroPadded(int64_t value, int digits) {
    std::string text = std::to_string(value);
    const size_t sign = value < 0 ? 1 : 0;
    // Zeros go behind the minus, which does not count as a digit: (-7, 3) gives "-007". A number
    // that is long enough already gets none.
    text.insert(sign, std::max(0, digits - static_cast<int>(text.size() - sign)), '0');
    return text;
}

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseNumber<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseNumber<double>(text); }

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
        pieces.emplace_back(text.substr(0, end));
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string out;
    for (const std::string& piece : pieces) {
        // The first piece is known by its address, not by `out` being empty, so an empty first
        // piece still gets its separator: {"", "b"} gives ",b".
        if (&piece != pieces.data()) out += separator;
        out += piece;
    }
    return out;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    // An empty `from` would be found at 0 forever, hence the guard. The search goes on behind each
    // match and never looks at what was put in: "aaa" with "aa" replaced by "b" gives "ba".
    for (size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size())) {
        out.append(text.substr(0, at)).append(to);
    }
    return out.append(text);
}

std::string Trim(std::string_view text) { return std::string(Trimmed(text)); }
std::string ToUpper(std::string_view text) { return ShiftLetters(text, 'a', 'z', 'A' - 'a'); }
std::string ToLower(std::string_view text) { return ShiftLetters(text, 'A', 'Z', 'a' - 'A'); }

}  // namespace roam
