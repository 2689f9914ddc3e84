#pragma once

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class ActionIcon;
class Sound;
class TextRenderer;

/// A hoop shooting game: a tap on the button starts a game of half a minute if none runs, and every tap throws a ball
/// whose outcome is drawn at random. Only the scoring throw's animation adds the point.
class Dollhouse_basketballmachine : public Component {
public:
    static constexpr float kGameSeconds = 30;
    static constexpr const char* kThrows[] = {"point", "almost_fail", "fail"};

    static void Describe(Type<Dollhouse_basketballmachine>& type);

    Ref<ActionIcon> button;
    Ref<TextRenderer> timerText;  ///< Whole seconds left.
    Ref<TextRenderer> countText;
    Asset<Sound> startAudio;
    Asset<Sound> endAudio;

    // Animation events
    void AddPoint() { counter += 1; }
    void Reset();

    float Counter() const { return counter; }
    float TimeLeft() const { return timer; }

    void Update() override;

private:
    float counter = 0;
    float timer = 0;  ///< 0: no game runs.
    bool bEnd = false;
};

}  // namespace roam
