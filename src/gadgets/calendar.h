#pragma once

#include "platform/scene/component.h"

namespace roam {

/// A wall calendar that lays out the device's current month once: its name, the days in week rows from Monday, and a
/// marker on today.
class DollhouseCalendar : public Component {
public:
    static void Describe(Type<DollhouseCalendar>& type);

    Ref<Object> day1Text;  ///< A child: the cell of day 1, placed on Monday of the first row.
    Ref<Object> monthText;
    Ref<Object> indicatorObject;  ///< Today's marker, placed over the same cell.
    float columnWidth = 0;
    float rowHeight = 0;  ///< Rows go down.

    struct Cell {
        int column = 0;
        int row = 0;
    };
    /// Where each day of that month lies, from day 1.
    static std::vector<Cell> LayOut(int year, int month, int day, int weekdayFromMonday);
    /// 0 for Monday to 6 for Sunday.
    static int WeekdayFromMonday(int year, int month, int day);

    void Start() override;
};

}  // namespace roam
