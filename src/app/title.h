#pragma once

#include "core/singleton.h"

namespace roam {

class Animator;
class parentalgate;

/// The title screen: its idle animations, the Play button and the back key.
class title_ui : public Singleton<title_ui> {
public:
    static void Describe(Type<title_ui>& type);

    bool bFinished = false;  ///< The Play animation has ended.

    bool IsFinished() const { return bFinished; }
    void ClickPlay();
    /// Five taps on the logo are as good as Play.
    void onTitleCheat();
    void OpenPrivacyPolicy();
    void ReturnFromParentalGate(bool success);
    /// An animation event.
    void StartMenuMusic();
    /// The back key with nothing open over the title, which the HUD asks after closing its popups: it quits.
    void AnswerBackKey();

    void Start() override;
    void Update() override;
    void Validate(ContentReport& report) override;

private:
    void PlayIdleAnimations();
    void Quit();

    // These five have one entry for each thing that stirs now and then.
    std::vector<Ref<Animator>> animPool;
    std::vector<float> minTime;
    std::vector<float> maxTime;
    std::vector<int> animCount;
    std::vector<float> randomTime;

    Ref<Object> splashScreen;             ///< Shown only by the first title of a run.
    Ref<parentalgate> parentalGatePanel;  ///< The title's own gate, before the privacy policy.
    float backButtonCooldown = 1;
    int titleCheatClicked = 0;
};

}  // namespace roam
