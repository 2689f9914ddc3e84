#pragma once

#include "platform/input/input.h"
#include "platform/ui/interface.h"

namespace roam {

/// Several fingers tap an element of the interface, all in the same frame, as a child's hand mashing a button.
inline void TapInOneFrame(const Ref<Object>& element, int fingers = 4) {
    const Vec2 place = Interface::ScreenRect(element).value().Center();
    for (int finger = 0; finger < fingers; ++finger) {
        InputFeed::FingerDown(finger, place);
        InputFeed::FingerUp(finger, place);
    }
}

}  // namespace roam
