/*
 * Turns the hand to the local time in each frame, and writes that time to textRef if it is set.
 * Update reads the clock once, so AngleAt and ReadingAt work from one moment; a minute hand then
 * checks its angle before it fires the trigger of clock.
 */
#include "gadgets/clock_hand.h"

#include "platform/animation/animator.h"
#include "platform/device/clock.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/type.h"
#include "platform/text.h"

namespace roam {

ROAM_COMPONENT(DollhouseClockHand);

void DollhouseClockHand::Describe(Type<DollhouseClockHand>& type) {
    type.Field("isMinute", &DollhouseClockHand::isMinute);
    type.Field("angleOffset", &DollhouseClockHand::angleOffset);
    type.Field("textRef", &DollhouseClockHand::textRef);
    type.Field("clock", &DollhouseClockHand::clock);
}

float DollhouseClockHand::AngleAt(const DateTime& time) const {
    // Turns, with the smaller unit as a fraction: 3:30 gives the hour hand 3.5 / 12 of a turn,
    // -105 degrees before angleOffset.
    const float turns =
        isMinute ? (time.Second() / 60.0f + time.Minute()) / 60.0f : (time.Minute() / 60.0f + time.Hour()) / 12.0f;
    return turns * -360.0f + angleOffset;
}

std::string DollhouseClockHand::ReadingAt(const DateTime& time) const {
    if (isMinute) return Concat(time.Minute() < 10 ? "0" : "", time.Minute());
    // Hours 0 and 12 both leave 0, shown as 12; 13 gives 1.
    const int hour = time.Hour() % 12;
    return Concat(hour == 0 ? 12 : hour);
}

void DollhouseClockHand::Update() {
    const DateTime now = Clock::LocalNow();
    object->SetLocalAngle(AngleAt(now));
    if (textRef) {
        if (const Ref<TextRenderer> text = textRef->Find<TextRenderer>()) text->text = ReadingAt(now);
    }
    if (!isMinute || object->LocalAngle() != 0 || !clock) return;
    if (const Ref<Animator> animator = clock->Find<Animator>()) animator->SetTrigger("clock");
}

}  // namespace roam
