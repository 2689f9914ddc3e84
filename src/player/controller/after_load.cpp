/*
 * Settles the dolls and the new-item marks once a scene has loaded. Dolls go to their default
 * places first, then the saved file is read, then a doll carried over from another scene is set
 * down. After that, dolls whose scene preference disagrees with the menu bar are corrected and the
 * HUD gets its target doll. The steps share the menu's doll list, the scene preference of each
 * doll and the onMenuBar flag, so their order matters.
 */
#include "avatar/character_renderer.h"
#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/scene_state.h"
#include "items/default_place.h"
#include "items/doll_menu.h"
#include "items/item/dollhouse_item.h"
#include "items/item/scene_rules.h"
#include "items/room.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "items/unique_id.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/scene/scenes.h"
#include "player/player_controller.h"

namespace roam {

namespace {

constexpr int kDefaultTargetDoll = 4;

std::vector<Ref<Object>> MenuDolls() {
    return dollmenu::Instance() ? dollmenu::Instance()->dolls : std::vector<Ref<Object>>();
}

// Matches on the unique name, so an id of "7" finds the dolls named "doll_7". The result is empty
// when there is no menu or no match, and callers then simply do nothing.
std::vector<Ref<DollhouseItem>> DollsNamed(const std::string& dollID) {
    std::vector<Ref<DollhouseItem>> found;
    for (const Ref<Object>& doll : MenuDolls()) {
        if (UniqueID::NameOf(doll) == "doll_" + dollID) found.push_back(doll->Find<DollhouseItem>());
    }
    return found;
}

// Takes the doll off the bar and out of its parent before placing it. The saved position and
// surface are filled in before ReturnDollToScene, and afterwards the object is put straight on
// targetPosition, so that it is there from the first frame.
void BringIntoScene(DollhouseItem& doll, Vec3 position, Ref<DollhouseSurface> surface, const char* logPrefix) {
    doll.object->SetParent(nullptr);
    doll.object->SetPosition(position);
    doll.onMenuBar = false;
    doll.dollSavedPosition = position;
    doll.dollSavedSurface = surface;
    doll.ReturnDollToScene();
    doll.object->SetPosition(doll.targetPosition);
    Log::Debug(logPrefix, UniqueID::NameOf(doll.object), " ", doll.targetPosition.x, ", ", doll.targetPosition.y);
}

void PlaceDollsAtHome() {
    for (const Ref<DollhouseDefaultPlace>& home : Scenes::FindAll<DollhouseDefaultPlace>()) {
        for (const Ref<DollhouseItem>& doll : DollsNamed(home->dollID)) {
            const std::string scene = gin::GetDollScene(home->dollID);
            // A doll goes home only if its preference names this scene or still says "default";
            // one that was left in another scene stays out of this one.
            if (scene != Scenes::ActiveName() && scene != "default") {
                Log::Debug("Default doll is in other scene: ", scene);
                continue;
            }
            gin::SaveDollScene(home->dollID, Scenes::ActiveName());
            if (const Ref<DollhouseRoom> room = home->object->FindInParents<DollhouseRoom>()) doll->dollRoom = room;
            if (const Ref<Collider> collider = doll->object->Find<Collider>()) collider->SetEnabled(true);
            BringIntoScene(*doll, home->object->Position(), home->spawnOnSurface, "Default pos doll: ");
        }
    }
}

void PlaceCarriedDoll(Ref<DollhouseRoom> room) {
    for (const Ref<DollhouseItem>& doll : DollsNamed(gin::dollHeld)) {
        doll->dollRoom = room;
        const Vec3 start = NetworkRoomManager::Instance()->characterStartPositions.at(0)->Position();
        BringIntoScene(*doll, start, nullptr, "Held doll: ");
        // The exchange hands the id to the save and clears dollHeld in one step, so a later load
        // does not carry the same doll in again.
        gin::SaveDollScene(std::exchange(gin::dollHeld, ""), Scenes::ActiveName());
    }
}

/// A kill can fall between a scene's save and the preference that names a doll's scene. A doll that the preference
/// places here and that the scene does not hold is on the bar, and the preference comes to say so.
void SendStrayDollsToTheBar() {
    if (!SceneState::IsSinglePlay()) return;
    for (const Ref<Object>& doll : MenuDolls()) {
        const Ref<DollhouseItem> item = doll ? doll->Find<DollhouseItem>() : nullptr;
        if (!item || !item->onMenuBar || !item->IsGrownDoll()) continue;
        if (gin::GetDollScene(item->DollId()) == Scenes::ActiveName()) gin::SaveDollScene(item->DollId(), kMenuScene);
    }
}

void TargetCurrentDoll(HudState& hud) {
    for (const Ref<Object>& doll : MenuDolls()) {
        const Ref<DollhouseItem> item = doll->Find<DollhouseItem>();
        // The last match wins. Without a match the HUD keeps the target it had, which
        // InitAfterLoad has set to the default doll if the menu has one.
        if (!item->isBaby && item->DollId() == gin::currentDoll) hud.targetDoll = doll;
    }
    const Ref<Object> preview = NetworkRoomManager::Instance()->characterRenderer;
    if (preview && hud.targetDoll) preview->Find<CharacterRenderer>()->CopyDoll(hud.targetDoll, false);
}

// Adds each item marked as new to newItems once, then raises the HUD flags from the whole list,
// including entries that were there before. Flags are only raised here, never lowered. A new town
// item raises both the build mode flag and the town flag.
void MarkNewItems(LocalItemData& catalogue, HudState& hud) {
    for (const auto& [id, usage] : catalogue.usageStatistics) {
        if (!usage.isNew) continue;
        const ItemDescriptor* item = catalogue.GetItemDescriptor(id);
        if (!item) {
            Log::Warn("No itemdescriptor: ", id);
        } else if (!Includes(catalogue.newItems, item)) {
            catalogue.newItems.push_back(item);
        }
    }
    for (const ItemDescriptor* item : catalogue.newItems) {
        if (item->type != "customization") {
            hud.newItemInInventory = true;
            continue;
        }
        hud.newItemInBuildmode = true;
        if (item->subCategory == "town") hud.newTownItemInBuild = true;
    }
}

}  // namespace

void PlayerControlMain::InitAfterLoad() {
    HudState* const hud = HudState::Current();
    if (InDollhouseScene()) {
        const std::vector<Ref<Object>> dolls = MenuDolls();
        // The index check covers a menu with fewer than five dolls.
        if (hud && HasIndex(dolls, kDefaultTargetDoll)) hud->targetDoll = dolls[kDefaultTargetDoll];
        PlaceDollsAtHome();
        NetworkRoomManager::Instance()->LoadFromFile();
        PlaceCarriedDoll(currentRoom);
        // This has to follow the placing above: BringIntoScene clears onMenuBar, and a doll that
        // still has it set would be sent back to the bar.
        SendStrayDollsToTheBar();
        if (hud) TargetCurrentDoll(*hud);
        if (InMainScene() && gin::GetTutorialState() < TutorialState::FINISHED) {
            for (const Ref<Object>& doll : dolls) doll->Find<DollhouseItem>()->dollHidden = true;
        }
    }
    if (hud && LocalItemData::Instance()) MarkNewItems(*LocalItemData::Instance(), *hud);
}

}  // namespace roam
