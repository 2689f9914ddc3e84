#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"

namespace roam {

/// The developers' avatar menu, inside their panel: the avatar's sleep and jump, its character and parts, the sliders
/// that try out the zoom and the characters, and a scene started by name.
class devmenu : public Singleton<devmenu> {
public:
    /// The last of `CycleParts`: past the look's eight parts, the gender.
    static constexpr int kGenderSwitch = 8;

    static void Describe(Type<devmenu>& type);

    // The avatar: they do nothing while there is none.
    void Sleep();
    void Jump();
    void CycleCharacter();
    /// 0..7 cycles that part of the look; 8 switches the gender.
    void CycleParts(int part);
    /// Shows or hides the sliders and the buttons of the look together; hiding them keeps the look that they made.
    void DevToggle();
    /// Leaves any shared room and loads that scene.
    void StartMinigame(const std::string& scene);

    /// The zoom slider's value is the HUD's zoom.
    void OnZoomSlider(float value);
    /// The character slider picks one of the player's characters, from the first at 0 to the last at 1.
    void OnCharacterSlider(float value);

    Ref<Object> devButton;
    Ref<Object> zoomSlider;
    Ref<Object> characterSlider;
    std::vector<Ref<Object>> customizationButtons;
};

}  // namespace roam
