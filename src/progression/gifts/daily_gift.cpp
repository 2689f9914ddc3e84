/*
 * Plays the daily doll calendar over a held scene. Activate blocks the player, works out today's
 * index and sets each slot to opened, current or locked; the slots then load their doll pictures
 * in the background. Exit undoes the hold and passes the new doll on to the doll menu and the
 * reveal, and DailyDone later removes the calendar. The day must be known before the slots are
 * marked, since both marking steps compare against it.
 */
#include "progression/gifts/daily_gift.h"

#include "avatar/popup_backdrop.h"
#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/hud_state.h"
#include "core/notifications_manager.h"
#include "items/doll_menu.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/lists.h"
#include "platform/render/sprite.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "player/player_controller.h"
#include "progression/gifts/reveal.h"

namespace roam {
namespace {

void Mark(const dailygiftslot& slot, const char* flag, bool value = true) {
    slot.object->Find<Animator>()->SetBool(flag, value);
}

// Control, dimming and HUD change together; each hold needs its release, or the player stays
// unable to move.
void HoldScene(bool held) {
    if (const auto player = PlayerControlMain::Local()) player->noControl = held;
    DimScene(held);
    HideHud(held);
}

}  // namespace

ROAM_COMPONENT(dailygiftslot);
ROAM_COMPONENT(dailygift);

void dailygiftslot::Describe(Type<dailygiftslot>& type) {
    type.Field("reward", &dailygiftslot::reward).Required();
    type.Field("sfxOpenGift", &dailygiftslot::sfxOpenGift);
    type.Method("OnOpenGift", &dailygiftslot::OnOpenGift);
}

void dailygiftslot::SetItem(const DollTierDescriptor& doll) {
    isLoaded = false;
    loadOperation = LoadAsync<Sprite>("packages/images/characters/" + doll.ID);
}

void dailygiftslot::OnOpenGift() { AudioSystem::PlayExternalSound(sfxOpenGift); }

void dailygiftslot::Update() {
    if (!loadOperation.IsDone()) return;
    // The request is moved out as its result is taken, so the slot doesn't hold on to a finished
    // load.
    reward->sprite = std::exchange(loadOperation, {}).Result();
    isLoaded = true;
}

void dailygift::Describe(Type<dailygift>& type) {
    type.Field("slots", &dailygift::slots).Required();
    type.Field("day", &dailygift::day).InspectOnly();
    type.Method("Exit", &dailygift::Exit);
    type.Method("DailyDone", &dailygift::DailyDone);
}

void dailygift::Activate() {
    bActive = true;
    HoldScene(true);
    StopCameraScroll();
    object->Find<Animator>()->SetBool("daily", true);
    GetDay();
    SetOpenedGifts();
    OpenGift();
}

// Turns the count of gifts received, today's included, into an index: 3 received gives day 2. A
// count of 0 gives -1, which locks all slots.
void dailygift::GetDay() { day = LocalItemData::Instance()->GetDailyGiftReceivedCount() - 1; }

void dailygift::SetOpenedGifts() {
    for (int i = 0; i < Count(slots); ++i) {
        if (i == day) continue;
        // Dolls are numbered from 1 and slots from 0. On day 2, slots 0 and 1 show dolls 1 and 2,
        // slot 2 is left to OpenGift, and later ones are locked. A past day whose doll can't be
        // found is locked as well.
        const DollTierDescriptor* earlier = i < day ? LocalItemData::Instance()->GetDailyDoll(i + 1) : nullptr;
        if (earlier) slots[i]->SetItem(*earlier);
        Mark(*slots[i], earlier ? "opened" : "locked");
    }
}

void dailygift::OpenGift() {
    doll = LocalItemData::Instance()->GetLastDailyDoll();
    // The doll is stored before this check, so Exit can still reveal it when the day lies outside
    // the slots.
    if (!doll || !HasIndex(slots, day)) return;
    slots[day]->SetItem(*doll);
    Mark(*slots[day], "current");
}

void dailygift::Exit() {
    // A repeated call ends here, so the sound and the reveal page come once per activation.
    if (!std::exchange(bActive, false)) return;
    for (const Ref<dailygiftslot>& slot : slots) {
        for (const char* flag : {"opened", "current", "locked"}) Mark(*slot, flag, false);
    }
    HoldScene(false);
    object->Find<Animator>()->SetBool("daily", false);
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
    dollmenu::Instance()->SetDollist();
    dollmenu::Instance()->dollListUpdate = true;
    if (doll && reveal::Instance()) reveal::Instance()->AddSpecialDollPage(doll->ID);
}

void dailygift::DailyDone() {
    if (NotificationsManager::Instance()) NotificationsManager::Instance()->SendDailyRewardNotification();
    // Marks the popup as done in the HUD state before this object goes away.
    HudState::Current()->popupStates[HudState::kDailyGiftDone].value = true;
    object->Destroy();
}

}  // namespace roam
