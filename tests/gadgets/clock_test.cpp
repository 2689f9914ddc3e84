/*
 * Checks the angle and the reading of a clock hand at given times, and the calendar's month grid.
 * Dates are passed in as arguments, so the results do not hang on the day the tests run.
 */
#include <gtest/gtest.h>

#include "gadgets/calendar.h"
#include "gadgets/clock_hand.h"
#include "platform/device/date_time.h"

namespace roam {
namespace {

TEST(ClockHandTest, TurnsWithTheTimeAndReadsIt) {
    struct Case {
        DateTime time;
        bool isMinute;
        float angle;
        const char* reading;
    };
    // Clockwise angles are negative and are not wrapped to one turn: 13:45 is 13.75 hours of 30
    // degrees each, so -412.5 and not -52.5.
    const Case cases[] = {
        {DateTime(2026, 1, 5, 0, 0, 30), true, -3, "00"},
        {DateTime(2026, 1, 5, 0, 0, 30), false, 0, "12"},  // the hour hand ignores seconds
        {DateTime(2026, 1, 5, 13, 45), false, -412.5f, "1"},
        {DateTime(2026, 1, 5, 9, 7), true, -42, "07"},
    };
    for (const Case& each : cases) {
        DollhouseClockHand hand;
        hand.isMinute = each.isMinute;
        EXPECT_FLOAT_EQ(hand.AngleAt(each.time), each.angle);
        EXPECT_EQ(hand.ReadingAt(each.time), each.reading);
    }
}

TEST(CalendarTest, LaysOutTheMonthInWeeksFromMonday) {
    // 1 September 2024 was a Sunday.
    EXPECT_EQ(DollhouseCalendar::WeekdayFromMonday(2024, 9, 1), 6);
    // The 10th was a Tuesday, column 1. Nine days back is 1 - 9 = -8, which is 6 in a week of
    // seven: the Sunday column, where the 1st must stand.
    const auto september = DollhouseCalendar::LayOut(2024, 9, 10, DollhouseCalendar::WeekdayFromMonday(2024, 9, 10));
    EXPECT_EQ(september[0].column, 6);
    EXPECT_EQ(september[0].row, 0);
    EXPECT_EQ(september[1].column, 0);
    EXPECT_EQ(september[1].row, 1);

    EXPECT_EQ(DollhouseCalendar::LayOut(2024, 2, 1, DollhouseCalendar::WeekdayFromMonday(2024, 2, 1)).size(), 29u);
    EXPECT_EQ(DollhouseCalendar::LayOut(2023, 2, 1, DollhouseCalendar::WeekdayFromMonday(2023, 2, 1)).size(), 28u);
    EXPECT_EQ(DollhouseCalendar::WeekdayFromMonday(2026, 1, 5), 0);  // a Monday
}

}  // namespace
}  // namespace roam
