/*
 * Checks calendar arithmetic, text patterns, ISO text, the limit on a saved wait, and the
 * simulated clock. The date tests compare values made in different ways, by constructor, from text
 * or from a count of milliseconds, so they rely on equality of the moment. The clock test sets the
 * shared clock first and then moves it by frames.
 */
#include "platform/device/date_time.h"

#include <gtest/gtest.h>

#include "platform/device/clock.h"

namespace roam {

TEST(DateTime, KnowsTheCalendar) {
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1500374663998).ToIso(), "2017-07-18T10:44:23.998");
    // Times before 1970 round down to the earlier day, not towards zero.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToIso(), "1969-12-31T23:59:59.999");
    // The constructor carries an overflowing month into the next year, whereas Parse below refuses
    // month 13.
    EXPECT_EQ(DateTime(2026, 13, 1), DateTime(2027, 1, 1));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 12), 31);

    // 2024 is a leap year, so 23:00 on the 28th to 23:00 on the 29th is the one day, and 01:05 is
    // 2 hours 5 minutes later.
    const Duration wait = DateTime(2024, 3, 1, 1, 5) - DateTime(2024, 2, 28, 23);
    EXPECT_EQ(std::tuple(wait.DaysPart(), wait.HoursPart(), wait.MinutesPart()), std::tuple(1, 2, 5));
}

TEST(DateTime, ReadsAndWritesPatterns) {
    const char* pattern = "yyyy'##'MM'##'dd' 'HH'*'mm'*'ss";
    EXPECT_EQ(DateTime::Parse("2022##12##02 00*00*01", pattern), DateTime(2022, 12, 2, 0, 0, 1));
    EXPECT_EQ(DateTime(2022, 12, 2, 0, 0, 1).Format(pattern), "2022##12##02 00*00*01");
    EXPECT_EQ(DateTime(2026, 1, 5).Format("'dd' dd"), "dd 05");
    // In turn: empty, no hour, a digit too many, 30 February, month 13, hour 24, and numbers
    // without their leading zeros.
    for (const char* bad : {"", "20260105", "20260105100", "2026023010", "2026130110", "2026010524", "2026-1-5 1"}) {
        EXPECT_FALSE(DateTime::Parse(bad, "yyyyMMddHH")) << bad;
    }
}

TEST(DateTime, ReadsIsoTextIntoUtc) {
    const DateTime ten(2026, 1, 5, 10);
    // Text without a zone counts as UTC. An offset is subtracted: 15:30 at +05:30 and 07:00 at
    // -03:00 are both 10:00.
    for (const char* text :
         {"2026-01-05T10:00:00Z", "2026-01-05 10:00", "2026-01-05T15:30:00+05:30", "2026-01-05T07:00:00.000-03:00"}) {
        EXPECT_EQ(DateTime::ParseIso(text), ten) << text;
    }
    // The digits are a fraction of a second, so .25 is 250 milliseconds and not 25.
    EXPECT_EQ(DateTime::ParseIso("2026-01-05T10:00:00.25"), ten + Duration::Milliseconds(250));
    EXPECT_EQ(DateTime::ParseIso("2026-01-05"), ten.Date());
    EXPECT_FALSE(DateTime::ParseIso("soon"));
}

TEST(DateTime, AWaitNeverHasMoreLeftThanItsLength) {
    const DateTime saved(2026, 2, 5, 10);  // Where the clock stood when each wait below began.
    const Duration truck = Duration::Minutes(3), letters = Duration::Hours(16) + Duration::Minutes(1),
                   slot = Duration::Hours(1), day = Duration::Days(1);
    struct Case {
        Duration length;
        DateTime now;
        Duration left;  // From now to the wait's end as it stands.
    };
    for (const auto& [length, now, left] : {
             Case{truck, saved, truck},  // Just begun.
             Case{truck, saved + Duration::Seconds(65), Duration::Seconds(115)},
             Case{truck, saved + Duration::Hours(2), -Duration::Minutes(117)},  // Long over, and stays over.
             Case{truck, saved - Duration::Days(31), truck},                    // The clock set back a month.
             Case{truck, saved - Duration::Seconds(1), truck},                  // And by a second.
             Case{letters, saved - Duration::Days(31), letters},
             Case{letters, saved + Duration::Hours(16), Duration::Minutes(1)},
             Case{slot, saved - Duration::Days(365), slot},
             Case{day, saved - Duration::Days(31), day},
             Case{day, saved + Duration::Hours(25), -Duration::Hours(1)},
         }) {
        // With the clock set back 31 days, the saved end of a 3 minute wait lies 31 days and 3
        // minutes ahead; WaitEnd brings it back to 3 minutes from now. An end already past is left
        // alone.
        EXPECT_EQ(WaitEnd(saved + length, length, now) - now, left) << (now - saved).TotalSeconds();
    }
}

TEST(Clock, SimulatedFramesAddUpWithoutDrift) {
    Clock::Simulate(DateTime(2026, 1, 5, 23), Duration::Hours(5.5));
    // 216000 frames of 1/60 second make exactly one hour. Cutting each frame to 16 whole
    // milliseconds would lose 144 seconds of it.
    for (int frame = 0; frame < 60 * 3600; ++frame) Clock::Advance(1.0 / 60);
    EXPECT_EQ(Clock::UtcNow(), DateTime(2026, 1, 6));
    EXPECT_EQ(Clock::LocalNow(), DateTime(2026, 1, 6, 5, 30));
}

}  // namespace roam
