/*
 * Drives the cycle of a letter in single play: it is claimed, delivered to the mailbox, opened by
 * a tap, and over when its scratch card pays. The phase is kept in the saved MailSystemState, and
 * Update calls Step each frame to act on it, from WAITING through NOTIFIED, ARRIVED and OPENED
 * back to WAITING. MailButtonClicked only sets adWatched, which WaitForLetter turns into the first
 * change of phase; CardPaid makes the last. Delivering and opening lock the controls and hide the
 * HUD, and EndDelivery, ClosePopup and CardClosed undo that.
 */
#include "progression/mail_system.h"

#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/scene_state.h"
#include "core/shared_room.h"
#include "items/doll_menu.h"
#include "items/room_manager.h"
#include "menus/indicator.h"
#include "platform/animation/animator.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"
#include "platform/ui/label.h"
#include "player/follow_cam.h"
#include "player/hotspot.h"

namespace roam {

ROAM_COMPONENT(MailSystem);
ROAM_COMPONENT(envelopeTimer);

namespace {

using MailState = MailSystemState::MailState;

// Gives the catalogue's own record, so writes take effect at once but are saved only by
// SaveMailSystem. The catalogue must exist; Start switches the object off without one.
MailSystemState& Record() { return LocalItemData::Instance()->mailSystemState; }

}  // namespace

void MailSystem::Describe(Type<MailSystem>& type) {
    type.Field("deliveryNotificationPopup", &MailSystem::deliveryNotificationPopup);
    type.Field("cinematicFader", &MailSystem::cinematicFader);
    type.Field("camRefPos", &MailSystem::camRefPos);
    type.Field("scratchCardTemplate", &MailSystem::scratchCardTemplate);
    type.Field("scratchCardParent", &MailSystem::scratchCardParent);
    type.Field("delayTime", &MailSystem::delayTime);
    type.Field("coolDown", &MailSystem::coolDown);
    type.Field("unlockTimer", &MailSystem::unlockTimer);
    type.Field("freescratch", &MailSystem::freescratch).InspectOnly();
    type.Field("bAnimInProgress", &MailSystem::bAnimInProgress).InspectOnly();
    type.Method("MailButtonClicked", &MailSystem::MailButtonClicked);
    type.Method("GoToPostOffice", &MailSystem::GoToPostOffice);
    type.Method("ClosePopup", &MailSystem::ClosePopup);
    type.Method("UnlockLocation", &MailSystem::UnlockLocation);
    type.Method("SetZoomFactor", &MailSystem::SetZoomFactor);
    type.Method("SetCam", &MailSystem::SetCam);
    type.Method("CinematicFade", &MailSystem::CinematicFade);
    type.Method("CinematicFadeBack", &MailSystem::CinematicFadeBack);
    type.Method("End", &MailSystem::EndDelivery);
}

// Two parts are in hours and one in seconds: with unlockTimer 2, coolDown 4 and delayTime 30 a
// period lasts 6 hours and 30 seconds.
Duration MailSystem::FreeLetterPeriod() const {
    return Duration::Hours(unlockTimer + coolDown) + Duration::Seconds(delayTime);
}

// Turns negative once the period is over, which is what Update tests for.
Duration MailSystem::GetNextMailTimeLeft() const {
    return Record().unlockedAt + FreeLetterPeriod() - gin::GetServerBasedLocalTime();
}

void MailSystem::Start() {
    const auto catalogue = LocalItemData::Instance();
    if (!catalogue) return object->SetActive(false);
    // Inactive markers are searched too. A scene may lack either one, so later code tests both
    // before use.
    for (const Ref<indicator>& marker : Scenes::FindAll<indicator>(Inactive::Include)) {
        if (marker->locationID == "dollhouse_post_office") postOfficeIndicator = marker;
        if (marker->locationID == "mailbox") mailboxIndicator = marker;
    }
    // While a shared room is changing scene or being created, the mail object switches itself off.
    if (SharedRoom* const net = SharedRoom::Current();
        net && (net->multiState == SharedRoom::MultiStates::SCENECHANGE ||
                net->multiState == SharedRoom::MultiStates::MAINCREATE)) {
        Log::Debug("Mail System multi inactive!");
        return object->SetActive(false);
    }
    if (!IsMailSystemAvailable()) {
        Log::Warn("Mail System inactive!");
        object->SetActive(false);
    }
    MailSystemState& record = Record();
    // A letter opened whose card had not paid when the game stopped is still in the mailbox; one that had paid is
    // over.
    if (record.mailState == MailState::OPENED) {
        const auto hub = BackendHub::Instance();
        // The count stored at opening is compared with the user's present one: opened at 7 and now
        // 8 means paid, still 7 means the letter goes back to the mailbox. A negative count marks
        // that no letter was open, and without a hub the card counts as unpaid.
        const bool paid = hub && record.openedScratches >= 0 && hub->user.scratches > record.openedScratches;
        Store(static_cast<int>(paid ? MailState::WAITING : MailState::ARRIVED));
    }
    freescratch = record.freeScratches;
    // A loaded phase does not pass through the step that would have shown its marker, so the
    // marker is set up here.
    if (record.mailState == MailState::NOTIFIED && postOfficeIndicator) {
        postOfficeIndicator->ShowIndicator(indicator::IndicatorType::UPDATE);
        postOfficeIndicator->EnableClickCollider();
    }
    if (record.mailState == MailState::ARRIVED && mailboxIndicator) {
        mailboxIndicator->ShowIndicator(indicator::IndicatorType::UPDATE);
        mailboxIndicator->EnableClickCollider();
    }
}

// Reads into locals first, so that a failed request leaves the values set on the component as they
// were.
bool MailSystem::IsMailSystemAvailable() {
    const auto hub = BackendHub::Instance();
    std::string buildings;
    int delay = -1, unlock = -1, cooldown = -1;
    if (!hub || !hub->GetMailSystemConfig(delay, unlock, cooldown, buildings)) return false;
    delayTime = delay;
    unlockTimer = unlock;
    coolDown = cooldown;
    return true;
}

// Missions and their results screen hold the mail back. Without a HUD nothing is paused.
bool MailSystem::Paused() const {
    const HudState* hud = HudState::Current();
    return hud && (hud->bMissionMode || hud->bMissionResults);
}

void MailSystem::Update() {
    if (!SceneState::IsSinglePlay()) return object->SetActive(false);
    const bool markersOn = (mailboxIndicator && mailboxIndicator->object->IsActive()) ||
                           (postOfficeIndicator && postOfficeIndicator->object->IsActive());
    if (markersOn && Paused()) ToggleIndicators(false);
    // Left by UnlockLocation for the next frame: the camera goes to the unlocked place and its
    // marker shows it as free. Clearing it makes this happen once.
    if (nextTarget) {
        if (const auto camera = FollowCam::Instance()) camera->targetObject = nextTarget;
        if (const auto marker = nextTarget->Find<indicator>()) marker->ShowIndicator(indicator::IndicatorType::FREE);
        nextTarget = {};
    }

    // The free letters of a period come back whole once it is over, however many were left.
    MailSystemState& record = Record();
    const Duration period = FreeLetterPeriod();
    if (const DateTime end = WaitEnd(record.unlockedAt + period, period, gin::GetServerBasedLocalTime());
        end != record.unlockedAt + period) {
        // The start is moved so that start plus period gives exactly the end that WaitEnd
        // returned. GetNextMailTimeLeft, which counts from the start, then agrees with it.
        record.unlockedAt = end - period;
        LocalItemData::Instance()->SaveMailSystem();
    }
    // The first test keeps a full stock from being saved again on every frame after the period has
    // ended.
    if (record.freeScratches < kFreeScratches && GetNextMailTimeLeft() < Duration{}) {
        record.freeScratches = kFreeScratches;
        LocalItemData::Instance()->SaveMailSystem();
    }
    // Copied before Step, so that the envelope shows a refill in the same frame.
    freescratch = record.freeScratches;
    Step();
    FitScratchCard();
}

// The scale follows the camera's size, so the card keeps its share of the view as the camera
// zooms. At kIndoorZoom it is kCardScale, at twice that size double.
void MailSystem::FitScratchCard() {
    const Ref<Camera> camera = Camera::Main();
    if (!scratchCardUI || !camera) return;
    const float scale = camera->size / HudState::kIndoorZoom * kCardScale;
    scratchCardUI->SetLocalScale({scale, scale, 1});
}

void MailSystem::DimScene(bool dim) {
    const auto camera = FollowCam::Instance();
    const Ref<Object> overlay = camera ? camera->object->FindChild("overlay") : Ref<Object>{};
    // The animator's flag has the opposite sense: dimming means not hiding the overlay.
    if (const auto animator = overlay ? overlay->Find<Animator>() : Ref<Animator>{}) animator->SetBool("hide", !dim);
}

void MailSystem::Step() {
    switch (Record().mailState) {
        case MailState::WAITING: return WaitForLetter();
        case MailState::NOTIFIED: return DeliverLetter();
        case MailState::ARRIVED: return WaitForMailboxTap();
        case MailState::OPENED: return KeepLetterOpen();
        default: return;
    }
}

// Runs each frame between letters. The envelope is offered only with a free letter left, outside
// build mode and with the doll menu closed. During a pause it returns early, so a claim already
// made stays in adWatched until the pause ends.
void MailSystem::WaitForLetter() {
    if (Paused()) return;
    if (mailboxIndicator) mailboxIndicator->HideIndicator();
    const auto envelope =
        deliveryNotificationPopup ? deliveryNotificationPopup->Find<envelopeTimer>() : Ref<envelopeTimer>{};
    if (envelope) {
        const HudState* hud = HudState::Current();
        const bool menuOpen = dollmenu::Instance() && dollmenu::Instance()->isOpened;
        const bool none = freescratch <= 0;  // This build offers no videos in place of a free letter.
        if (none || (hud && hud->bBuildMode) || menuOpen) {
            envelope->Disable();
        } else {
            envelope->Enable();
        }
    }
    if (!adWatched) return;
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
    if (envelope) envelope->Disable();
    adWatched = false;
    Store(static_cast<int>(MailState::NOTIFIED));
}

// Runs once per letter, since the Store at its end moves the phase on. In a scene without a
// mailbox the phase stays NOTIFIED, and the letter is delivered when a scene with one is entered.
void MailSystem::DeliverLetter() {
    // Only the town's mailbox takes a letter.
    if (Paused() || !mailboxIndicator) return;
    if (const auto room = NetworkRoomManager::Instance()) room->disableControls = true;
    if (const auto hub = BackendHub::Instance()) hub->Analytics_LogEvent("mail_delivered");
    if (HudState* current = HudState::Current()) current->SetFlag("hide", true);
    if (const auto animator = object->Find<Animator>()) animator->SetTrigger("start");
    if (cinematicFader) cinematicFader->SetBool("on", true);
    MakeScratchCard();
    // Holds off mailbox taps until EndDelivery clears it.
    bAnimInProgress = true;
    if (HudState* hud = HudState::Current()) hud->isLetterArriving = true;
    Store(static_cast<int>(MailState::ARRIVED));
}

void MailSystem::WaitForMailboxTap() {
    // TakePress is called before bAnimInProgress is tested, so a press made during the delivery is
    // used up and not left to open the letter afterwards. Frames without a valid tap make sure the
    // card exists, which matters when a game starts with the letter already in the mailbox.
    ActionIcon* hotspot = MailboxHotspot();
    // A tap during the delivery is not kept for later.
    if (!hotspot || !hotspot->TakePress() || bAnimInProgress) return MakeScratchCard();
    if (const auto room = NetworkRoomManager::Instance()) room->disableControls = true;
    if (mailboxIndicator) mailboxIndicator->HideIndicator();
    MakeScratchCard();
    if (scratchCardUI) {
        if (const auto animator = scratchCardUI->Find<Animator>()) animator->SetBool("open", true);
    }
    if (HudState* current = HudState::Current()) current->SetFlag("hide", true);
    DimScene(true);
    // Must come before Store, whose save carries it along; Start compares it to tell whether the
    // card has paid.
    if (const auto hub = BackendHub::Instance()) Record().openedScratches = hub->user.scratches;
    Store(static_cast<int>(MailState::OPENED));
}

void MailSystem::KeepLetterOpen() {
    // The letter stays open until its card pays.
    const std::string& unlocked = Record().unlockedBuilding;
    if (unlocked.empty()) return;
    // Until CardPaid ends this phase, the marker of the building last unlocked is kept hidden.
    for (const Ref<indicator>& marker : Scenes::FindAll<indicator>(Inactive::Include)) {
        if (marker->locationID == unlocked) marker->HideIndicator();
    }
}

// A call with the present phase does nothing, not even save, so other fields changed beforehand
// are written only if the phase changes too. Each new phase restarts waitingTimer.
void MailSystem::Store(int state) {
    MailSystemState& record = Record();
    if (static_cast<int>(record.mailState) == state) return;
    record.mailState = static_cast<MailState>(state);
    record.waitingTimer = 0;
    LocalItemData::Instance()->SaveMailSystem();
}

ActionIcon* MailSystem::MailboxHotspot() const {
    if (!mailboxIndicator) return nullptr;
    // The hotspot is looked up from the marker's parent, as it need not lie below the marker
    // itself. The result is a plain pointer for use within the frame.
    const Ref<ActionIcon> hotspot = mailboxIndicator->object->Parent()->FindInChildren<ActionIcon>();
    return hotspot.Get();
}

// Keeps to one card at a time, so it may be called every frame. Without a scratchCardParent the
// card hangs below this object.
void MailSystem::MakeScratchCard() {
    if (scratchCardUI || !scratchCardTemplate) return;
    scratchCardUI = Instantiate(scratchCardTemplate, {.parent = scratchCardParent ? scratchCardParent : object});
}

// Refused outside WAITING, while an earlier claim is still pending, and with no free letter left.
// The lower count is saved by the Store with which WaitForLetter takes up the claim.
void MailSystem::MailButtonClicked() {
    MailSystemState& record = Record();
    if (record.mailState != MailState::WAITING || adWatched || record.freeScratches <= 0) return;
    // A period begins with the first of its free letters.
    if (record.freeScratches >= kFreeScratches) record.unlockedAt = gin::GetServerBasedLocalTime();
    // Has to follow the test above, which recognises the first letter by the stock still being
    // full. Later letters of the period leave its start alone.
    --record.freeScratches;
    freescratch = record.freeScratches;
    adWatched = true;
    if (const auto hub = BackendHub::Instance()) hub->Analytics_Unlock_Mail("free");
}

void MailSystem::GoToPostOffice() {
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
    if (deliveryNotificationPopup) {
        if (const auto envelope = deliveryNotificationPopup->Find<envelopeTimer>()) envelope->Disable();
    }
    if (const auto camera = FollowCam::Instance(); camera && postOfficeIndicator) {
        camera->targetObject = postOfficeIndicator->object;
    }
    if (HudState* hud = HudState::Current()) hud->SetFlag("hide", false);
}

// Brings back the HUD and the undimmed scene after an opened letter. The controls stay locked
// until CardClosed.
void MailSystem::ClosePopup() {
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
    if (HudState* hud = HudState::Current()) hud->SetFlag("hide", false);
    DimScene(false);
}

void MailSystem::CardPaid(const Object& card) {
    if (&card != scratchCardUI.Get()) return;  // A card of the post office's parcels is not the letter's.
    // Done before the phase is tested, so the view is restored whatever the phase.
    ClosePopup();
    MailSystemState& record = Record();
    if (record.mailState != MailState::OPENED) return;
    // -1 stands for no open letter. It is set before Store so that both are saved together.
    record.openedScratches = -1;
    Store(static_cast<int>(MailState::WAITING));
}

// Frees the controls but leaves the phase alone: a card closed before it paid is still OPENED, and
// the next Start puts its letter back in the mailbox.
void MailSystem::CardClosed(const Object& card) {
    if (&card != scratchCardUI.Get()) return;
    if (const auto room = NetworkRoomManager::Instance()) room->disableControls = false;
    if (HudState* hud = HudState::Current()) hud->SetFlag("hide", false);
}

// Starts a new period from now. The place becomes nextTarget, which the next Update hands to the
// camera; if several markers carry the id, the last one found is used.
void MailSystem::UnlockLocation(const std::string& locationID) {
    MailSystemState& record = Record();
    record.unlockedBuilding = locationID;
    record.unlockedAt = gin::GetServerBasedLocalTime();
    for (const Ref<indicator>& marker : Scenes::FindAll<indicator>(Inactive::Include)) {
        if (marker->locationID == locationID) nextTarget = marker->object;
    }
    if (const auto hub = BackendHub::Instance()) {
        hub->Analytics_LogEvent("scratchcard_unlocked", {{"location", locationID}});
    }
    LocalItemData::Instance()->SaveMailSystem();
}

void MailSystem::ToggleIndicators(bool on) {
    // The markers are switched as a pair, so a scene with only one of them is left unchanged.
    if (!mailboxIndicator || !postOfficeIndicator) return;
    Log::Debug(on ? "Indicators on" : "Indicators off");
    mailboxIndicator->object->SetActive(on);
    postOfficeIndicator->object->SetActive(on);
    if (on && Record().mailState == MailState::NOTIFIED) {
        if (const auto animator = postOfficeIndicator->object->Find<Animator>()) animator->SetBool("on", true);
    }
}

void MailSystem::SetZoomFactor(float zoom) {
    if (HudState* hud = HudState::Current()) hud->zoomFactor = zoom;
}

// Ends the following of a target and places the camera at camRefPos. Only x and y are taken over,
// as the camera must keep its own depth.
void MailSystem::SetCam() {
    const auto camera = FollowCam::Instance();
    if (!camera) return;
    camera->targetObject = {};
    if (HudState* hud = HudState::Current()) hud->isIntroPlaying = false;
    if (camRefPos) {
        const Vec3 at = camera->object->Position();
        camera->object->SetPosition({camRefPos->Position().x, camRefPos->Position().y, at.z});
    }
}

void MailSystem::CinematicFade() {
    if (cinematicFader) cinematicFader->SetBool("on", true);
}

void MailSystem::CinematicFadeBack() {
    if (cinematicFader) cinematicFader->SetBool("on", false);
}

// Undoes what DeliverLetter did to HUD and controls and shows the mailbox marker. The fader is not
// touched here; CinematicFadeBack turns it off.
void MailSystem::EndDelivery() {
    if (HudState* hud = HudState::Current()) {
        hud->SetFlag("hide", false);
        hud->isLetterArriving = false;
    }
    if (const auto room = NetworkRoomManager::Instance()) room->disableControls = false;
    if (mailboxIndicator) {
        mailboxIndicator->ShowIndicator(indicator::IndicatorType::UPDATE);
        mailboxIndicator->EnableClickCollider();
    }
    // From now on a tap on the mailbox opens the letter.
    bAnimInProgress = false;
}

void envelopeTimer::Describe(Type<envelopeTimer>& type) {
    type.Field("freeText", &envelopeTimer::freeText);
    type.Field("adText", &envelopeTimer::adText);
}

// Shows exactly one of the two texts, where both are set. The label is searched among inactive
// objects because its count is written before freeText is switched on.
void envelopeTimer::Enable() {
    const auto mail = MailSystem::Instance();
    const bool free = mail && mail->freescratch > 0;
    // The badge counts the free letters left.
    if (const Ref<Label> count = free && freeText ? freeText->FindInChildren<Label>(Inactive::Include) : Ref<Label>{}) {
        count->SetText(std::to_string(mail->freescratch));
    }
    if (freeText) freeText->SetActive(free);
    if (adText) adText->SetActive(!free);
    if (!object->IsActive()) object->SetActive(true);
}

void envelopeTimer::Disable() {
    // WaitForLetter may call this every frame, so a hidden envelope returns at once.
    if (!object->IsActive()) return;
    object->SetActive(false);
    if (freeText) freeText->SetActive(false);
    if (adText) adText->SetActive(false);
}

}  // namespace roam
