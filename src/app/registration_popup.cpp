// Only content refers to it, so it needs no header.
#include "app/parental_gate.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/hud_state.h"
#include "platform/scene/type.h"

namespace roam {

/// The HUD's reminder to a guest that an account keeps the game safe; its button leads to the registration screen,
/// behind the grown-ups' question.
class RegistrationPopup : public Component {
public:
    static void Describe(Type<RegistrationPopup>& type) {
        type.Method("KillPopup", &RegistrationPopup::KillPopup);
        type.Method("GoToRegistartion", &RegistrationPopup::GoToRegistartion);
    }

    void KillPopup() {
        AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
        if (const auto hud = HudState::Current()) hud->CloseRegistrationPopup();
        object->Destroy();
    }

    void GoToRegistartion() {
        if (const auto hub = BackendHub::Instance()) hub->Analytics_LogEvent("registration_popup_go");
        // The HUD's close step is left out: the gate covers the scene in its place.
        if (const auto hud = HudState::Current()) hud->CloseRegistrationPopup();
        parentalgate::Ask(parentalgate::PARENTS_MENU);
        object->Destroy();
    }
};
ROAM_COMPONENT(RegistrationPopup);

}  // namespace roam
