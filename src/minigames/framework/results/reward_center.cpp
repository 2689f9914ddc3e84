#include "minigames/framework/results/reward_center.h"

#include <algorithm>
#include <cmath>

#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "core/minigame_table.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/results/banner_text.h"
#include "minigames/framework/results/reward_screen.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/math/scalar.h"
#include "platform/render/camera.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace roam {
namespace {

constexpr float kCountingPace = 0.55f;  ///< Of the whole count a second: about 1.8 s.
constexpr float kBannerHeight = 1.9f;   ///< Above the centre, at the reference camera size.
constexpr float kTokenScore = 10;

float Lerp01(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }
/// Halves go to the even neighbour.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

ROAM_COMPONENT(RewardCenter);

void RewardCenter::Describe(Type<RewardCenter>& type) {
    type.Field("bannerText", &RewardCenter::bannerText).Required();
    type.Field("scoreText", &RewardCenter::scoreText).Required();
    type.Field("infoText", &RewardCenter::infoText).Required();
    type.Field("RewardText", &RewardCenter::RewardText).Required();
    type.Field("tokenText", &RewardCenter::tokenText).Required();
    type.Field("CharacterRenderer", &RewardCenter::CharacterRenderer).Required();
    type.Field("CharacterRenderer_Small", &RewardCenter::CharacterRenderer_Small).Required();
    type.Field("badge", &RewardCenter::badge).Required();
    type.Field("imageBadge", &RewardCenter::imageBadge).Required();
    type.Field("imageBadgeGlow", &RewardCenter::imageBadgeGlow).Required();
    type.Field("textBadge", &RewardCenter::textBadge).Required();
    type.Field("itemImage", &RewardCenter::itemImage);
    type.Field("appearSound", &RewardCenter::appearSound);
    type.Field("levelUpSound", &RewardCenter::levelUpSound);
    type.Field("startCounting", &RewardCenter::startCounting).InspectOnly();
    type.Field("current_coin", &RewardCenter::current_coin).InspectOnly();
    type.Field("frames", &RewardCenter::frames).InspectOnly();
    type.Method("StartCounting", &RewardCenter::StartCounting);
    type.Method("PlayAppearSound", &RewardCenter::PlayAppearSound);
    type.Method("PlayLevelUpSound", &RewardCenter::PlayLevelUpSound);
    type.Method("TurnOnBannerText", &RewardCenter::TurnOnBannerText);
    type.Method("TurnOffBannerText", &RewardCenter::TurnOffBannerText);
    type.Method("TurnOffBannerWarp", &RewardCenter::TurnOffBannerWarp);
}

void RewardCenter::Start() { FollowCamera(); }

void RewardCenter::Update() {
    FollowCamera();
    if (frames < delay) ++frames;
    if (startCounting) Count();
    if (bWarp) BendBanner();
    if (!bShowNumbers || !RewardScreen::IsShown()) return;
    textBadge->SetText(level >= 1 ? std::to_string(static_cast<int>(level)) : "");
    // The score is counted down into the coins, but the star keeps the score that the child made, also while the
    // screen closes.
    if (bShowScore) scoreText->SetText(std::to_string(static_cast<int>(std::max(score, player_score))));
    RewardText->SetText(current_coin > 0 ? "+" + std::to_string(current_coin) : "0");
}

void RewardCenter::FollowCamera() {
    // The centre stands in the world, so it follows the view and keeps its size whatever the zoom.
    const Ref<Camera> camera = Camera::Main();
    const Ref<Object> root = object->Parent() ? object->Parent()->Parent() : nullptr;
    if (!camera || !root) return;
    const Vec2 at = camera->object->Position().XY();
    root->SetPosition({at.x, at.y, 0});
    const float zoom = camera->size / kReferenceCameraSize;
    root->SetLocalScale({zoom, zoom, 1});
    bannerText->SetLocalPosition({0, kBannerHeight, 0});
}

void RewardCenter::Count() {
    if (score > 0) {
        score = Lerp01(player_score, 0, timer);
        frames = 0;
    }
    // Never less than the game paid: a game may pay a least reward for a result that counts as nothing.
    const float won = std::max(player_result * result_multiplier, static_cast<float>(coinsWon));
    const int target = RoundHalfEven(won);
    if (RoundHalfEven(result) < target) {
        result = Lerp01(0, won, timer);
        current_coin = AddSaturated(previous_coin, RoundHalfEven(result));
    }
    if (level < player_level) level = Lerp01(0, static_cast<float>(player_level), timer);
    timer += Time::Delta() * kCountingPace;
    // The count is held a while for the child to see; with nothing counted, the button's answer is the next screen.
    const bool counted = player_score > 0 || target > 0;
    if (score > 0 || RoundHalfEven(result) != target || (counted && frames < delay)) return;
    startCounting = false;
    timer = 0;
    previous_coin = 0;
    const auto screen = RewardScreen::Instance();
    if (!screen) return;
    if (bexit) {
        screen->Exit();
    } else {
        screen->Restart();
    }
}

void RewardCenter::StartCounting() {
    AudioSystem::PlaySound(SoundEffect::UI_XPBAR);
    startCounting = true;
    frames = 0;  // The hold after the count is counted from here, not from when the screen came up.
    previous_coin = current_coin;
    Animator& animator = *object->Find<Animator>();
    if (!gin::IsPassFinished() && player_score > kTokenScore) animator.SetBool("token", true);
    animator.SetTrigger("counting");
    const auto lobby = MinigameStartPopup::Instance();
    if (const std::optional<MinigameRow> game = lobby ? MinigameTable::Find(lobby->miniGame) : std::nullopt;
        game && game->bonus != 1) {
        result_multiplier = game->bonus;
    }
}

void RewardCenter::SetBannerText(const std::string& text) {
    if (const auto banner = bannerText->Find<BannerText>()) {
        banner->SetText(text);
        BendBanner();
    }
}

void RewardCenter::BendBanner() {
    if (const auto banner = bannerText->Find<BannerText>()) banner->Bend();
}

void RewardCenter::PlayAppearSound() { AudioSystem::PlayExternalSound(appearSound); }

void RewardCenter::PlayLevelUpSound() { AudioSystem::PlayExternalSound(levelUpSound); }

void RewardCenter::TurnOnBannerText() {
    bannerText->Find<Animator>()->SetBool("active", true);
    bWarp = true;
}

void RewardCenter::TurnOffBannerText() { bannerText->Find<Animator>()->SetBool("active", false); }

void RewardCenter::TurnOffBannerWarp() { bWarp = false; }

}  // namespace roam
