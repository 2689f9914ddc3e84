/*
 * Runs a garbage round from the tap on a mission button to the return to normal play. StartMission
 * and SetEndMission just raise flags; Update then steps through a fade, and the scene is changed
 * while the screen is covered. During the round, a triggered MissionItem throws a CollectItem
 * towards the truck, and its landing is counted through BagLanded. When the count reaches the
 * target, MissionCompleted opens the reward screen, and closing that, or leaving through the exit
 * popup, leads to SetEndMission. The opening and the closing share `animTimer` and `phase`, so
 * each must leave `phase` at zero.
 */
#include "progression/missions/town_mission_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "backend/ad_system.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/inventory_store.h"
#include "items/doll_menu.h"
#include "items/item/item_state.h"
#include "items/surface.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/slider.h"
#include "player/draggable_car.h"
#include "player/follow_cam.h"
#include "progression/mail_system.h"
#include "progression/missions/mission_buttons.h"
#include "progression/missions/mission_menu.h"

namespace roam {
namespace {

// The truck used while the player owns none and GetMissionUpgradeName returns an empty name.
constexpr std::string_view kFirstTruck = "garbage_truck_01";

void LogMission(const std::string& event, const std::string& type) {
    if (const Ref<BackendHub> hub = BackendHub::Instance()) hub->Analytics_LogEvent(event, {{"mission_type", type}});
}

}  // namespace

ROAM_COMPONENT(TownMissionSystem);
ROAM_COMPONENT(MissionItem);
ROAM_COMPONENT(CollectItem);

void TownMissionSystem::Describe(Type<TownMissionSystem>& type) {
    type.Field("cinematicFader", &TownMissionSystem::cinematicFader).Required();
    type.Field("missionStartPositions", &TownMissionSystem::missionStartPositions).Required();
    type.Field("camRefPositions", &TownMissionSystem::camRefPositions).Required();
    type.Field("garbageBins", &TownMissionSystem::garbageBins).Required();
    type.Field("waypoints", &TownMissionSystem::waypoints);
    type.Field("isMissionActive", &TownMissionSystem::isMissionActive).InspectOnly();
    type.Field("bStartAnim", &TownMissionSystem::bStartAnim).InspectOnly();
    type.Field("bEndAnim", &TownMissionSystem::bEndAnim).InspectOnly();
    type.Field("targetItemCollectCount", &TownMissionSystem::targetItemCollectCount).InspectOnly();
    type.Field("itemCollectedCount", &TownMissionSystem::itemCollectedCount).InspectOnly();
    type.Field("activeCars", &TownMissionSystem::activeCars).InspectOnly();
    type.Method("StartMission", &TownMissionSystem::StartMission);
    type.Method("SetEndMission", &TownMissionSystem::SetEndMission);
}

void TownMissionSystem::SetCameraChildHidden(bool hidden) {
    const Ref<FollowCam> camera = FollowCam::Instance();
    if (const Ref<Animator> animator = camera ? camera->object->FindInChildren<Animator>() : nullptr) {
        animator->SetBool("hide", hidden);
    }
}

void TownMissionSystem::Start() {
    if (IsDuplicate()) return;
    if (const Ref<MissionMenu> menu = MissionMenu::Instance()) menu->RefreshMissionIcons();
    // Makes the first Update ask the catalogue whether a reward is left to win.
    MissionAvailabilityChecked = false;
}

void TownMissionSystem::Update() {
    if (IsDuplicate()) return;
    HudState* hud = HudState::Current();
    if (!MissionAvailabilityChecked) {
        // Set whether or not the HUD and catalogue exist, so the question is put once; after that
        // EndMission keeps the answer current.
        MissionAvailabilityChecked = true;
        if (hud && LocalItemData::Instance())
            hud->bMissionAvailable = LocalItemData::Instance()->IsRewardItemAvailable();
    }
    // The opening has to run before the completion test. It sets bMissionMode and, in the same
    // call, resets both counts and chooses new bins, so the test below compares the new round's
    // numbers rather than those of the last.
    if (bStartAnim) StepOpening();
    if (bEndAnim) StepClosing();
    // MissionCompleted clears bMissionMode, so it runs once for a round. The bEndAnim test keeps a
    // round that is already closing from being completed.
    if (hud && hud->bMissionMode && !bEndAnim && itemCollectedCount == targetItemCollectCount) MissionCompleted();
}

// Ignores an empty type and a second tap during the opening. The round proper begins later:
// bMissionMode is set by StepOpening once the screen is covered.
void TownMissionSystem::StartMission(std::string missionType) {
    if (missionType.empty() || bStartAnim) return;
    if (const Ref<AdSystem> ads = AdSystem::Instance()) ads->HideBanner();
    type = std::move(missionType);
    const Ref<MissionMenu> menu = MissionMenu::Instance();
    if (menu && menu->missionBar) menu->missionBar->RefreshIcon();
    if (HudState* hud = HudState::Current()) {
        hud->SetFlag("exit", false);
        if (hud->Flag("toggle")) hud->SetFlag("toggle", false);
    }
    AudioSystem::PlaySound(SoundEffect::UI_MISSIONOPEN);
    if (const Ref<MailSystem> mail = MailSystem::Instance()) mail->ToggleIndicators(false);
    animTimer = 0;
    bStartAnim = true;
    // The dolls step aside at once, ahead of the fade; EndMission brings them back.
    SetDollsAside(true);
    LogMission("mission_started", type);
    isMissionActive = true;
}

// Phase 0 waits kFadeOutAfter and starts the fade; phase 1 waits kFadeInAfter and then swaps the
// scene in a single frame, so zoom, truck and camera change together before the fade is lifted.
void TownMissionSystem::StepOpening() {
    animTimer += Time::Delta();
    if (phase == 0 && animTimer > kFadeOutAfter) {
        CinematicFade();
        animTimer = 0;
        phase = 1;
    } else if (phase == 1 && animTimer > kFadeInAfter) {
        if (HudState* hud = HudState::Current()) hud->bMissionMode = true;
        SetZoomFactor(kMissionZoom);
        SpawnMissionCar();
        SetCam();
        animTimer = 0;
        phase = 0;
        CinematicFadeBack();
        bStartAnim = false;
    }
}

// Reached both from the exit popup and from the reward screen. A repeated call during the closing
// starts its timing over from phase 0.
void TownMissionSystem::SetEndMission() {
    animTimer = 0;
    phase = 0;
    bEndAnim = true;
    if (const Ref<AdSystem> ads = AdSystem::Instance()) ads->ShowBanner();
}

// Mirrors StepOpening. The reward screen stays up for the first delay so that its exit animation
// can play, and EndMission tears the round down behind the fade.
void TownMissionSystem::StepClosing() {
    animTimer += Time::Delta();
    if (phase == 0 && animTimer > kFadeOutAfter) {
        const Ref<MissionMenu> menu = MissionMenu::Instance();
        if (menu && menu->rewardScreen) menu->rewardScreen->SetActive(false);
        CinematicFade();
        animTimer = 0;
        phase = 1;
    } else if (phase == 1 && animTimer > kFadeInAfter) {
        EndMission();
        CinematicFadeBack();
        animTimer = 0;
        phase = 0;
        bEndAnim = false;
    }
}

void TownMissionSystem::CinematicFade() {
    if (cinematicFader) cinematicFader->SetBool("on", true);
}

void TownMissionSystem::CinematicFadeBack() {
    if (cinematicFader) cinematicFader->SetBool("on", false);
}

void TownMissionSystem::SetZoomFactor(float zoom) {
    HudState* hud = HudState::Current();
    if (!hud) return;
    hud->zoomFactor = zoom;
    // Maps the zoom to the slider's 0 to 1: kClosestZoom gives 0, and kClosestZoom + kZoomRange
    // gives 1.
    if (hud->zoomSlider) hud->zoomSlider->SetValue((zoom - HudState::kClosestZoom) / HudState::kZoomRange);
}

// Puts the truck at the first start position, or at the origin when there is none, and then
// chooses the bins of this round.
void TownMissionSystem::SpawnMissionCar() {
    activeCars.clear();
    const Ref<MissionMenu> menu = MissionMenu::Instance();
    if (menu) menu->RefreshMissionIcons();
    AudioSystem::PlayMusic(Music::MISSION_GARBAGE);
    if (menu && HasIndex(menu->resultsAudio, 3)) AudioSystem::PlayExternalSound(menu->resultsAudio[3]);

    std::string truck = MissionBar::GetMissionUpgradeName();
    if (truck.empty()) truck = kFirstTruck;
    const Ref<Object> start = missionStartPositions.empty() ? nullptr : missionStartPositions.front();
    const Ref<Object> car =
        Instantiate(Load<Template>("missions/" + truck), {.position = start ? start->Position().WithZ(0) : Vec3{}});
    if (car) {
        // A start position mirrored in x means the truck faces the other way. Only the sign
        // changes: with a start scale of -1, a truck scale of 1.2 becomes -1.2.
        if (start && start->LocalScale().x < 0) car->SetLocalScale(car->LocalScale().WithX(-car->LocalScale().x));
        if (const Ref<Animator> animator = car->Find<Animator>()) animator->SetBool("front", true);
        activeCars.push_back(car);
    }

    targetItemCollectCount = itemCollectedCount = 0;
    const int bins = static_cast<int>(garbageBins.size());
    // Random::Int also picks list indexes below with the size as its upper bound, so that bound
    // counts as excluded: eight bins give a target of two to six.
    const int count = Random::Int(2, bins - 1);
    // A copy, because each pick is erased from it. That keeps a bin from being chosen twice and
    // leaves garbageBins whole for EndMission and later rounds.
    std::vector<Ref<Object>> left = garbageBins;
    const bool first = LocalItemData::Instance() && LocalItemData::Instance()->missionsData.isFirstGarbageMission;
    for (int n = 0; n < count && !left.empty(); ++n) {
        // In the player's first round, the first pick is always the bin at the head of
        // garbageBins, so its place in the content's list matters. The other picks are random.
        const int pick = first && n == 0 ? 0 : Random::Int(0, static_cast<int>(left.size()));
        if (const Ref<MissionItem> bin = left[pick] ? left[pick]->Find<MissionItem>() : nullptr) bin->bActive = true;
        ++targetItemCollectCount;
        left.erase(left.begin() + pick);
    }
}

void TownMissionSystem::SetCam() {
    const Ref<FollowCam> camera = FollowCam::Instance();
    if (!camera || camRefPositions.empty() || !camRefPositions.front()) return;
    // The camera's target is cleared before it is placed, as the round uses a fixed view.
    camera->targetObject = nullptr;
    if (HudState* hud = HudState::Current()) hud->isIntroPlaying = false;
    const Vec3 to = camRefPositions.front()->Position();
    // Only x and y come from the reference position; the camera keeps its own depth.
    camera->object->SetPosition(Vec3(to.x, to.y, camera->object->Position().z));
}

// Shows the result but does not end the round: the truck and the moved dolls stay until
// EndMission. Clearing bMissionMode stops Update from calling this again, and bMissionResults
// keeps the mission buttons hidden while the reward screen is up.
void TownMissionSystem::MissionCompleted() {
    isMissionActive = false;
    if (HudState* hud = HudState::Current()) {
        hud->bMissionMode = false;
        hud->bMissionResults = true;
        hud->SetFlag("hide", true);
    }
    SetCameraChildHidden(false);
    AudioSystem::StopMusic();
    const Ref<MissionMenu> menu = MissionMenu::Instance();
    if (menu && HasIndex(menu->resultsAudio, 4)) AudioSystem::PlayExternalSound(menu->resultsAudio[4]);
    if (menu) menu->ShowRewardScreen();
    LogMission("mission_completed", type);
}

// The wait in minutes can be set by remote configuration; without a hub, or as the default passed
// to it, it is kUsualCooldownMinutes.
Duration TownMissionSystem::GarbageWait() {
    const Ref<BackendHub> hub = BackendHub::Instance();
    return Duration::Minutes(hub ? hub->GetConfigValueInt("mission_timer_garbage", kUsualCooldownMinutes)
                                 : kUsualCooldownMinutes);
}

// Undoes what the opening set up, for completed and abandoned rounds alike. StepClosing calls it
// while the screen is covered.
void TownMissionSystem::EndMission() {
    while (!activeCars.empty()) {
        if (activeCars.back()) activeCars.back()->Destroy();
        activeCars.pop_back();
    }
    // Bins that were not emptied are still active after an early exit and would otherwise go on
    // throwing bags.
    for (const Ref<Object>& bin : garbageBins) {
        if (const Ref<MissionItem> item = bin ? bin->Find<MissionItem>() : nullptr) item->bActive = false;
    }
    // The next round has to wait unless the reward could not be stored; then the round can be
    // played again without delay. The exchange reads and clears that mark in one step, so it
    // affects one round. Leaving early starts the wait too, and also uses up the special first
    // round.
    if (const Ref<LocalItemData> catalogue = LocalItemData::Instance();
        catalogue && !std::exchange(rewardNotKept, false)) {
        catalogue->missionsData.garbageNext = gin::GetServerBasedLocalTime() + GarbageWait();
        catalogue->missionsData.isFirstGarbageMission = false;
        catalogue->SaveMissionsData();
    }
    HudState* hud = HudState::Current();
    if (hud) {
        // Asked again here because this round's reward may have been the last one available.
        hud->bMissionAvailable = LocalItemData::Instance() && LocalItemData::Instance()->IsRewardItemAvailable();
        hud->bMissionMode = false;
        hud->bMissionResults = false;
    }
    AudioSystem::StopMusic();
    isMissionActive = false;
    if (hud) {
        hud->SetFlag("hide", false);
        hud->SetFlag("zoom", true);
        hud->SetFlag("exit", true);
    }
    SetCameraChildHidden(true);
    if (const Ref<MailSystem> mail = MailSystem::Instance()) mail->ToggleIndicators(true);
    const Ref<MissionMenu> menu = MissionMenu::Instance();
    if (menu) menu->RefreshMissionIcons();
    SetDollsAside(false);
    // Switched off directly, since MissionMenu::HideExitPopup would set bMissionMode again and
    // resume the round just ended.
    if (menu && menu->exitPopup) menu->exitPopup->SetActive(false);
}

// Bags count on landing rather than on pickup, so the reward screen waits for the last one to
// arrive. This also releases the truck that SpawnGarbageBag stopped.
void TownMissionSystem::BagLanded() {
    ++itemCollectedCount;
    if (const Ref<Object> truck = Truck()) {
        if (const Ref<DraggableCar> car = truck->Find<DraggableCar>()) car->bForceStop = false;
    }
}

// The dolls in the scene step out of the truck's way, and come back as they were.
void TownMissionSystem::SetDollsAside(bool aside) {
    const Ref<dollmenu> menu = dollmenu::Instance();
    if (!menu) return;
    for (const Ref<Object>& doll : menu->dolls) {
        // Dolls on the menu bar are not standing in the scene and are left alone, both on the way
        // out and on the way back.
        if (!doll || !item_state::IsItem(*doll) || item_state::IsOnMenuBar(*doll)) continue;
        item_state::HideForNow(*doll, aside);
        if (const Ref<Animator> animator = doll->Find<Animator>()) animator->SetEnabled(!aside);
        // Inactive children are included, so that a part switched on during the round does not
        // bring a live collider with it.
        for (const Ref<Collider>& collider : doll->FindAllInChildren<Collider>(Inactive::Include)) {
            collider->SetEnabled(!aside);
        }
        for (const Ref<DollhouseSurface>& surface : doll->FindAllInChildren<DollhouseSurface>(Inactive::Include)) {
            surface->SetEnabled(!aside);
        }
        if (!aside && !item_state::IsBaby(*doll)) item_state::LoadDefaultItems(*doll);
    }
}

// Projects the point onto the endless line: from (0, 0) along (10, 0), the point (4, 3) gives (4,
// 0), and (14, 3) gives (14, 0), past the end. Callers that need a segment must check the ends
// themselves, as FindPoint does.
Vec3 TownMissionSystem::NearestPointOnLine(Vec3 linePnt, Vec3 lineDir, Vec3 pnt) {
    const Vec3 direction = lineDir.Normalized();
    const Vec3 toPoint = pnt - linePnt;
    const float along = toPoint.x * direction.x + toPoint.y * direction.y + toPoint.z * direction.z;
    return linePnt + direction * along;
}

// Finds the point on the waypoint network closest to the tap by trying each link between
// neighbours. If no link qualifies, targetPoint still holds the result of an earlier call, and
// that is returned.
Vec3 TownMissionSystem::FindPoint(Vec3 tapPos) {
    float best = 1e11f;
    for (int i = 0; i < static_cast<int>(waypoints.size()); ++i) {
        if (!waypoints[i]) continue;
        const Vec3 w = waypoints[i]->object->Position();
        for (const Ref<WaypointNode>& neighbour : waypoints[i]->neighbours) {
            if (!neighbour) continue;
            const Vec3 v = neighbour->object->Position();
            const Vec3 p = NearestPointOnLine(w, v - w, tapPos);
            const float edge = (v - w).Length();
            // A point inside the link is nearer to both ends than they are to each other. On a
            // link of length 10, a projection at 14 fails the first test and one at -2 the second.
            // The ends themselves fail too, as does a link of no length.
            const bool between = (p - w).Length() < edge && (v - p).Length() < edge;
            if (between && (tapPos - p).Length() < best) {
                targetPoint = p;
                Log::Debug("WP: ", i, ", POS: ", p.x, ",", p.y);
                best = (tapPos - p).Length();
            }
        }
    }
    return targetPoint;
}

void MissionItem::Describe(Type<MissionItem>& type) {
    type.Field("type", &MissionItem::type);
    type.Field("spawnObject", &MissionItem::spawnObject).Required();
    type.Field("targetAnimator", &MissionItem::targetAnimator);
    type.Field("animatorBool", &MissionItem::animatorBool);
    type.Field("triggerArea", &MissionItem::triggerArea).Required();
    type.Field("bActive", &MissionItem::bActive).InspectOnly();
}

void MissionItem::Update() {
    if (type != itemType::GARBAGE) return;
    // The animator copies bActive on each update, so SpawnMissionCar and EndMission need only
    // change the flag.
    if (targetAnimator && !animatorBool.empty()) targetAnimator->SetBool(animatorBool, bActive);
    if (bActive && triggerArea && triggerArea->bTriggered) {
        // Cleared before the bag is thrown, so a truck that stays in the trigger area gets one bag
        // from this bin.
        bActive = false;
        SpawnGarbageBag();
    }
}

// The bag starts at the bin and flies to the truck's drop point while the truck is held still;
// BagLanded lets it go again.
void MissionItem::SpawnGarbageBag() {
    const Ref<TownMissionSystem> missions = TownMissionSystem::Instance();
    const Ref<Object> truck = missions ? missions->Truck() : nullptr;
    const Ref<DraggableCar> car = truck ? truck->Find<DraggableCar>() : nullptr;
    const Ref<Object> bag = Instantiate(spawnObject, {.position = object->Position()});
    if (const Ref<CollectItem> flyer = bag ? bag->Find<CollectItem>() : nullptr) {
        flyer->Setup(car ? car->dropPoint : nullptr);
    }
    if (car) car->ForceStop();
}

void CollectItem::Describe(Type<CollectItem>& type) {
    type.Field("flySpeed", &CollectItem::flySpeed);
    type.Field("arcHeight", &CollectItem::arcHeight);
    type.Field("killEffect", &CollectItem::killEffect);
    type.Field("sounds", &CollectItem::sounds);
    type.Field("bArrived", &CollectItem::bArrived).InspectOnly();
    type.Method("Kill", &CollectItem::Kill);
}

void CollectItem::Setup(Ref<Object> target) {
    // A null target leaves the bag without one, and Update then does nothing with it.
    if (target) moveTarget = target;
}

void CollectItem::Start() {
    // The arc is measured from here, so the bag has to be at its bin before Start runs;
    // SpawnGarbageBag passes the position to Instantiate.
    startPos = object->Position();
    if (HasIndex(sounds, 1)) AudioSystem::PlayCustomSound(sounds[1], startPos);
}

void CollectItem::Update() {
    if (!moveTarget || bArrived) return;
    // Read on every update, so the arc bends towards a drop point that moves.
    const Vec3 target = moveTarget->Position();
    const float x0 = startPos.x, y0 = startPos.y, x1 = target.x, y1 = target.y;
    // flySpeed applies to x alone and height follows from it: six units across at speed 3 take two
    // seconds, however high the arc.
    const float x = MoveTowards(Vec2(object->Position().x, 0), Vec2(x1, 0), flySpeed * Time::Delta()).x;
    // A drop point straight above or below the bin has no arc to follow: the bag lands at once.
    const float span = x1 - x0;
    // Also keeps the division by `span` below away from zero.
    const bool straight = std::abs(span) < 1e-3f;
    const float t = straight ? 1 : std::clamp((x - x0) / span, 0.0f, 1.0f);
    // A straight line from start to target plus a parabola that is zero at both ends and arcHeight
    // in the middle. With x from 0 to 4, y from 0 to 2 and arcHeight 3, x = 2 gives t = 0.5 and 2
    // * -2 / (-0.25 * 16) = 1, so y = 1 + 3 = 4.
    const float y = straight ? y1 : y0 + (y1 - y0) * t + arcHeight * (x - x0) * (x - x1) / (-0.25f * span * span);
    const Vec3 at(straight ? x1 : x, y, object->Position().z);
    object->SetPosition(at);
    // The bag keeps its own depth, so arrival is judged in the plane.
    if (at.XY() != target.XY()) return;
    // The bag may live on while its "kill" animation plays, so this keeps it from landing, and
    // being counted, a second time.
    bArrived = true;
    if (killEffect) Instantiate(killEffect, {.position = at, .angle = 0});
    if (HasIndex(sounds, 0)) AudioSystem::PlayCustomSound(sounds[0], at);
    if (const Ref<TownMissionSystem> missions = TownMissionSystem::Instance()) missions->BagLanded();
    if (const Ref<Animator> animator = object->Find<Animator>()) {
        animator->SetTrigger("kill");
    } else {
        // Without an animator there is no animation to wait for, so the bag goes at once.
        Kill();
    }
}

void CollectItem::Kill() { object->Destroy(); }

}  // namespace roam
