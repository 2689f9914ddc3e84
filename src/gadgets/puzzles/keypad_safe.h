#pragma once

#include <string>
#include <vector>

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class Sprite;

/// A safe opened with a four-digit code on a close-up keypad. A press outside the safe closes the keypad, and the safe.
class safeGame : public Component {
public:
    enum class State { Idle, Wrong, Accepted };

    static void Describe(Type<safeGame>& type);

    Ref<Object> gameUI;                       ///< The keypad panel, shown by the safe's hotspot.
    Ref<Object> safeCollider;                 ///< A press on it keeps the panel open; it covers the keys and the safe.
    std::vector<Ref<Object>> pressedButtons;  ///< Index d types the digit d; its sprite shows while it is held.
    std::vector<Ref<Object>> number;          ///< The display's slots, left to right.
    std::vector<Asset<Sprite>> numberDigits;  ///< 0 to 9, then the empty slot.
    Ref<Object> redLight;
    Ref<Object> greenLight;
    Ref<Animator> doorHandle;  ///< Triggers "wrong" and "open".
    Ref<Animator> safeBox;     ///< Bool "open".
    std::string correctCode = "9480";

    std::string typedCode;
    State state = State::Idle;
    float timer = 0;  ///< Seconds in the wrong or accepted state.

    /// What a press at these hits does: the keys type, the handle wiggles, and a press outside closes the safe.
    void Press(const std::vector<Ref<Object>>& hits);

    void Update() override;

private:
    void Blink();
    void Accept();
    void TypeDigit(int digit);
    void Close();
    void ShowDisplay();
};

}  // namespace roam
