/*
 * Queues pages for dolls and locations and plays them one after another over a dimmed scene, in
 * front of a ring of turning rays. Update holds the queue back until the way is clear, then Show
 * opens the overlay and CheckNext finds the first page that can be shown. After that the player
 * and the animator take turns: a tap reaches NextPage, which moves currentPage on and clears the
 * page's animator flag, and CheckNext, bound for the clips to call, shows the page at the new
 * index. Past the last page EndPages empties the queue and starts the closing animation, which
 * FinalizeEnd completes.
 */
#include "progression/gifts/reveal.h"

#include "avatar/character_renderer.h"
#include "avatar/popup_backdrop.h"
#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/scene_loader.h"
#include "core/shared_room.h"
#include "items/baby.h"
#include "items/doll_menu.h"
#include "items/room_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/lists.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace roam {
namespace {

// Counts refRay itself, so SpreadRays adds 17 copies, 360 / 18 = 20 degrees apart.
constexpr int kRayCount = 18;
// In degrees per second: the ring takes 360 / 60 = 6 seconds for a turn.
constexpr float kTurnSpeed = 60;
/// In the order of the pictures. Any other location shows the first.
constexpr std::string_view kLocations[] = {"dollhouse_preschool", "dollhouse_school",   "dollhouse_dance",
                                           "dollhouse_police",    "dollhouse_hospital", "store_petshop",
                                           "treehouse",           "dollhouse_mall"};

Ref<CharacterRenderer> Preview() {
    const Ref<Object> preview = NetworkRoomManager::Instance()->characterRenderer;
    return preview ? preview->FindInChildren<CharacterRenderer>() : nullptr;
}

}  // namespace

ROAM_COMPONENT(reveal);

void reveal::Describe(Type<reveal>& type) {
    type.Field("refRay", &reveal::refRay).Required();
    type.Field("rotateCenter", &reveal::rotateCenter).Required();
    type.Field("glow", &reveal::glow).Required();
    type.Field("raycastBlocker", &reveal::raycastBlocker).Required();
    type.Field("dollObject", &reveal::dollObject).Required();
    type.Field("locationObject", &reveal::locationObject).Required();
    type.Field("buildings", &reveal::buildings);
    type.Field("doors", &reveal::doors);
    type.Field("rewardText", &reveal::rewardText).Required();
    type.Field("sound", &reveal::sound);
    type.Property("active", &reveal::IsActive);
    type.Method("NextPage", &reveal::NextPage);
    type.Method("CheckNext", &reveal::CheckNext);
    type.Method("FinalizeEnd", &reveal::FinalizeEnd);
}

bool reveal::IsRevealActive() { return Instance() && Instance()->IsActive(); }

// Both tests are needed: queued pages count before the overlay opens, and rotateCenter stays on
// through the closing animation, when EndPages has already emptied the queue.
bool reveal::IsActive() const { return rotateCenter->IsActive() || !pages.empty(); }

void reveal::Start() {
    if (LocalItemData::Instance() && !gin::IsLocationVisited(Scenes::ActiveName())) QueueFirstVisit();
}

// The visit is registered as the pages are queued, not once they have been seen.
void reveal::QueueFirstVisit() {
    LocalItemData& catalogue = *LocalItemData::Instance();
    const std::string& scene = Scenes::ActiveName();
    gin::VisitLocation(scene);
    for (const std::string& id : dollmenu::DollsOffered(scene)) {
        const DollTierDescriptor* tier = catalogue.GetDollTierDescriptor(id);
        // A doll that the scene offers gets a page only if its tier names this scene as its
        // location and its age is not 0.
        if (tier && tier->locationID == scene && tier->age != 0) pages.push_back({revealPageType::DOLL, id});
    }
    for (const ItemDescriptor* item : catalogue.items) {
        if (item->location == scene) catalogue.SetNewState(item->itemID, true);
    }
    catalogue.SaveUsageStatistics();
}

void reveal::AddSpecialDollPage(const std::string& dollId) {
    if (Includes(dollmenu::DollsOffered(Scenes::ActiveName()), dollId)) pages.push_back({revealPageType::DOLL, dollId});
}

void reveal::AddLocationPage(const std::string& location_id) {
    // ShowLocation falls back on buildings[0], so without pictures no location may enter the
    // queue.
    if (!buildings.empty()) pages.push_back({revealPageType::BUILDING, location_id});
}

// A loading screen, a room still being joined, an open popup or a doll list under update each hold
// the overlay back. A system that does not exist holds back nothing.
bool reveal::IsWayClear() const {
    SharedRoom* const net = SharedRoom::Current();
    if (SceneLoader::Current() && !SceneLoader::Current()->IsLoadingScreenDisappeared()) return false;
    if (net && net->multiState != SharedRoom::MultiStates::DONE &&
        net->multiConnection != SharedRoom::MultiConnection::DISCONNECTED)
        return false;
    return !(net && net->IsPopupOpen()) && !(dollmenu::Instance() && dollmenu::Instance()->dollListUpdate);
}

