#pragma once

#include "platform/scene/component.h"

namespace roam {

class Label;
class Toggle;

/// The parents' settings: sound, music, the language, who is playing and the game's version.
class settingspanel : public Component {
public:
    static void Describe(Type<settingspanel>& type);
    void OnEnable() override;
    void Update() override;

    void OnSoundChanged(bool on);
    void OnMusicChanged(bool on);
    /// Opens the developers' panel, for those who may use it only.
    void OnCheatMenuClicked();

private:
    Ref<Toggle> soundToggle;
    Ref<Toggle> musicToggle;
    Ref<Label> versionText;
    Ref<Label> txtUserName;
    Ref<Label> txtUserID;
    Ref<Object> cheatButton;   ///< Shown only to those who may use the developers' panel.
    Ref<Object> newAppButton;  ///< Shown while the configuration names the other app's store page.
};

}  // namespace roam
