/*
 * Deals a scratch card, follows which covers are scratched free and runs the win through to its
 * prize. Reset draws the winning symbol, its three places and the fillers; ClearedSymbol then
 * marks places in bCleared, and CheckCompletion turns that into the completed flag. While the flag
 * is set, Update runs Celebrate each frame, which fades covers, lights winners and triggers the
 * exit animation. Events in the animation are expected to call ShowReward before EndAnim, because
 * EndAnim deals a new card and so wipes the completed flag and the winning symbol that the payment
 * reads.
 */
#include "minigames/post_office/post_office_scratch.h"

#include <algorithm>

#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "gadgets/graffiti_render.h"
#include "items/room_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/storage/files.h"
#include "player/follow_cam.h"
#include "player/player_controller.h"
#include "progression/mail_system.h"

namespace roam {

ROAM_COMPONENT(PostOfficeScratch);

namespace {

// Full alpha is gone after 1 / 2.5 = 0.4 seconds, so the covers are clear before kFadeBeforeLights
// (0.5) lets the first winner light up.
constexpr float kFadeRate = 2.5f;  ///< Of the covers' alpha, a second.
// Indexed by how many winners are already lit, so it needs kWinningPlaces entries. The steps are
// roughly a major third and a fifth above the first note.
constexpr std::array kWinPitches{1.0f, 1.26f, 1.49f};

}  // namespace

void PostOfficeScratch::Describe(Type<PostOfficeScratch>& type) {
    type.Field("overlayObjects", &PostOfficeScratch::overlayObjects).Required();
    type.Field("symbolObjects", &PostOfficeScratch::symbolObjects).Required();
    type.Field("symbolSprites", &PostOfficeScratch::symbolSprites).Required();
    type.Field("letterAppearAudio", &PostOfficeScratch::letterAppearAudio);
    type.Field("letterOpenAudio", &PostOfficeScratch::letterOpenAudio);
    type.Field("letterDisappearAudio", &PostOfficeScratch::letterDisappearAudio);
    type.Field("winAudio", &PostOfficeScratch::winAudio);
    type.Field("outCollider", &PostOfficeScratch::outCollider);
    type.Field("winSymbol", &PostOfficeScratch::winSymbol).InspectOnly();
    type.Field("completed", &PostOfficeScratch::completed).InspectOnly();
    type.Method("Reset", &PostOfficeScratch::Reset);
    type.Method("StartAnim", &PostOfficeScratch::StartAnim);
    type.Method("AppearLetter", &PostOfficeScratch::AppearLetter);
    type.Method("OpenLetter", &PostOfficeScratch::OpenLetter);
    type.Method("DisappearLetter", &PostOfficeScratch::DisappearLetter);
    type.Method("ShowReward", &PostOfficeScratch::ShowReward);
    type.Method("EndAnim", &PostOfficeScratch::EndAnim);
    type.Method("Kill", &PostOfficeScratch::Kill);
}

// Each listed symbol gives one kind of prize only, which ShowReward's branches build on. Any other
// number gives an empty prize.
PostOfficeScratch::Prize PostOfficeScratch::PrizeOf(int symbol) {
    switch (symbol) {
        case 0: return {.coins = 15};
        case 1: return {.heartDrops = 1};
        case 2: return {.heartDrops = 2};
        case 3: return {.coins = 30};
        case 4: return {.heartDrops = 3};
        case 5: return {.coins = 60};
        case 6: return {.giftHearts = true};
        default: return {};
    }
}

// Cuts the 100 rolls into bands. With eight symbols, roll 0 gives symbol 7, rolls 1 to 14 give 6,
// 15 to 79 keep the even draw, 80 to 89 give 5 and 90 to 99 give 4. With fewer than four symbols
// the result can be negative, so the caller clamps it.
int PostOfficeScratch::WinningSymbol(int roll, int even, int symbols) {
    if (roll == 0) return symbols - 1;
    if (roll < 15) return symbols - 2;
    if (roll < 80) return even;
    if (roll < 90) return symbols - 3;
    return symbols - 4;
}

// The upper end is exclusive: Draw(0, 100) gives 0 to 99. An empty range returns min without using
// the generator, since the distribution must not be built with its upper bound below its lower.
int PostOfficeScratch::Draw(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(generator);
}

void PostOfficeScratch::Wake() {
    // Seeded once from the game's stream: a replay deals the same cards, and the stream is not reseeded.
    generator.seed(static_cast<uint32_t>(Random::Int(0, 1 << 30)));
    // Must follow the seeding, because dealing already draws from the generator.
    Reset();
}

// Clears all progress of the last card first and deals afterwards, so a card that fails the size
// check below is still left unfinished and unpaid.
void PostOfficeScratch::Reset() {
    Log::Debug("PostOfficeScratch: Reset");
    completed = false;
    winLayerTimer = faderTimer = 0;
    rewardPaid = exiting = false;
    if (winAudio) winAudio->pitch = 1;
    // Runs parallel to overlayObjects; the same index also names the place in symbolObjects.
    bCleared.assign(overlayObjects.size(), false);
    winnableSymbolSprites.clear();
    for (const Ref<Object>& cover : overlayObjects) {
        if (!cover) continue;
        // Undoes what Celebrate did to the covers, which ended transparent and with their
        // colliders off.
        cover->SetActive(true);
        if (const auto sprite = cover->Find<SpriteRenderer>()) sprite->color = kWhite;
        if (const auto collider = cover->Find<Collider>()) collider->SetEnabled(true);
        if (const auto painter = cover->Find<GraffitiRender>()) painter->SetupRenderTexture();
    }
    // Removes the old places so that the search for free ones below does not avoid them. If
    // dealing stops early, the -1 entries also keep CheckCompletion from ever reporting a finished
    // card.
    winSymbolPlaces = {-1, -1, -1};
    const int symbols = static_cast<int>(symbolSprites.size());
    for (int i = 0; i < symbols; ++i) winnableSymbolSprites.push_back(i);
    winSymbol = 0;
    if (symbols > 0) {
        // The even draw leaves out the top four symbols, which come only from the roll: with eight
        // symbols it gives 0 to 3.
        winSymbol = Draw(0, symbols - 4);
        const int roll = Draw(0, 100);
        if (roll == 0) Log::Debug("1% roll on scratch");
        if (roll >= 1 && roll < 15) Log::Debug("15% roll on scratch");
        if (roll >= 80) Log::Debug("10% roll on scratch");
        // Three symbols and a roll of 95 would give 3 - 4 = -1; the clamp keeps the index usable
        // for symbolSprites.
        winSymbol = std::max(0, WinningSymbol(roll, winSymbol, symbols));
    }
    Log::Debug("PostOfficeScratch: winsymbol=" + std::to_string(winSymbol));

    const int places = static_cast<int>(symbolObjects.size());
    // The redraw loops below rely on this. Two places could never yield three different ones, and
    // with two symbols the winner and the previous filler could rule out both.
    if (places < kWinningPlaces || symbols < kWinningPlaces) {
        Log::Error("PostOfficeScratch: a card needs three places and three symbols: " + object->Path());
        return;
    }
    for (int& place : winSymbolPlaces) {
        int drawn;
        do {
            // Redraws until the place is not yet taken, so the three winning places are distinct.
            drawn = Draw(0, places);
        } while (std::ranges::find(winSymbolPlaces, drawn) != winSymbolPlaces.end());
        place = drawn;
    }
    shown.assign(places, -1);
    const auto show = [&](int place, int symbol) {
        shown[place] = symbol;
        const Ref<Object>& spot = symbolObjects[place];
        if (!spot) return;
        if (const auto sprite = spot->Find<SpriteRenderer>()) sprite->SetSprite(symbolSprites[symbol]);
        // Celebrate reads child 1 being active as "already lit", so these must be off before a new
        // card can be won.
        for (const int child : {1, 2}) {
            if (const Ref<Object> light = spot->Child(child)) light->SetActive(false);
        }
    };
    for (int place = 0; place < places; ++place) {
        if (std::ranges::find(winSymbolPlaces, place) != winSymbolPlaces.end()) show(place, winSymbol);
    }
    for (int place = 0; place < places; ++place) {
        if (std::ranges::find(winSymbolPlaces, place) != winSymbolPlaces.end()) continue;
        int filler;
        do {
            // With winner 2 and previous filler 5 of eight symbols, only 0, 1, 3, 4, 6 and 7 are
            // accepted. Leaving out the winner keeps it at exactly three places.
            filler = Draw(0, symbols);
        } while (filler == winSymbol || filler == prevSymb);
        show(place, filler);
        prevSymb = filler;
    }
    // Puts the places in ascending order, which is the order in which Celebrate lights them.
    std::ranges::sort(winSymbolPlaces);
}

// Marks every index at which the cover is listed. A cover that is not in the list marks nothing.
void PostOfficeScratch::ClearedSymbol(const Ref<Object>& overlay) {
    for (size_t i = 0; i < overlayObjects.size() && i < bCleared.size(); ++i) {
        if (overlayObjects[i] != overlay) continue;
        Log::Debug("PostOfficeScratch: clear=" + std::to_string(i));
        bCleared[i] = true;
    }
    CheckCompletion();
}

// Only the winning places count. With winners at 1, 4 and 6 the card is complete once those three
// are cleared, whatever is left over the fillers.
void PostOfficeScratch::CheckCompletion() {
    completed = std::ranges::all_of(winSymbolPlaces, [&](int place) {
        return place >= 0 && place < static_cast<int>(bCleared.size()) && bCleared[place];
    });
    Log::Debug(std::string("PostOfficeScratch: completed=") + (completed ? "True" : "False"));
}

void PostOfficeScratch::Update() {
    if (completed) Celebrate();
}

void PostOfficeScratch::Celebrate() {
    winLayerTimer += Time::Delta();
    faderTimer += Time::Delta();
    for (const Ref<Object>& cover : overlayObjects) {
        if (!cover) continue;
        if (const auto sprite = cover->Find<SpriteRenderer>()) {
            sprite->color = {1, 1, 1, std::max(0.0f, 1 - kFadeRate * faderTimer)};
        }
        if (const auto collider = cover->Find<Collider>()) collider->SetEnabled(false);
    }
    if (faderTimer < kFadeBeforeLights) return;
    int lit = 0;
    for (const int place : winSymbolPlaces) {
        const Ref<Object>& spot = symbolObjects[place];
        const Ref<Object> first = spot ? spot->Child(1) : Ref<Object>{};
        // The light itself is the record of progress; no separate count is kept between frames.
        if (first && first->IsActive()) {
            ++lit;
            continue;
        }
        if (winLayerTimer < kLightInterval) return;
        if (winAudio) {
            winAudio->pitch = kWinPitches[lit];
            winAudio->Play();
        }
        if (spot) {
            if (const auto sparkle = spot->FindInChildren<ParticleEmitter>(Inactive::Include)) sparkle->Play();
            for (const int child : {1, 2}) {
                if (const Ref<Object> light = spot->Child(child)) light->SetActive(true);
            }
        }
        winLayerTimer = 0;
        return;
    }
    // This stays true on later frames until Reset, so the exiting flag makes sure that the trigger
    // is set just once.
    if (lit == kWinningPlaces && winLayerTimer >= kLightInterval) {
        if (const auto animator = object->Find<Animator>()) {
            if (!exiting) animator->SetTrigger("exit");
            animator->SetBool("open", false);
        }
        exiting = true;
    }
}

void PostOfficeScratch::AppearLetter() { AudioSystem::PlayCustomSound(letterAppearAudio, object->Position()); }
void PostOfficeScratch::OpenLetter() { AudioSystem::PlayCustomSound(letterOpenAudio, object->Position()); }
void PostOfficeScratch::DisappearLetter() { AudioSystem::PlayCustomSound(letterDisappearAudio, object->Position()); }

void PostOfficeScratch::ShowReward() {
    // One card pays once, whatever its animation replays.
    if (std::exchange(rewardPaid, true) || !completed) return;
    // Lives until the method returns, so the CardPaid call at the end falls inside the group as
    // well.
    const Files::Together reward;  // The prize, the count of used cards and the letter's state.
    const Prize prize = PrizeOf(winSymbol);
    const auto hub = BackendHub::Instance();
    // Heart drops appear where the camera is, or at the card if there is no camera; their z is set
    // to 0 below.
    const Vec3 at = FollowCam::Instance() ? FollowCam::Instance()->object->Position() : object->Position();
    if (hub) {
        BackendUser& user = hub->user;
        // The count of used cards goes into the same save as the prize, so that the letter can tell after a restart
        // whether its card was paid.
        user.Scratch();
        if (prize.coins > 0) {
            user.AddCoin("ScratchCard", prize.coins, "", true);
            if (const auto room = NetworkRoomManager::Instance()) room->coin_toshow += prize.coins;
        } else if (prize.giftHearts) {
            user.AddHeart("Scratch_Card", user.GetHeartCountForGift(), true, true);
            hub->DatabaseWriteProfile();
        } else {
            // Reached for heart drops and for an empty prize: the count of used cards has changed
            // even though no coins or gift hearts were added.
            hub->DatabaseWriteProfile();
        }
        if (prize.heartDrops > 0) {
            if (const auto player = PlayerControlMain::Local()) {
                for (int i = 0; i < prize.heartDrops; ++i) player->Activity({at.x, at.y, 0}, true, false, true, false);
            }
        }
        if (!prize.coins && !prize.heartDrops && !prize.giftHearts &&
            winSymbol < static_cast<int>(symbolSprites.size())) {
            Log::Debug("PostOfficeScratch: no prize for " + std::to_string(winSymbol));
        }
        hub->Analytics_LogEvent("scratchcard_completed");
    }
    if (const auto mail = MailSystem::Instance()) mail->CardPaid(*object);
}

// Ends a card that stays in use: the letter is reported closed, then the next card is dealt. The
// trigger is reset so that a leftover one cannot send the new card away.
void PostOfficeScratch::EndAnim() {
    if (const auto animator = object->Find<Animator>()) animator->ResetTrigger("exit");
    if (const auto mail = MailSystem::Instance()) mail->CardClosed(*object);
    Reset();
}

// Ends a card for good. The mail system is told first, while the object still exists.
void PostOfficeScratch::Kill() {
    if (const auto mail = MailSystem::Instance()) mail->CardClosed(*object);
    object->Destroy();
}

}  // namespace roam