void reveal::Update() {
    // An active rotateCenter is what marks the overlay as open; until then the queue waits here
    // and is tried again each frame.
    if (!rotateCenter->IsActive()) {
        if (!pages.empty() && IsWayClear()) Show();
        return;
    }
    rotateCenter->SetLocalAngle(rotateCenter->LocalAngle() + kTurnSpeed * Time::Delta());
    // The copies take refRay's colour every frame, so a fade of that one image carries over to the
    // whole ring.
    for (const Ref<Image>& ray : rays) ray->color = refRay->color;
    // The CheckNext that ended the pages set the timer to 0, so the backdrop goes after one second
    // of closing even if FinalizeEnd has not been called by then.
    if ((currentPageTimer += Time::Delta()) > 1 && pages.empty()) ShowBackdrop(false);
}

void reveal::ShowBackdrop(bool shown) {
    for (const Ref<Object>& part : {rotateCenter, glow, raycastBlocker}) part->SetActive(shown);
}

void reveal::Show() {
    AudioSystem::PlayExternalSound(sound);
    DimScene(true);
    HideHud(true);
    ShowBackdrop(true);
    SpreadRays();
    object->Find<Animator>()->SetBool("show", true);
    currentPage = 0;
    // If no queued page can be shown, this call runs straight into EndPages and the overlay closes
    // again.
    CheckNext();
}

// Count is read after the push, so the copies stand at 20, 40 and so on up to 340 degrees. They
// are kept, and later openings add none.
void reveal::SpreadRays() {
    while (Count(rays) < kRayCount - 1) {
        rays.push_back(Instantiate(refRay->object, {.parent = refRay->object->Parent()})->Find<Image>());
        rays.back()->object->SetLocalAngle(360.0f / kRayCount * Count(rays));
    }
}

// A page with nothing to show would never reach its loop, from which alone a tap leads on: it is passed over.
void reveal::CheckNext() {
    currentPageTimer = 0;
    for (; currentPage < Count(pages); ++currentPage) {
        const pageInfo& page = pages[currentPage];
        if (page.pageType == revealPageType::BUILDING) return ShowLocation(page.itemID);
        if (page.pageType == revealPageType::DOLL && ShowDoll(page.itemID)) return;
    }
    EndPages();
}

// Returns false before anything on screen has changed, so that CheckNext can try the next page. A
// doll without a CharacterRenderer is taken for a baby and needs the preview's baby object.
bool reveal::ShowDoll(const std::string& dollId) {
    const Ref<Object> doll = dollmenu::Instance() ? dollmenu::Instance()->GetDoll(dollId) : nullptr;
    const Ref<CharacterRenderer> preview = Preview();
    if (!doll || !preview || !(doll->Find<CharacterRenderer>() || preview->baby)) return false;
    // Stays set across pages until EndPages clears it.
    preview->inStore = true;
    if (doll->Find<CharacterRenderer>()) {
        preview->CopyDoll(doll, false);
    } else {
        preview->SetBaby(true);
        preview->baby->FindInChildren<Dollhouse_baby>()->TakeLook(
            *LocalItemData::Instance()->GetDollTierDescriptor(dollId));
    }
    dollObject->SetActive(true);
    // The picture is the render target of the preview's own camera, which is found even while it
    // is inactive.
    dollObject->FindInChildren<Image>()->texture = preview->object->FindInChildren<Camera>(Inactive::Include)->target;
    locationObject->object->SetActive(false);
    rewardText->SetTerm("GUI_GOTCHAR");
    object->Find<Animator>()->SetBool("character", true);
    noControl = false;
    return true;
}

// The index picks both picture and door: "treehouse" is 6, so buildings[6] is shown and only
// doors[6] is active. With fewer than seven pictures the first one stands in.
void reveal::ShowLocation(const std::string& locationId) {
    const int index = std::max(IndexOf(kLocations, locationId), 0);
    dollObject->SetActive(false);
    locationObject->object->SetActive(true);
    locationObject->sprite = HasIndex(buildings, index) ? buildings[index] : buildings[0];
    for (int i = 0; i < Count(doors); ++i) {
        if (doors[i]) doors[i]->SetActive(i == index);
    }
    rewardText->SetTerm("GUI_GOTLOC");
    object->Find<Animator>()->SetBool("location", true);
    noControl = true;
}

// A tap counts only while a page loops with its flag set. Clearing the flags here makes a second
// tap during the same loop do nothing, so no page is skipped.
void reveal::NextPage() {
    Animator& animator = *object->Find<Animator>();
    const bool isLooping =
        animator.StateName() == "reveal_characterloop" || animator.StateName() == "reveal_locationloop";
    if (!isLooping || (!animator.GetBool("character") && !animator.GetBool("location"))) return;
    ++currentPage;
    currentPageTimer = 0;
    animator.SetBool("character", false);
    animator.SetBool("location", false);
}

void reveal::EndPages() {
    DimScene(false);
    HideHud(false);
    // The preview was borrowed for the pages; it gets the player's current target doll back, if
    // there is one.
    if (const Ref<CharacterRenderer> preview = Preview()) {
        if (HudState::Current()->targetDoll) preview->CopyDoll(HudState::Current()->targetDoll, false);
        preview->inStore = false;
    }
    object->Find<Animator>()->SetBool("show", false);
    pages.clear();
    // Input to the scene is freed at once, while rays and glow stay for the closing animation.
    raycastBlocker->SetActive(false);
}

void reveal::FinalizeEnd() {
    ShowBackdrop(false);
    // The last page shown decides: after a doll the controls are unlocked, after a location they
    // stay locked. The exchange resets the flag for the next opening.
    if (!std::exchange(noControl, false)) LockControls(false);
}

}  // namespace roam
