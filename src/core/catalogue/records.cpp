/*
 * Answers questions that an item's own fields settle, and lists the fields of the saved records.
 * The pool and type tests look for the item's word inside the caller's text, so one string can
 * name several pools or types. The picture path follows from the type, with the clothing folder
 * for every type that has no rule of its own.
 */
#include "core/catalogue/records.h"

#include "platform/scene/type.h"
#include "platform/storage/records.h"
#include "platform/text.h"

namespace roam {

bool ItemDescriptor::IsInPool(std::string_view pools) const { return Contains(ToLower(pools), ToLower(availability)); }

// This is a plain substring test: type "hat" is found in "shoes,hats", and an empty type is found
// in any text.
bool ItemDescriptor::IsOfTypes(std::string_view types) const { return Contains(ToLower(types), ToLower(type)); }

std::string ItemDescriptor::PicturePath() const {
    if (type == "customization") {
        // Decorations with "empty" in their id share one picture for each subCategory.
        return Concat("custom_icons/", subCategory, "/", Contains(itemID, "empty") ? "empty" : itemID);
    }
    if (type == "mission") return Concat("mission_upgrades/", subCategory, "/", itemID);
    if (type == "treehouse") return Concat("treehouse_images/", theme.empty() ? "generic" : theme, "/", iconFilename);
    if (type == "garden") return "packages/images_garden/" + itemID;
    // Cuts the id at its last underscore, so "bob_03" and "bob_07" both show "bob". An id without
    // an underscore stays whole, and VIP hair skips this rule and keeps a picture for each id.
    if (type == "hair" && rarity < kRarityVIP) return "packages/images/" + itemID.substr(0, itemID.rfind('_'));
    return "packages/images/" + itemID;
}

void usageStat::Describe(Type<usageStat>& type) {
    type.Field("isNew", &usageStat::isNew);
    type.Field("isTimedUnlocked", &usageStat::isTimedUnlocked);
    type.Field("unlockedAt", &usageStat::unlockedAt);
}

void MailSystemState::Describe(Type<MailSystemState>& type) {
    type.Field("mailState", &MailSystemState::mailState);
    type.Field("waitingTimer", &MailSystemState::waitingTimer);
    type.Field("unlockedBuilding", &MailSystemState::unlockedBuilding);
    type.Field("unlockedAt", &MailSystemState::unlockedAt);
    type.Field("freeScratches", &MailSystemState::freeScratches);
    type.Field("openedScratches", &MailSystemState::openedScratches);
}

void MissionsData::Describe(Type<MissionsData>& type) {
    type.Field("garbageNext", &MissionsData::garbageNext);
    type.Field("isFirstGarbageMission", &MissionsData::isFirstGarbageMission);
}

}  // namespace roam
