#include "platform/device/date_time.h"

#include <gtest/gtest.h>

#include "platform/device/clock.h"

namespace roam {

TEST(DateTime, KnowsTheCalendar) {
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1500374663998).ToIso(), "2017-07-18T10:44:23.998");
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToIso(), "1969-12-31T23:59:59.999");
    EXPECT_EQ(DateTime(2026, 13, 1), DateTime(2027, 1, 1));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 12), 31);

    const Duration wait = DateTime(2024, 3, 1, 1, 5) - DateTime(2024, 2, 28, 23);
    EXPECT_EQ(std::tuple(wait.DaysPart(), wait.HoursPart(), wait.MinutesPart()), std::tuple(1, 2, 5));
}

TEST(DateTime, ReadsAndWritesPatterns) {
    const char* pattern = "yyyy'##'MM'##'dd' 'HH'*'mm'*'ss";
    EXPECT_EQ(DateTime::Parse("2022##12##02 00*00*01", pattern), DateTime(2022, 12, 2, 0, 0, 1));
    EXPECT_EQ(DateTime(2022, 12, 2, 0, 0, 1).Format(pattern), "2022##12##02 00*00*01");
    EXPECT_EQ(DateTime(2026, 1, 5).Format("'dd' dd"), "dd 05");
    for (const char* bad : {"", "20260105", "20260105100", "2026023010", "2026130110", "2026010524", "2026-1-5 1"}) {
        EXPECT_FALSE(DateTime::Parse(bad, "yyyyMMddHH")) << bad;
    }
}

TEST(DateTime, ReadsIsoTextIntoUtc) {
    const DateTime ten(2026, 1, 5, 10);
    for (const char* text :
         {"2026-01-05T10:00:00Z", "2026-01-05 10:00", "2026-01-05T15:30:00+05:30", "2026-01-05T07:00:00.000-03:00"}) {
        EXPECT_EQ(DateTime::ParseIso(text), ten) << text;
    }
    EXPECT_EQ(DateTime::ParseIso("2026-01-05T10:00:00.25"), ten + Duration::Milliseconds(250));
    EXPECT_EQ(DateTime::ParseIso("2026-01-05"), ten.Date());
    EXPECT_FALSE(DateTime::ParseIso("soon"));
}

TEST(Clock, SimulatedFramesAddUpWithoutDrift) {
    Clock::Simulate(DateTime(2026, 1, 5, 23), Duration::Hours(5.5));
    for (int frame = 0; frame < 60 * 3600; ++frame) Clock::Advance(1.0 / 60);
    EXPECT_EQ(Clock::UtcNow(), DateTime(2026, 1, 6));
    EXPECT_EQ(Clock::LocalNow(), DateTime(2026, 1, 6, 5, 30));
}

}  // namespace roam
