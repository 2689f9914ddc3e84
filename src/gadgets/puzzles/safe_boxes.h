#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace roam {

class Animator;

/// A wall of boxes under a countdown: at 0:00 one box springs open, and the count starts again once it is shut.
class dollhouse_safeboxes : public Component {
public:
    static void Describe(Type<dollhouse_safeboxes>& type);

    float timer = 120;                   ///< Seconds to the next box.
    std::vector<Ref<Animator>> safebox;  ///< Bool "click" opens each.
    Ref<Object> text;                    ///< Shows the countdown; its animator's "click" is on while a box is open.
    int i = 0;                           ///< The box opened last.
    bool open = false;

    /// Minutes, a colon and two digits of seconds: 120 reads "2:00", 9 reads "0:09".
    static std::string Countdown(float seconds);

    void Update() override;
};

}  // namespace roam
