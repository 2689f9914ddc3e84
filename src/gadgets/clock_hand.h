#pragma once

#include "platform/scene/component.h"

namespace roam {

class DateTime;

/// A hand of a wall clock, turning with the device's local time. A minute hand rings its clock at the top of the hour.
class DollhouseClockHand : public Component {
public:
    static void Describe(Type<DollhouseClockHand>& type);

    bool isMinute = false;
    float angleOffset = 0;  ///< Degrees added to the time's angle.
    Ref<Object> textRef;    ///< A digital reading beside it.
    Ref<Object> clock;      ///< Whose animator gets the trigger "clock" at the top of the hour.

    /// Its angle at that time, clockwise as time passes.
    float AngleAt(const DateTime& time) const;
    /// What its reading shows at that time: the minute with two digits, or the hour from 1 to 12.
    std::string ReadingAt(const DateTime& time) const;

    void Update() override;
};

}  // namespace roam
