/*
 * Shows the decoration named by `currentItemId` and swaps it when another is chosen. `LoadItem`
 * sets the ID at once and starts a request; `Update` then follows that request frame by frame
 * until `ShowDecoration` builds the object. In single play `Update` also unloads the object when
 * the camera is far off and loads it again from the same ID when it is near. A fresh decoration
 * brings its own items, so `SettleItems` removes those that the player already has in the pool.
 * Colours are worked out from the untinted ones in `childCols`, which lasts as long as the object.
 */
#include "menus/decoration_slot.h"

#include <algorithm>

#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/scene_config.h"
#include "core/scene_names.h"
#include "core/scene_state.h"
#include "items/item/dollhouse_item.h"
#include "items/item_pool.h"
#include "items/place.h"
#include "items/room.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "items/unique_id.h"
#include "menus/decoration_picker.h"
#include "menus/exclamation_mark.h"
#include "platform/animation/animator.h"
#include "platform/device/screen.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/content_check.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/follow_cam.h"
#include "player/hotspot.h"
#include "player/player_controller.h"

namespace roam {

namespace {

// Written by `GetSaveData` and looked up by `SetSaveData`; with another key, existing saves would
// lose their decorations.
constexpr char kItemKey[] = "itemid";
constexpr float kPulseDepth = 0.25f;
constexpr float kParticleSizePerZoom = 0.1f;
// Distances count as on a 4:3 screen at the closest zoom, and a little more up and down than sideways.
constexpr float kNominalAspect = 4.0f / 3;
constexpr float kVerticalWeight = 1.34f;

float Squared(float value) { return value * value; }

float ZoomFactor() { return HudState::Current() ? HudState::Current()->zoomFactor : HudState::kClosestZoom; }

Ref<RedDot> EditedSlot() {
    return customization_ui::Instance() ? customization_ui::Instance()->currentReddot : nullptr;
}

// Gives a copy without the empty entries, so a caller may return items to their places while it
// goes through the list.
std::vector<Ref<DollhouseItem>> PooledItems() {
    std::vector<Ref<DollhouseItem>> items;
    if (const auto pool = ItemPool::Instance()) items = pool->stored_items;
    std::erase_if(items, [](const Ref<DollhouseItem>& item) { return !item; });
    return items;
}

bool IsPlayerInTreehouse() {
    const auto player = PlayerControlMain::Local();
    return !NetworkRoomManager::IsOutdoors() && player && player->currentRoom &&
           player->currentRoom->object->name == kTreehouseScene;
}

void PutBack(DollhouseItem& item, Ref<DollhouseSurface> surface) {
    item.containerReference = surface->containerReference;
    // Surfaces of other types, and dolls on any surface, just get the container set above.
    const bool holds = surface->surfaceType == SurfaceType::ATTACH || surface->surfaceType == SurfaceType::DJ;
    if (item.isDoll || !holds) return;
    item.attachedToSurface = surface;
    surface->Occupy(item.object);
    if (surface->elevateSitting) item.targetElevation = surface->surfaceHeight;
    if (item.attachedSprite) item.Show(item.attachedSprite);
}

}  // namespace

ROAM_COMPONENT(RedDot);

void RedDot::Describe(Type<RedDot>& type) {
    type.Field("strType", &RedDot::strType).Required();
    type.Field("defaultItemId", &RedDot::defaultItemId).Required();
    type.Field("suffix", &RedDot::suffix);
    type.Field("icon", &RedDot::icon).Required();
    type.Field("itemHolder", &RedDot::itemHolder).Required();
    type.Field("bLeftFacing", &RedDot::bLeftFacing);
    type.Field("centerOffsetY", &RedDot::centerOffsetY);
    type.Field("newParticle", &RedDot::newParticle);
    type.Field("activateDistance", &RedDot::activateDistance);
    type.Field("deadZone", &RedDot::deadZone);
    type.Field("hideDefaultItem", &RedDot::hideDefaultItem);
    type.Field("hideIcon", &RedDot::hideIcon);
    type.Field("exclamationMark", &RedDot::exclamationMark);
    type.Field("itempool", &RedDot::itempool);
    type.Field("RedMark", &RedDot::RedMark);
    type.Field("BlueMark", &RedDot::BlueMark);
    type.Field("currentItemId", &RedDot::currentItemId).InspectOnly();
    type.Field("previousItemId", &RedDot::previousItemId).InspectOnly();
    type.Field("isLoaded", &RedDot::isLoaded).InspectOnly();
    type.Field("pulse", &RedDot::pulse).InspectOnly();
    type.Method("OnClick", &RedDot::OnClick);
}

void RedDot::Validate(ContentReport& report) {
    const auto& rows = LocalItemData::PackagedItemRows();
    // `LoadItem` falls back on the default, so it must be in the catalogue itself.
    if (std::ranges::find(rows, defaultItemId, &ItemDescriptor::itemID) == rows.end()) {
        report.Problem(Concat("the catalogue has no decoration '", defaultItemId, "'"));
    }
    for (const ItemDescriptor& row : rows) {
        if (row.type != "customization" || (row.animationSkin != strType && row.itemID != defaultItemId)) continue;
        // Just the template that faces right is asked for. One that faces left may be missing, as
        // `LoadItem` then falls back on this one.
        const std::string path = TemplatePath(row.subCategory, row.itemID, false);
        if (!Load<Template>(path)) report.Problem(Concat("there is no template '", path, "'"));
    }
}

std::string RedDot::TemplatePath(const std::string& category, const std::string& itemID, bool left) const {
    // The suffix comes last: category "c", item "bbq_area_01", facing left and suffix "_s" give
    // "custom/c/bbq_area_01_left_s".
    return Concat("custom/", category, "/", itemID, left ? "_left" : "", suffix);
}

void RedDot::LoadItem(std::string itemID, bool bPlayAnim, bool bDeadZoneLoad) {
    const auto catalogue = LocalItemData::Instance();
    if (!catalogue) return;
    bPlaySpawnAnim = bPlayAnim;
    // The old decoration stays in view as `prevObject` until the new one has arrived, so the slot
    // does not stand empty meanwhile. One that still waits from an earlier change goes first,
    // which leaves at most one.
    if (isLoaded) {
        DropPrevious();
        prevObject = std::exchange(loadedObject, nullptr);
        isLoaded = itempoolItemsSet = false;
    }
    if (itemID.empty()) itemID = defaultItemId;  // A reset can come before the save has been read.
    const ItemDescriptor* item = catalogue->GetItemDescriptor(itemID);
    if (!item || item->availability == "NA") {
        if (item) Log::Debug("Reddot: item is NA, loading default.");
        if (!item && !itemID.empty()) Log::Warn("Reddot: ", itemID, " not found.");
        // No request is made here. As `isLoaded` is false, `Update` loads the default in single
        // play once the camera is near.
        currentItemId = defaultItemId;
        loadRequest = {};
        return;
    }
    if (item->type != "customization") return;

    loadRequest = LoadAsync<Template>(TemplatePath(item->subCategory, itemID, bLeftFacing));
    // A slot that faces left next tries the same item without "_left"; any other tries the
    // default's ID in this item's category. `currentItemId` stays the wanted ID even if the
    // fallback is what appears.
    fallbackPath = TemplatePath(item->subCategory, bLeftFacing ? itemID : defaultItemId, false);
    currentItemId = itemID;
    // An item that has been put on a slot no longer counts as new.
    catalogue->SetNewState(itemID, false);
    // A load because the camera came near is no choice of the player's, and writes nothing.
    if (!bDeadZoneLoad) catalogue->SaveUsageStatistics();
}

bool RedDot::IsLoading() const {
    // A request that found nothing still counts as loading while there is a fallback to try.
    return loadRequest && (!loadRequest.IsDone() || (!loadRequest.Result() && !fallbackPath.empty()));
}

void RedDot::OnClick() {
    if (HudState* const hud = HudState::Current()) hud->OpenDecorationSlot(this);
}

void RedDot::Reveal(const std::string& itemID) {
    LoadItem(itemID, false, false);
    PlayNewParticle();
    if (const auto panel = customization_ui::Instance()) AudioSystem::PlayExternalSound(panel->customizationUnlock);
}

void RedDot::PlayNewParticle() {
    if (!newParticle) return;
    // Set at each play, because the zoom may have changed since the last.
    newParticle->sizeScale = ZoomFactor() * kParticleSizePerZoom;
    newParticle->Play();
}

void RedDot::ShowNewMark(bool isNew) {
    if (exclamationMark) {
        exclamationMark->Find<ExclamationMark>()->set = isNew;
    } else if (const auto marker = icon->Find<SpriteRenderer>()) {
        marker->SetSprite(isNew ? RedMark : BlueMark);
    }
}

void RedDot::MarkAsNew(const std::string& kind, bool isNew) {
    const auto room = NetworkRoomManager::Instance();
    if (!room) return;
    for (const Ref<DecorationSlot>& slot : room->reddots) {
        if (slot && slot->strType == kind) slot->ShowNewMark(isNew);
    }
}

void RedDot::UnmarkIfAllSeen(const std::string& kind) {
    const auto catalogue = LocalItemData::Instance();
    const auto fits = [&](const ItemDescriptor* item) { return item->animationSkin == kind; };
    // This can take marks away but never sets one. Without a catalogue they stay as they are.
    if (catalogue && std::ranges::none_of(catalogue->newItems, fits)) MarkAsNew(kind, false);
}

std::optional<objectData> RedDot::GetSaveData(int variant) {
    // A slot with its default has no record in the save.
    if (currentItemId.empty() || currentItemId == defaultItemId) return std::nullopt;
    objectData record = object->Find<UniqueID>()->NewRecord();
    // Other variants get a record without the key, which `SetSaveData` passes over.
    if (variant == kSceneRecord) record.paramList.emplace_back(kItemKey, currentItemId);
    return record;
}

void RedDot::SetSaveData(const objectData& data, int, bool) {
    const auto saved = std::ranges::find(data.paramList, kItemKey, &paramData::paramName);
    if (saved == data.paramList.end()) return;
    // `previousItemId` is set too, so that cancelling goes back to the saved decoration.
    currentItemId = previousItemId = saved->paramStringValue;
    // The tutorial starts again, and has the player choose a sofa.
    if (strType == "treehouse_sofa" && gin::GetTreehouseTutorialState() == TreehouseTutorialState::WELCOME) {
        currentItemId = "sofa_empty";
    }
    // If nothing is shown or requested yet, setting the ID is enough, as the first load will use
    // it.
    if (isLoaded || loadRequest) LoadItem(currentItemId, false, false);
}

void RedDot::Reset() {
    if (isLoaded && currentItemId != defaultItemId) LoadItem(defaultItemId, false, false);
    currentItemId = defaultItemId;
}

// `ShowBuildMode` brings the marker up when it is needed.
void RedDot::Start() { icon->SetActive(false); }

void RedDot::Update() {
    Pulse();
    const bool streams = SceneState::IsSinglePlay();
    if (isLoaded) {
        // Done once for each loaded object; `LoadItem` and `Unload` clear the flag.
        if (itempool && !itempoolItemsSet) SeatPooledItems();
        // With the default 15 and 10, a decoration loads nearer than 15 and unloads beyond 25. In
        // between it stays as it is, so a camera that moves about the border does not load it over
        // and over.
        if (streams && SquaredCameraDistance() > Squared(activateDistance + deadZone)) Unload();
        // While the scene's tint is changing, the colours have to follow it every frame. After an
        // `Unload` just above, `childCols` is empty and no part is touched.
        if (SceneConfig::Instance() && SceneConfig::Instance()->bTinting) ApplyColors();
    } else if (loadRequest) {
        FollowRequest();
    } else if (streams && !currentItemId.empty() && SquaredCameraDistance() < Squared(activateDistance)) {
        LoadItem(currentItemId, false, true);
    }
    if (const auto hud = HudState::Current()) ShowBuildMode(hud->bBuildMode);
}

float RedDot::SquaredCameraDistance() const {
    const auto camera = FollowCam::Instance();
    // Without a camera the slot counts as near, so its decoration is loaded and kept.
    if (!camera) return 0;
    const Vec2 offset = (object->Position() - camera->object->Position()).XY();
    // At twice the closest zoom factor this is (0.5 + 1) / 2 = 0.75, so a slot 20 to the side on a
    // 4:3 screen counts as 15 away.
    const float zoomWeight = (HudState::kClosestZoom / ZoomFactor() + 1) / 2;
    // A 16:9 screen shows more at the sides, and its sideways distances count for 0.75. Upwards,
    // 10 count as 13.4.
    return Scale(offset * zoomWeight, Vec2{kNominalAspect / Screen::Aspect(), kVerticalWeight}).SquaredLength();
}

void RedDot::FollowRequest() {
    if (!loadRequest.IsDone()) return;
    const Asset<Template> source = loadRequest.Result();
    if (!source) {
        // Taking the path out makes sure that it is tried once. If that fails too, the finished
        // request is kept, which stops `Update` from asking again every frame.
        if (!fallbackPath.empty()) loadRequest = LoadAsync<Template>(std::exchange(fallbackPath, ""));
    } else if (prevObject) {
        // The new one waits a frame, so that their parts never share a name.
        DropPrevious();
    } else {
        loadRequest = {};
        ShowDecoration(source);
    }
}

void RedDot::DropPrevious() {
    if (!prevObject) return;
    // The lamps must leave the room's list while the object still exists, or the list would keep
    // lamps that are gone.
    ShareLamps(*prevObject, false);
    prevObject->SetActive(false);
    std::exchange(prevObject, nullptr)->Destroy();
}

void RedDot::ShowDecoration(const Asset<Template>& source) {
    const auto stand = [](Object& made) {
        made.SetLocalPosition({});
        made.SetLocalScale(kUnitScale);
    };
    loadedObject = Instantiate(source, {.parent = itemHolder, .prepare = stand});
    isLoaded = true;
    ShareLamps(*loadedObject, true);
    if (const auto id = loadedObject->Find<UniqueID>()) id->AddReddotToName();
    if (const auto animator = loadedObject->Find<Animator>()) {
        animator->SetBool("start", bPlaySpawnAnim);
        // Comes after "start" is set, so a saved flag of that name wins. A decoration that comes
        // back into range thus looks as the player left it.
        for (const auto& [name, value] : savedFlags) animator->SetBool(name, value);
    }
    savedFlags.clear();
    SettleItems();
    if (itemHolder->LocalScale().x < 0) {
        // The places are mirrored a second time: -1 * -1 = 1, so what is put on them is not shown
        // the wrong way round.
        for (const auto& place : loadedObject->FindAllInChildren<Place>()) {
            place->object->SetLocalScale(itemHolder->LocalScale());
        }
    }
    // Has to be read before the first `ApplyColors`, while the parts still have their own colours.
    // Otherwise tint would be laid on tint.
    childCols = UntintedColor::OfScenery(*loadedObject);
    ApplyColors();
}

// Needs a loaded object. `currentItemId` is kept, and is what `Update` loads from when the camera
// returns.
void RedDot::Unload() {
    if (const auto animator = loadedObject->Find<Animator>()) {
        for (const AnimatorParameter& each : animator->Parameters()) {
            if (each.kind != AnimatorParameter::Kind::Bool) continue;
            savedFlags.emplace_back(each.name, animator->GetBool(each.name));
        }
    }
    ShareLamps(*loadedObject, false);
    std::exchange(loadedObject, nullptr)->Destroy();
    // The surfaces go with the object, so the items of `itempool` must be seated again after the
    // next load.
    isLoaded = itempoolItemsSet = false;
    childCols.clear();
}

void RedDot::ShareLamps(const Object& decoration, bool added) {
    const auto room = object->FindInParents<DollhouseRoom>();
    if (!room || !IsPlayerInTreehouse()) return;
    for (const Ref<ActionIcon>& lamp : decoration.FindAllInChildren<ActionIcon>(Inactive::Include)) {
        // Removed first even when it is to be added, so that no lamp is listed twice.
        std::erase(room->lightSources, lamp);
        if (added && lamp->lightSource) room->lightSources.push_back(lamp);
    }
}

void RedDot::SettleItems() {
    // `YieldToPooledItem` lifts this again for the items that it sends back.
    for (const auto& item : PooledItems()) item->cannotReturn = true;
    const auto items = loadedObject->FindAllInChildren<DollhouseItem>();
    for (const Ref<DollhouseItem>& item : items) {
        const std::string name = UniqueID::NameOf(item->object);
        if (name.empty()) {
            Log::Warn("No UniqueID on object '", item->object->name, "'");
        } else if (UniqueID::GetCount(name) > 1) {
            YieldToPooledItem(*item, name);
        }
    }
    if (const auto room = NetworkRoomManager::Instance(); room && !items.empty()) {
        room->ClearAllItemsTransferredFromHere(items);
    }
}

// The player has taken this item out of the decoration before, and keeps that one.
void RedDot::YieldToPooledItem(DollhouseItem& copy, const std::string& name) {
    const bool isEdited = EditedSlot() && EditedSlot()->strType == strType;
    for (const auto& own : PooledItems()) {
        // The player's item goes to the new decoration just while a slot of this kind is being
        // edited. When the decoration merely loads again, the item stays where the player left it.
        // Those with "gnome_" in their names stay in both cases.
        if (!isEdited || UniqueID::NameOf(own->object) != name || Contains(own->object->name, "gnome_")) continue;
        // The place to return to is taken from the copy, so it must be set before `ReturnNow` and
        // before the copy is destroyed.
        own->originalPosition = copy.object->Position();
        own->cannotReturn = false;
        own->ReturnNow();
    }
    copy.OnDrag(false);
    copy.EnableOccupiedSurface();
    copy.object->SetActive(false);
    copy.object->Destroy();
    // `SettleItems` asks for the count of the next name straight after this, and the copy must no
    // longer be in it.
    UniqueID::Refresh();
}

void RedDot::SeatPooledItems() {
    itempoolItemsSet = true;
    for (const auto& item : itempool->FindAllInChildren<DollhouseItem>()) {
        // Each load makes new surfaces, so a reference from before is of no use and the surface is
        // found by its saved name. An item whose surface is not in the scene is left as it is.
        item->placedOnSurface = UniqueID::Get<DollhouseSurface>(item->placedOnSurfaceSaved);
        if (item->placedOnSurface) PutBack(*item, item->placedOnSurface);
    }
}

void RedDot::Pulse() {
    pulseTimer = pulse ? pulseTimer + Time::Delta() : 0;
    // One beat takes a second: the brightness is 1 at the start, 1 - 0.25 * 2 / 2 = 0.75 after
    // half a second, and 1 again at the end.
    const float wanted = 1 - kPulseDepth * (1 - std::cos(2 * kPi * pulseTimer)) / 2;
    // Colours are touched just when the brightness has changed. When the pulse stops, the timer is
    // 0 and the wanted value 1, so one last call takes the dimming away.
    if (std::exchange(brightness, wanted) != wanted) ApplyColors();
}

void RedDot::ApplyColors() {
    const Color highlight{brightness, brightness, brightness};
    const Color tint = SceneConfig::Instance() ? SceneConfig::Instance()->lerpCol : kWhite;
    if (const auto marker = icon->Find<SpriteRenderer>()) marker->color = highlight;
    for (const UntintedColor& part : childCols) {
        // A part may have been destroyed since the list was made, such as a copy that gave way to
        // the player's item.
        if (!part.renderer) continue;
        // Parts that give light take the scene's tint but do not dim with the pulse.
        const bool shines = part.renderer->additive || Contains(part.renderer->object->name, "glow");
        const auto own = part.renderer->object->Find<Tint>();
        // A part whose `Tint` has `useTint` off keeps its own colour and just dims, to three
        // quarters at the lowest point of the pulse.
        if (!own || own->useTint) {
            part.Apply(shines ? tint : tint * highlight);
        } else if (!shines) {
            part.renderer->color = part.color * highlight;
        }
    }
}

void RedDot::ShowBuildMode(bool building) {
    // While a decoration is being replaced the marker stays as it is.
    if (!isLoaded) {
        if (!building) icon->SetActive(false);
        return;
    }
    if (hideDefaultItem && currentItemId == defaultItemId) {
        // Set in every frame, so the default comes into view with build mode and goes again with
        // it.
        for (const auto& picture : loadedObject->FindAllInChildren<SpriteRenderer>()) picture->SetEnabled(building);
    }
    // `Pulse` reads this in the next `Update`. It turns false by itself once the picker lets go of
    // the slot.
    pulse = building && EditedSlot() == this;
    // This is the animator of the slot, not the one of its decoration.
    if (const auto animator = object->Find<Animator>()) animator->SetBool("selected", pulse);
    icon->SetActive(building && !hideIcon);
}

/// Puts a set of slots back to their defaults.
class ReddotActivator : public Component {
public:
    static void Describe(Type<ReddotActivator>& type) {
        type.Field("reddots", &ReddotActivator::reddots);
        type.Method("ResetReddots", &ReddotActivator::ResetReddots);
    }

    void ResetReddots() {
        // Unlike `RedDot::Reset`, this loads the default again even where it is already shown.
        for (const Ref<RedDot>& slot : reddots) slot->LoadItem(slot->defaultItemId, false, false);
    }

private:
    std::vector<Ref<RedDot>> reddots;
};

ROAM_COMPONENT(ReddotActivator);

}  // namespace roam
