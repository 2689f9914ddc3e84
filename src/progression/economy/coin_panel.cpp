/*
 * Animates a change of the coin balance. CountUp sets an amount, and Update then runs a glow pulse
 * and, after a delay in frames, a count from the old balance to the new one. While no count is
 * running, Settle copies the balance from the user record in each frame, which also gives the next
 * count its starting point.
 */
#include "progression/economy/coin_panel.h"

#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "items/room_manager.h"
#include "platform/math/scalar.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace roam {
namespace {

constexpr int kDelayFrames = 35;
constexpr float kCountRate = 0.6f;
constexpr float kPulseRate = 1.1f;
constexpr float kShortestPulse = 1.5f;
constexpr Color kGain{0, 1, 0};
constexpr Color kSpend{1, 0, 0};

}  // namespace

ROAM_COMPONENT(coin_panel);

void coin_panel::Describe(Type<coin_panel>& type) {
    type.Field("glow", &coin_panel::glow).Required();
    type.Field("glow2", &coin_panel::glow2).Required();
    type.Field("coin_base", &coin_panel::coin_base).Required();
    type.Field("coin_spining", &coin_panel::coin_spining).Required();
    type.Field("coinText", &coin_panel::coinText).Required();
    type.Field("addedCoinText", &coin_panel::addedCoinText).Required();
    type.Field("current_coin", &coin_panel::current_coin).InspectOnly();
}

void coin_panel::Coin_Animate(const std::string& source, int coin_input, const std::string& building_to_unlock) {
    BackendHub::Instance()->user.AddCoin(source, coin_input, building_to_unlock);
    CountUp(coin_input);
}

// A zero amount still plays the sound and the pulse, but Update settles at once because there is
// nothing to count.
void coin_panel::CountUp(int coins) {
    coin_to_add = static_cast<float>(coins);
    animate = true;
    frames = 0;
    if (coins != 0) startColor = coins > 0 ? kGain : kSpend;
    AudioSystem::PlaySound(SoundEffect::UI_XPBAR);
}

void coin_panel::Update() {
    frames = std::min(frames + 1, kDelayFrames);
    if (animate) Pulse();
    if (coin_added != coin_to_add) CountOn();
    if (coin_added == coin_to_add) Settle();
    coinText->SetText(Concat(current_coin));
}

// PingPong takes alpha from 0 to 1 and back, reaching the bottom after 2 / 1.1, about 1.8 seconds.
// The pulse ends at the first rise after that, when the glow is dark. Without kShortestPulse, the
// rise at the very beginning would end it.
void coin_panel::Pulse() {
    const float previousAlpha = std::exchange(alpha, PingPong(kPulseRate * index, 1));
    index += Time::Delta();
    if (index > kShortestPulse && alpha > previousAlpha) {
        alpha = index = 0;
        animate = false;
    }
    glow->color.a = glow2->color.a = alpha;
    coin_base->SetLocalScale({2 + alpha / 5, 2 + alpha / 5, 1});
}

void coin_panel::CountOn() {
    coin_spining->SetActive(true);
    addedCoinText->object->SetActive(true);
    addedCoinText->color = Lerp(startColor, kWhite, time);
    // Until the delay is over, the label shows the whole amount and the balance stands still.
    // Later, with 10 coins added to 50 and time at 0.25, coin_added is 2.5, so the panel reads 52
    // and "+ 7".
    if (frames == kDelayFrames) {
        coin_added = Lerp(0, coin_to_add, time);
        current_coin = AddSaturated(previous_coin, TruncateToInt(coin_added));
        time += Time::Delta() * kCountRate;
    }
    addedCoinText->SetText(Concat(coin_to_add > 0 ? "+ " : "- ", TruncateToInt(std::abs(coin_to_add - coin_added))));
}

void coin_panel::Settle() {
    coin_added = coin_to_add = time = 0;
    coin_spining->SetActive(false);
    addedCoinText->object->SetActive(false);
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    // Coins that the room has yet to show are held back, so the balance does not jump before their
    // own count.
    if (BackendHub::Instance()) current_coin = BackendHub::Instance()->user.coin - (room ? room->coin_toshow : 0);
    previous_coin = current_coin;
}

}  // namespace roam
