/*
 * Gives objects names that last, and finds objects by them. `OnBuilt` fills in whatever identity
 * the content left empty, `Wake` registers the name, and `TakeIdentity` later turns a fresh
 * instance into a saved or sent object. Lookups go through a shared map that may be stale, so each
 * hit is checked and a miss in `Get` rebuilds the map from the loaded scenes.
 */
#include "items/unique_id.h"

#include <unordered_map>

#include "core/scene_names.h"
#include "items/item/item_state.h"
#include "platform/resources/content_check.h"
#include "platform/scene/scenes.h"
#include "platform/scene/tree_builder.h"
#include "platform/scene/type.h"
#include "platform/text.h"

namespace roam {
namespace {

/// Only a cache: an entry counts while its object lives and still carries the name.
std::unordered_map<std::string, Ref<UniqueID>> objsHash;

void Fill(Inactive inactive) {
    objsHash.clear();
    // When several objects share a name, the last one found keeps the entry.
    for (const Ref<UniqueID> id : Scenes::FindAll<UniqueID>(inactive)) objsHash[id->UniqueName] = id;
}

Ref<Object> LookUp(const std::string& name) {
    const auto entry = objsHash.find(name);
    // An entry can outlive its object or that object's old name; both cases count as a miss.
    const bool isCurrent = entry != objsHash.end() && entry->second && entry->second->UniqueName == name;
    return isCurrent ? entry->second->object : nullptr;
}

/// Its name, with a number when an earlier sibling has the same.
std::string PathSegment(const Object& object) {
    if (!object.Parent()) return object.name;
    int namesakes = 0;
    for (const auto& sibling : object.Parent()->OwnedChildren()) {
        if (sibling.get() == &object) break;
        // Only earlier siblings are counted, so the first "Chair" stays "Chair" and the third
        // becomes "Chair#3". Reordering namesakes therefore changes the names derived from them.
        namesakes += sibling->name == object.name;
    }
    return namesakes == 0 ? object.name : Concat(object.name, "#", namesakes + 1);
}

std::string RecordTypeOf(const Object& object) {
    // The order decides for an object with several of these components: the first match wins.
    for (const char* type : {UniqueID::kItemType, UniqueID::kHotspotType, UniqueID::kSlotType}) {
        if (object.FindComponent(type)) return type;
    }
    return "";
}

// A doll's template makes only a blank one: dolls are the doll menu's to make.
std::string TemplateOf(const Object& object) {
    return object.TemplatePath().empty() || item_state::IsDoll(object) ? UniqueID::kNoTemplate : object.TemplatePath();
}

}  // namespace

bool IsTownOrigin(std::string_view origin) { return origin == kTownScene || origin == kTitleScene; }

bool IsAtHome(std::string_view origin) {
    // Works one way only: objects of the title scene are at home in the town, but those of the
    // town are not at home in the title scene.
    return origin == Scenes::ActiveName() || (origin == kTitleScene && Scenes::ActiveName() == kTownScene);
}

ROAM_COMPONENT(UniqueID);

void UniqueID::Describe(Type<UniqueID>& type) {
    type.Order(kPlatformOrder);
    type.Field("UniqueName", &UniqueID::UniqueName);
    type.Field("UniqueType", &UniqueID::UniqueType);
    type.Field("UniqueOrigin", &UniqueID::UniqueOrigin);
    type.Field("UniquePrefabName", &UniqueID::UniquePrefabName);
    type.Field("addReddotName", &UniqueID::addReddotName);
    type.Field("UniqueOriginInPrefab", &UniqueID::UniqueOriginInPrefab);
}

Ref<Object> UniqueID::Get(const std::string& name) {
    if (const Ref<Object> found = LookUp(name)) return found;
    // The refill takes in inactive objects, which `Refresh` leaves out. A name that nobody carries
    // costs a full scan at each call.
    Fill(Inactive::Include);
    return LookUp(name);
}

int UniqueID::GetCount(std::string_view name) {
    int count = 0;
    // Counted in the scenes, because the map holds just one object for each name.
    for (const Ref<UniqueID> id : Scenes::FindAll<UniqueID>()) count += id->UniqueName == name;
    return count;
}

std::string UniqueID::NameOf(Ref<Object> object) {
    const Ref<UniqueID> id = object ? object->Find<UniqueID>() : nullptr;
    return id ? id->UniqueName : "";
}

void UniqueID::Clear() { objsHash.clear(); }

void UniqueID::Refresh() { Fill(Inactive::Skip); }

void UniqueID::AddReddotToName() {
    Ref<Object> slot = object;
    while (slot && !slot->FindComponent(kSlotType)) slot = slot->Parent();
    if (!slot || slot == object) return;
    // A part has been renamed with its whole already.
    const std::string prefix = NameOf(slot) + "_";
    // The test makes a second call harmless: in slot "S", "bench" becomes "S_bench" and then stays
    // so.
    if (!UniqueName.starts_with(prefix)) Rename(prefix + UniqueName);
}

void UniqueID::Rename(const std::string& name) {
    // A copy, since the loop changes this object's `UniqueName` while the old name is still needed
    // for the parts.
    const std::string oldName = UniqueName;
    for (const Ref<UniqueID> part : object->FindAllInChildren<UniqueID>(Inactive::Include)) {
        // The slash keeps out names that merely begin alike: renaming "lamp" to "desk" turns
        // "lamp/bulb" into "desk/bulb" but leaves "lamp2/bulb" alone.
        if (part != this && !part->UniqueName.starts_with(oldName + "/")) continue;
        part->UniqueName = name + part->UniqueName.substr(oldName.size());
        // The entry under the old name may stay behind; `LookUp` rejects it because the name no
        // longer matches.
        objsHash[part->UniqueName] = part;
    }
}

// The drawn origin must be read before `UniqueOrigin` is overwritten. A second call with an origin
// set would take the saved origin for the drawn one.
void UniqueID::TakeIdentity(const std::string& name, const std::string& origin, const std::string& templatePath) {
    // A template that names no origin is drawn at indoor size, in whichever scene it is made.
    UniqueOriginInPrefab = isOriginAuthored ? UniqueOrigin : "";
    if (!name.empty()) Rename(name);
    if (!origin.empty()) UniqueOrigin = origin;
    if (!templatePath.empty()) UniquePrefabName = templatePath;
}

bool UniqueID::HasTemplate() const { return !UniquePrefabName.empty() && !UniquePrefabName.starts_with(kNoTemplate); }

objectData UniqueID::NewRecord() const {
    objectData record;
    record.objectName = UniqueName;
    record.objectType = UniqueType;
    return record;
}

void UniqueID::OnBuilt() {
    // Values given by the content are kept. An identity higher up must have its name by now,
    // because `NameFromPlace` reads it as it stands.
    if (UniqueName.empty()) UniqueName = NameFromPlace();
    if (UniqueType.empty()) UniqueType = RecordTypeOf(*object);
    if (UniquePrefabName.empty()) UniquePrefabName = TemplateOf(*object);
    if (UniqueOrigin.empty()) {
        // No scene is being built when a template is instantiated during play. The active scene
        // then serves as origin, and the flag records that the content did not choose it.
        isOriginAuthored = !TreeBuilder::SceneBeingBuilt().empty();
        UniqueOrigin = isOriginAuthored ? TreeBuilder::SceneBeingBuilt() : Scenes::ActiveName();
    }
}

// The path from the nearest identity above, or else from the scene or the template.
std::string UniqueID::NameFromPlace() const {
    // In scene "park", a "Seat" under the root object "Bench" becomes "park/Bench/Seat". If
    // "Bench" has an identity named "B", the result is "B/Seat".
    const std::string& scene = TreeBuilder::SceneBeingBuilt();
    std::string below;
    for (Ref<Object> step = object; step; step = step->Parent()) {
        if (step != object && step->Find<UniqueID>()) return NameOf(step) + below;
        if (scene.empty() && !step->Parent()) {
            // The template's path stands in for the root's own name, so parentless instances of
            // one template start with equal names until they are renamed.
            return (step->TemplatePath().empty() ? step->name : step->TemplatePath()) + below;
        }
        below = "/" + PathSegment(*step) + below;
    }
    return scene + below;
}

void UniqueID::Wake() {
    // Comes before the registration, so that the map receives the final name.
    if (addReddotName) AddReddotToName();
    objsHash[UniqueName] = this;
}

// Erases by name, whichever object the entry holds. A namesake that loses its entry this way is
// found again by the refill in `Get`.
void UniqueID::End() { objsHash.erase(UniqueName); }

void UniqueID::Validate(ContentReport& report) {
    if (Contains(UniqueName, ",")) report.Problem("a unique name cannot hold a comma");
    // Scenes share one space of names. A template is compared with itself here, and with the rest where it is used.
    const bool inScene = !report.sceneName.empty();
    // For a template the root's path is part of the category, so two templates may use the same
    // name inside without a report.
    report.Unique(inScene ? "unique name" : "unique name in " + object->Root()->TemplatePath(), UniqueName);
    if (HasTemplate() && UniquePrefabName != object->TemplatePath() && !Load<Template>(UniquePrefabName)) {
        report.Problem(Concat("unknown template \"", UniquePrefabName, "\""));
    }
}

}  // namespace roam
