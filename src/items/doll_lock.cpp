/*
 * Works out from a location's stored experience whether a doll may be picked up, and draws what is
 * still missing as a row of hearts. SetDollID is the way in: the bar calls it when a doll is made
 * and again at each opening, and it derives the whole lock anew from the catalogue and the store.
 * Only preIgniteCharacter is carried from one call to the next, so that the set-up after a tier's
 * last heart can play the shine.
 */
#include "items/doll_lock.h"

#include "avatar/character_renderer.h"
#include "core/catalogue/catalogue.h"
#include "core/game_data_store.h"
#include "items/doll_menu.h"
#include "items/item/item_state.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

constexpr float kWorldScale = 1.55f;
constexpr float kHeartSpacing = 0.45f;

int ExperienceOf(const std::string& location) {
    const TownDescriptor* town = LocalItemData::Instance()->GetTownItemDescriptor(location);
    const Ref<GameDataStore> store = GameDataStore::Instance();
    return town && !town->sceneID.empty() && store ? store->GetGameDataInt(town->sceneID + "_xp") : 0;
}

// The table holds running totals, with level 1 at entry 0. Level 0 answers 0, so that the first
// tier has a threshold below it to subtract.
int ThresholdOf(int level) { return level > 0 ? LocalItemData::dollXPTable[level - 1] : 0; }

}  // namespace

ROAM_COMPONENT(DollLock);

void DollLock::Describe(Type<DollLock>& type) {
    type.Field("hearts", &DollLock::hearts).Required();
    type.Field("heartPos", &DollLock::heartPos).Required();
    type.Field("questionMark", &DollLock::questionMark).Required();
}

void DollLock::Update() {
    // The doll's own scale is divided out, so that the lock keeps its size on small and large
    // dolls: at a doll scale of 0.5 the local scale becomes 3.1. A scale of 0 would divide by
    // zero.
    const float dollScale = object->Parent()->LocalScale().x;
    if (dollScale != 0) object->SetLocalScale(kUnitScale * (kWorldScale / dollScale));
}

void DollLock::SetDollID(const std::string& dollID) {
    if (std::exchange(preIgniteCharacter, false)) object->Find<Animator>()->SetTrigger("shine");
    const DollTierDescriptor* tier = LocalItemData::Instance()->GetDollTierDescriptor(dollID);
    // A level past the table is earned some other way than by hearts.
    if (!tier || !HasIndex(LocalItemData::dollXPTable, tier->level - 1)) return SetLocked(false);

    const Ref<dollmenu> menu = object->FindInParents<dollmenu>();
    const bool heartPickup = menu && menu->isHeartPickup;
    // During a pickup one heart is held back, so that ShowHearts can animate it as it arrives; the
    // floor of 0 covers a store with nothing in it yet.
    const int experience = std::max(0, ExperienceOf(tier->locationID) - heartPickup);
    const bool locked = experience < ThresholdOf(tier->level);
    SetLocked(locked);
    if (!locked) return;
    object->Find<SpriteRenderer>()->SetSprite(Load<Sprite>("dolls/" + dollID));
    ShowHearts(tier->level, experience, heartPickup);
}

void DollLock::SetLocked(bool locked) {
    const Ref<Object> doll = item_state::ItemOf(*object);
    const Ref<CharacterRenderer> look = doll->Find<CharacterRenderer>();
    const bool wasLocked = questionMark->IsActive();
    object->Find<SpriteRenderer>()->SetEnabled(locked);
    heartPos->SetActive(locked);
    questionMark->SetActive(locked);
    if (look) look->locked = locked;
    // A sleeping doll has switched its collider off by itself.
    if (locked != wasLocked) doll->Find<Collider>()->SetEnabled(!locked);
}

void DollLock::ShowHearts(int level, int experience, bool heartPickup) {
    const int needed = ThresholdOf(level) - ThresholdOf(level - 1);
    // With thresholds of 3 and 5 for levels 1 and 2, and an experience of 4, level 2 needs 2
    // hearts and has earned 1.
    const int earned = experience - ThresholdOf(level - 1);  // Negative until this is the next tier.
    for (int i = 0; i < Count(hearts); ++i) {
        hearts[i]->object->SetActive(i < needed);
        if (i < earned) hearts[i]->SetBool("instanton", true);
        if (!heartPickup || i != earned) continue;
        hearts[i]->SetBool("appear", true);
        preIgniteCharacter = earned + 1 == needed;
    }
    // Centres the row by moving it left by half its width: 3 hearts span two gaps, so it moves by
    // 0.45.
    heartPos->SetLocalPosition({(needed - 1) * kHeartSpacing / -2, 0});
}

}  // namespace roam
