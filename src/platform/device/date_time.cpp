/*
 * Converts between calendar dates, text and a count of milliseconds since 1970. Parsing and
 * formatting share one walk over the pattern, so both understand the same codes. ISO parsing first
 * strips the zone and the fraction from the end, then tries fixed patterns on the rest, and gives
 * the time in UTC. Loading from nodes and JSON goes through the ISO form.
 */
#include "platform/device/date_time.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include "platform/resources/node.h"
#include "platform/storage/json.h"

#include "platform/text.h"

namespace roam {
namespace {

namespace chrono = std::chrono;

// This order is shared with `kFigureCodes` and with the lists of figures in `Parse` and `Format`;
// change them together.
enum Figure { kYear, kMonth, kDay, kHour, kMinute, kSecond, kFigureCount };
using Figures = std::array<int, kFigureCount>;
// Case matters: "MM" is the month and "mm" the minute.
constexpr std::array<std::string_view, kFigureCount> kFigureCodes = {"yyyy", "MM", "dd", "HH", "mm", "ss"};

chrono::sys_days DayOf(DateTime time) {
    // Floor, not truncation, puts times before 1970 on the right day: -1 ms belongs to 31 December
    // 1969, day -1.
    return chrono::floor<chrono::days>(
        chrono::sys_time<chrono::milliseconds>(chrono::milliseconds(time.UnixMilliseconds())));
}

/// The first day of a month, counted from 1970.
int64_t FirstDayOf(int year, int month) {
    // Adding months to January carries into the next year, so month 13 of 2025 is January 2026.
    // `DaysInMonth` needs this for December.
    const auto first = chrono::year(year) / chrono::January / 1 + chrono::months(month - 1);
    return chrono::sys_days(first).time_since_epoch().count();
}

/// Calls `onFigure(figure, digits)` or `onLiteral(character)` for each piece of a pattern, in order.
void WalkPattern(std::string_view pattern, auto onFigure, auto onLiteral) {
    bool quoted = false;
    while (!pattern.empty()) {
        const auto code = std::ranges::find_if(kFigureCodes, [&](auto text) { return pattern.starts_with(text); });
        // Between single quotes a code is plain text, so "'dd'" stands for the letters dd.
        if (!quoted && code != kFigureCodes.end()) {
            onFigure(static_cast<size_t>(code - kFigureCodes.begin()), code->size());
            pattern.remove_prefix(code->size());
            continue;
        }
        if (pattern[0] == '\'') {
            // The quote itself is not reported, so a doubled one yields nothing.
            quoted = !quoted;
        } else {
            onLiteral(pattern[0]);
        }
        pattern.remove_prefix(1);
    }
}

/// Takes exactly so many digits off the front of the text.
bool TakeNumber(std::string_view& text, size_t digits, int& number) {
    // The text is shortened only on success, but `number` may already have changed when a later
    // character is no digit.
    if (text.size() < digits) return false;
    number = 0;
    for (const char c : text.substr(0, digits)) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    text.remove_prefix(digits);
    return true;
}

bool IsReal(const Figures& f) {
    // The month is checked before `DaysInMonth` is asked about it. Lower bounds for the time are
    // not needed, as `TakeNumber` reads no sign.
    return f[kMonth] >= 1 && f[kMonth] <= 12 && f[kDay] >= 1 && f[kDay] <= DateTime::DaysInMonth(f[kYear], f[kMonth]) &&
           f[kHour] < 24 && f[kMinute] < 60 && f[kSecond] < 60;
}

/// Takes "Z" or "+05:30" off the end of the text.
Duration TakeZone(std::string_view& text) {
    constexpr size_t kZoneLength = 6;
    if (text.ends_with('Z')) {
        text.remove_suffix(1);
        return {};
    }
    if (text.size() < kZoneLength) return {};
    const std::string_view zone = text.substr(text.size() - kZoneLength);
    // The end of "2026-01-05" is no zone, because "01-05" does not fit "HH:mm".
    const auto offset = DateTime::Parse(zone.substr(1), "HH:mm");
    // The end of "2026-01-05T10:00" does fit, and only the "T" where a sign should be shows that
    // it is the time of day.
    if (!offset || (zone[0] != '+' && zone[0] != '-')) return {};
    text.remove_suffix(kZoneLength);
    return zone[0] == '+' ? offset->TimeOfDay() : -offset->TimeOfDay();
}

/// Takes ".250" off the end of the text; digits finer than a millisecond are dropped.
Duration TakeFraction(std::string_view& text) {
    // Finds the last character that is no digit. It can be the dot only once the zone has been
    // taken off.
    const size_t dot = text.find_last_not_of("0123456789");
    if (dot == text.npos || text[dot] != '.' || dot + 1 == text.size()) return {};
    // Padding makes the digits count as thousandths: "5" becomes "500", and "2509" is cut to
    // "250".
    const int count = std::stoi((std::string(text.substr(dot + 1)) + "00").substr(0, 3));
    text = text.substr(0, dot);
    return Duration::Milliseconds(count);
}

}  // namespace

// Rounds to the nearest millisecond, so 0.0166 seconds becomes 17 ms.
Duration Duration::Seconds(double count) { return Duration(std::llround(count * 1000)); }

// `FirstDayOf` already stands for day 1, hence the subtraction: 2 January 1970 is 0 + 2 - 1 = 1
// day. Nothing is checked, so 32 January becomes 1 February; `Parse` checks the figures
// beforehand.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
    : sinceEpoch(Duration::Days(static_cast<double>(FirstDayOf(year, month) + day - 1)) + Duration::Hours(hour) +
                 Duration::Minutes(minute) + Duration::Seconds(second)) {}

std::optional<DateTime> DateTime::Parse(std::string_view text, std::string_view pattern) {
    // Figures that the pattern leaves out keep these values. `TakeZone` relies on it: "05:30"
    // alone becomes 5.5 hours after the start of 1970.
    Figures f = {1970, 1, 1, 0, 0, 0};
    bool fits = true;
    WalkPattern(
        pattern, [&](size_t figure, size_t digits) { fits = fits && TakeNumber(text, digits, f[figure]); },
        [&](char literal) {
            // After the first mismatch the walk goes on, but `fits` keeps it from taking more
            // text.
            fits = fits && text.starts_with(literal);
            if (fits) text.remove_prefix(1);
        });
    // Text left over is a failure too, so "yyyy-MM-dd" does not accept a date with a time behind
    // it.
    if (!fits || !text.empty() || !IsReal(f)) return std::nullopt;
    return DateTime(f[kYear], f[kMonth], f[kDay], f[kHour], f[kMinute], f[kSecond]);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text, Duration* zone) {
    // The zone stands behind the fraction, so it must go first. "2026-01-05T10:00:00.250+05:30"
    // leaves "2026-01-05T10:00:00" and gives 04:30:00.250 UTC.
    const Duration offset = TakeZone(text);
    const Duration fraction = TakeFraction(text);
    for (const char* pattern :
         {"yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        if (const auto time = Parse(text, pattern)) {
            // Written only on success. Without a zone in the text it is zero, and the time is
            // taken as UTC.
            if (zone) *zone = offset;
            return *time + fraction - offset;
        }
    }
    return std::nullopt;
}

int DateTime::DaysInMonth(int year, int month) {
    // The distance between two first days accounts for leap years: 29 for February 2024.
    return static_cast<int>(FirstDayOf(year, month + 1) - FirstDayOf(year, month));
}

std::string DateTime::Format(std::string_view pattern) const {
    const Figures figures = {Year(), Month(), Day(), Hour(), Minute(), Second()};
    std::string text;
    // Each number is padded to the length of its code, so month 1 under "MM" is "01".
    WalkPattern(
        pattern, [&](size_t figure, size_t digits) { text += ZeroPadded(figures[figure], static_cast<int>(digits)); },
        [&](char literal) { text += literal; });
    return text;
}

// Writes no zone, which `ParseIso` reads back as UTC, so the value survives to the millisecond.
std::string DateTime::ToIso() const {
    return Format("yyyy-MM-ddTHH:mm:ss.") + ZeroPadded(TimeOfDay().TotalMilliseconds() % 1000, 3);
}

int DateTime::Year() const { return int(chrono::year_month_day(DayOf(*this)).year()); }
int DateTime::Month() const { return static_cast<int>(unsigned(chrono::year_month_day(DayOf(*this)).month())); }
int DateTime::Day() const { return static_cast<int>(unsigned(chrono::year_month_day(DayOf(*this)).day())); }

// Midnight at the start of the same day, also for times before 1970.
DateTime DateTime::Date() const {
    return FromUnixMilliseconds(chrono::milliseconds(DayOf(*this).time_since_epoch()).count());
}

void DateTime::Load(const Node& node, const LoadContext&) {
    if (!FromJson(node.AsText())) node.Fail("expected a date such as 2026-01-05T10:00:00");
}

Json DateTime::ToJson() const { return ToIso(); }

bool DateTime::FromJson(const Json& json) {
    const std::optional<DateTime> parsed = ParseIso(json.AsText());
    // On failure the old value stays, and `Load` reports the error at the node.
    if (parsed) *this = *parsed;
    return parsed.has_value();
}

}  // namespace roam
