/*
 * Fills a month grid in Start from a single reading of the device clock. WeekdayFromMonday turns
 * the date into a weekday, LayOut works back from it to the column of day 1 and gives each day a
 * cell, and Start scales the cells by columnWidth and rowHeight to place day1Text, its copies and
 * the marker.
 */
#include "gadgets/calendar.h"

#include "platform/device/clock.h"
#include "platform/lists.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"
#include "platform/text.h"

namespace roam {

ROAM_COMPONENT(DollhouseCalendar);

void DollhouseCalendar::Describe(Type<DollhouseCalendar>& type) {
    type.Field("day1Text", &DollhouseCalendar::day1Text).Required();
    type.Field("monthText", &DollhouseCalendar::monthText);
    type.Field("indicatorObject", &DollhouseCalendar::indicatorObject);
    type.Field("columnWidth", &DollhouseCalendar::columnWidth);
    type.Field("rowHeight", &DollhouseCalendar::rowHeight);
}

int DollhouseCalendar::WeekdayFromMonday(int year, int month, int day) {
    // Sakamoto's rule gives 0 for Sunday.
    static constexpr int kMonthShift[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, since this year's leap day has not come yet
    // for them.
    if (month < 3) --year;
    const int fromSunday = (year + year / 4 - year / 100 + year / 400 + kMonthShift[month - 1] + day) % 7;
    // Moves the start of the week: Sunday goes from 0 to 6, Friday from 5 to 4.
    return (fromSunday + 6) % 7;
}

std::vector<DollhouseCalendar::Cell> DollhouseCalendar::LayOut(int year, int month, int day, int weekdayFromMonday) {
    std::vector<Cell> cells;
    // Day 1 lies day - 1 weekdays back. In C++ % keeps the sign, hence the + 7: a Friday (4) on
    // day 17 gives 4 - 16 = -12, then -5, then 2, a Wednesday.
    Cell cell{.column = ((weekdayFromMonday - (day - 1)) % 7 + 7) % 7};
    for (int each = 1; each <= DateTime::DaysInMonth(year, month); ++each) {
        cells.push_back(cell);
        if (++cell.column > 6) cell = {.column = 0, .row = cell.row + 1};
    }
    return cells;
}

void DollhouseCalendar::Start() {
    const DateTime today = Clock::LocalNow();
    const int year = today.Year(), month = today.Month(), day = today.Day();
    if (monthText) {
        if (const Ref<TextRenderer> text = monthText->Find<TextRenderer>()) {
            text->term.key = Concat("CALENDAR_", month < 10 ? "0" : "", month);
        }
    }
    // Both positions are read before the loop moves the objects, as each offset counts from the
    // first Monday cell and not from where day 1 ends up.
    const Vec3 first = day1Text->LocalPosition();
    const Vec3 marker = indicatorObject ? indicatorObject->LocalPosition() : Vec3{};
    const std::vector<Cell> cells = LayOut(year, month, day, WeekdayFromMonday(year, month, day));
    for (int number = 1; number <= Count(cells); ++number) {
        const Cell cell = cells[number - 1];
        const Vec3 offset{columnWidth * cell.column, -rowHeight * cell.row, 0};
        if (number == 1) {
            day1Text->SetLocalPosition(first + offset);
        } else {
            const Ref<Object> copy = Instantiate(day1Text, {.parent = object});
            copy->SetLocalPosition(first + offset);
            if (const Ref<TextRenderer> text = copy->Find<TextRenderer>()) text->text = Concat(number);
        }
        if (number == day && indicatorObject) indicatorObject->SetLocalPosition(marker + offset);
    }
}

}  // namespace roam
