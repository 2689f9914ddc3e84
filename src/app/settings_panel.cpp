/*
 * Shows the player's sound and music choices, name, ID and app version, and writes changed choices
 * back. The toggles and version are filled in when the panel is enabled, while the name, ID and
 * optional buttons are refreshed in every update, so a sign-in or a new migration URL shows while
 * the panel is open.
 */
#include "app/settings_panel.h"

#include "app/cheat_panel.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "platform/device/device.h"
#include "platform/device/terms.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace roam {

ROAM_COMPONENT(settingspanel);

void settingspanel::Describe(Type<settingspanel>& type) {
    type.Field("soundToggle", &settingspanel::soundToggle).Required();
    type.Field("musicToggle", &settingspanel::musicToggle).Required();
    type.Field("versionText", &settingspanel::versionText).Required();
    type.Field("txtUserName", &settingspanel::txtUserName).Required();
    type.Field("txtUserID", &settingspanel::txtUserID).Required();
    type.Method("OnSoundChanged", &settingspanel::OnSoundChanged);
    type.Method("OnMusicChanged", &settingspanel::OnMusicChanged);
    type.Field("cheatButton", &settingspanel::cheatButton);
    type.Field("newAppButton", &settingspanel::newAppButton);
    type.Method("OnCheatMenuClicked", &settingspanel::OnCheatMenuClicked);
}

void settingspanel::OnEnable() {
    // The argument picks the channel: false is sound and true is music, here and in the SetOn
    // calls below.
    soundToggle->SetOn(AudioSystem::IsOn(false));
    musicToggle->SetOn(AudioSystem::IsOn(true));
    versionText->SetText(Device::AppVersion());
}

void settingspanel::Update() {
    const auto hub = BackendHub::Instance();
    const bool registered = hub && hub->IsUserRegistered();
    txtUserName->SetText(registered ? hub->GetCurrentUserName() : Terms::Get("GUI_GUEST"));
    txtUserID->SetText(gin::userID);
    // This button and the next are not required fields, hence the null tests.
    if (newAppButton) newAppButton->SetActive(!gin::sMigrationURL.empty());
    if (cheatButton) cheatButton->SetActive(cheatpanel::IsAllowed() && Scenes::Find<cheatpanel>(Inactive::Include));
}

// Looks for the panel among inactive objects too, since a closed one may be inactive, and checks
// permission again instead of relying on the button being hidden.
void settingspanel::OnCheatMenuClicked() {
    const Ref<cheatpanel> panel = Scenes::Find<cheatpanel>(Inactive::Include);
    if (!panel || !cheatpanel::IsAllowed()) return;
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
    panel->OpenDialog();
}

void settingspanel::OnSoundChanged(bool on) {
    AudioSystem::SetOn(false, on);
    gin::SaveIfNeeded();
}

void settingspanel::OnMusicChanged(bool on) {
    AudioSystem::SetOn(true, on);
    gin::SaveIfNeeded();
}

}  // namespace roam
