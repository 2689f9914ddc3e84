/*
 * Runs the title screen from its first frame to the tap on Play or the back key. Start draws a
 * waiting time for each idle animator, and Update counts those times down together with the delay
 * that guards the back key. A tap on Play only sets the animator's "play" flag; the animation then
 * reports its end through the "End" callback, which raises bFinished. That same flag makes
 * AnswerBackKey ignore the key once play has begun.
 */
#include "app/title.h"

#include "app/parental_gate.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "items/room_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/device/device.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/resources/content_check.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/hud_panel.h"

namespace roam {
namespace {

constexpr float kFirstBackKeyDelay = 5;
constexpr int kCheatTaps = 5;

}  // namespace

ROAM_COMPONENT(title_ui);

void title_ui::Describe(Type<title_ui>& type) {
    type.Field("animPool", &title_ui::animPool);
    type.Field("minTime", &title_ui::minTime);
    type.Field("maxTime", &title_ui::maxTime);
    type.Field("animCount", &title_ui::animCount);
    type.Field("splashScreen", &title_ui::splashScreen).Required();
    type.Field("parentalGatePanel", &title_ui::parentalGatePanel).Required();
    type.Field("bFinished", &title_ui::bFinished).InspectOnly();
    type.Method("ClickPlay", &title_ui::ClickPlay);
    type.Method("onTitleCheat", &title_ui::onTitleCheat);
    type.Method("OpenPrivacyPolicy", &title_ui::OpenPrivacyPolicy);
    type.Method("StartMenuMusic", &title_ui::StartMenuMusic);
    // In code, End is the callback of every component.
    type.Method(
        "End", +[](title_ui& title) { title.bFinished = true; });
}

// The lists are read in parallel by index, so a length that differs from animPool's is reported
// here; Start and PlayIdleAnimations count on equal lengths.
void title_ui::Validate(ContentReport& report) {
    const size_t count = animPool.size();
    if (minTime.size() != count || maxTime.size() != count || animCount.size() != count) {
        report.Problem("minTime, maxTime and animCount need an entry for each of animPool");
    }
}

void title_ui::Start() {
    if (gin::firstStartup) {
        // Other titles keep the field's initial delay of 1 second.
        backButtonCooldown = kFirstBackKeyDelay;
    } else {
        object->Find<Animator>()->SetBool("nosplash", true);
        splashScreen->SetActive(false);
    }
    for (size_t i = 0; i < animPool.size(); ++i) randomTime.push_back(Random::Real(minTime.at(i), maxTime.at(i)));
}

void title_ui::Update() {
    backButtonCooldown = MoveTowards(backButtonCooldown, 0, Time::Delta());
    PlayIdleAnimations();
}

void title_ui::AnswerBackKey() {
    if (backButtonCooldown <= 0 && !object->Find<Animator>()->GetBool("play")) Quit();
}

void title_ui::PlayIdleAnimations() {
    for (size_t i = 0; i < randomTime.size(); ++i) {
        randomTime[i] -= Time::Delta();
        // Each timer runs on its own, so several animators may start in one frame.
        if (randomTime[i] > 0) continue;
        const int variant = Random::Int(0, animCount.at(i));
        // The first trigger has no number: variant 0 fires "play", variant 1 "play2" and variant 2
        // "play3".
        animPool[i]->SetTrigger(variant == 0 ? "play" : Concat("play", variant + 1));
        randomTime[i] = Random::Real(minTime[i], maxTime[i]);
    }
}

void title_ui::Quit() {
    Log::Info("Title QUIT");
    const auto hub = BackendHub::Instance();
    // The position is stored before SaveIfNeeded, so that the save that follows can include it.
    if (const auto room = NetworkRoomManager::Instance(); room && room->isMainScene) gin::SaveMainScenePosition();
    gin::SaveIfNeeded();
    // Without a hub there is nothing to log to, and the device quits directly.
    if (!hub) return Device::Quit();
    hub->Analytics_LogSceneUnload(Scenes::ActiveName(), "AppQuit");
    hub->QuitApplication();
}

void title_ui::ClickPlay() {
    AudioSystem::PlaySound(SoundEffect::UI_TITLE_PLAY);
    object->Find<Animator>()->SetBool("play", true);
}

void title_ui::onTitleCheat() {
    // Four taps only count; the fifth resets the count and acts as Play.
    if (++titleCheatClicked < kCheatTaps) return;
    titleCheatClicked = 0;
    ClickPlay();
}

void title_ui::StartMenuMusic() {
    if (const auto audio = AudioSystem::Instance()) audio->musicSource->Play();
}

void title_ui::OpenPrivacyPolicy() { parentalGatePanel->Open(parentalgate::PRIVACY); }

void title_ui::ReturnFromParentalGate(bool success) {
    // The panel stays in use after a success, as it also shows the policy; a failure closes it.
    if (success) return parentalGatePanel->OpenPrivacy();
    HudPanel::Close(parentalGatePanel->object);
}

}  // namespace roam
