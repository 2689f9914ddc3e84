/*
 * Decides which menu category a doll belongs to and ties a row of buttons to those categories.
 * Buttons and categories are matched by position alone, both for clicks and for the highlight, so
 * the order of the buttons must follow the values of the enum.
 */
#include "items/doll_categories.h"

#include "core/catalogue/catalogue.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/scene/type.h"
#include "platform/ui/button.h"

namespace roam {

using Category = dollmenu::Category;

// An id without a tier descriptor is in no category. Babies go by isBaby alone, the others by sex
// and age.
bool IsOfCategory(const std::string& dollID, Category category) {
    constexpr int kKid = 1, kTeen = 2, kAdult = 3;
    const DollTierDescriptor* tier = LocalItemData::Instance()->GetDollTierDescriptor(dollID);
    if (!tier) return false;
    switch (category) {
        case Category::AdultMales: return !tier->isFemale && tier->age == kAdult;
        case Category::AdultFemales: return tier->isFemale && tier->age == kAdult;
        case Category::TeenBoys: return !tier->isFemale && tier->age == kTeen;
        case Category::TeenGirls: return tier->isFemale && tier->age == kTeen;
        case Category::KidGirls: return tier->isFemale && tier->age == kKid;
        case Category::KidBoys: return !tier->isFemale && tier->age == kKid;
        case Category::Babies: return tier->isBaby;
    }
    return false;
}

ROAM_COMPONENT(dollCategoriesPanel);

void dollCategoriesPanel::Describe(Type<dollCategoriesPanel>& type) {
    type.Field("buttons", &dollCategoriesPanel::buttons).Required();
}

void dollCategoriesPanel::Start() {
    const Ref<dollmenu> menu = dollmenu::Instance();
    // Without a menu no button is connected.
    for (int i = 0; menu && i < Count(buttons); ++i) {
        buttons[i]->clicked.Subscribe(menu, [menu, i] { menu->ShowCategory(static_cast<Category>(i)); });
    }
}

// Needs an Animator on the object of every button. Setting the flag on all of them also clears the
// earlier choice.
void dollCategoriesPanel::Highlight(Category category) {
    for (int i = 0; i < Count(buttons); ++i)
        buttons[i]->object->Find<Animator>()->SetBool("selected", i == static_cast<int>(category));
}

}  // namespace roam
