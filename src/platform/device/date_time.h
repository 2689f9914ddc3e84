#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace roam {

class Json;
class Node;
struct LoadContext;

/// A length of calendar time, to the millisecond; may be negative.
class Duration {
public:
    constexpr Duration() = default;
    static constexpr Duration Milliseconds(int64_t count) { return Duration(count); }
    static Duration Seconds(double count);
    static Duration Minutes(double count) { return Seconds(count * 60); }
    static Duration Hours(double count) { return Minutes(count * 60); }
    static Duration Days(double count) { return Hours(count * 24); }

    constexpr int64_t TotalMilliseconds() const { return milliseconds; }
    constexpr double TotalSeconds() const { return static_cast<double>(milliseconds) / 1000; }
    constexpr double TotalMinutes() const { return TotalSeconds() / 60; }
    constexpr double TotalHours() const { return TotalMinutes() / 60; }

    /// The figures of a countdown: 26 h 5 min is 1 day, 2 hours and 5 minutes. Negative for a negative length.
    constexpr int DaysPart() const { return static_cast<int>(milliseconds / 86'400'000); }
    constexpr int HoursPart() const { return static_cast<int>(milliseconds / 3'600'000 % 24); }
    constexpr int MinutesPart() const { return static_cast<int>(milliseconds / 60'000 % 60); }
    constexpr int SecondsPart() const { return static_cast<int>(milliseconds / 1000 % 60); }

    constexpr Duration operator+(Duration other) const { return Duration(milliseconds + other.milliseconds); }
    constexpr Duration operator-(Duration other) const { return Duration(milliseconds - other.milliseconds); }
    constexpr Duration operator-() const { return Duration(-milliseconds); }
    constexpr auto operator<=>(const Duration&) const = default;

private:
    constexpr explicit Duration(int64_t count) : milliseconds(count) {}

    int64_t milliseconds = 0;
};

/// What a calendar and a wall clock show, to the millisecond. It carries no time zone: compare local times with local
/// ones and UTC with UTC. The default is 1970-01-01 00:00:00.
///
/// Patterns use yyyy, MM, dd, HH, mm and ss, all zero-padded. Other characters, and anything between single quotes,
/// stand for themselves: "yyyyMMdd", "yyyy'##'MM'##'dd' 'HH'*'mm'*'ss".
class DateTime {
public:
    constexpr DateTime() = default;
    /// Months and days count from 1. A figure past its end carries over: month 13 is January of the next year.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static constexpr DateTime FromUnixMilliseconds(int64_t count) { return DateTime() + Duration::Milliseconds(count); }

    /// None unless the whole text fits the pattern and names a real date and time.
    static std::optional<DateTime> Parse(std::string_view text, std::string_view pattern);
    /// Reads "2026-01-05", "2026-01-05 10:00" or "2026-01-05T10:00:00.250". With a zone ("Z", "+05:30") the answer is
    /// in UTC, and `zone` receives the offset.
    static std::optional<DateTime> ParseIso(std::string_view text, Duration* zone = nullptr);
    static int DaysInMonth(int year, int month);

    std::string Format(std::string_view pattern) const;
    /// "2026-01-05T10:00:00.250": the form used in save files.
    std::string ToIso() const;

    int Year() const;
    int Month() const;  ///< 1 to 12.
    int Day() const;    ///< 1 to 31.
    int Hour() const { return TimeOfDay().HoursPart(); }
    int Minute() const { return TimeOfDay().MinutesPart(); }
    int Second() const { return TimeOfDay().SecondsPart(); }
    /// The midnight that began this day.
    DateTime Date() const;
    Duration TimeOfDay() const { return *this - Date(); }
    constexpr int64_t UnixMilliseconds() const { return sinceEpoch.TotalMilliseconds(); }

    constexpr DateTime& operator+=(Duration length) {
        sinceEpoch = sinceEpoch + length;
        return *this;
    }
    constexpr DateTime operator+(Duration length) const { return DateTime(*this) += length; }
    constexpr DateTime operator-(Duration length) const { return *this + -length; }
    constexpr Duration operator-(DateTime earlier) const { return sinceEpoch - earlier.sinceEpoch; }
    constexpr auto operator<=>(const DateTime&) const = default;

    /// What makes it a field type; it is written as by `ToIso`.
    void Load(const Node& node, const LoadContext& context);
    Json ToJson() const;
    bool FromJson(const Json& json);

private:
    Duration sinceEpoch;
};

/// The end of a wait of `length`, as it stands at `now`: never further off than `length`, whatever the clock did since
/// the wait began. An end a month away, as after the device's clock was set back, comes forward to `now + length`.
constexpr DateTime WaitEnd(DateTime end, Duration length, DateTime now) {
    return end - now > length ? now + length : end;
}

}  // namespace roam
