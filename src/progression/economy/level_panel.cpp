/*
 * Hands the badge table to the backend hub on start, then redraws level, coins, badge and
 * experience bar from the hub's user on each update. It keeps no copy of those values, and without
 * a hub the panel stays as it was.
 */
#include "progression/economy/level_panel.h"

#include "backend/backend_hub.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace roam {

ROAM_COMPONENT(userlevelpanel);

void userlevelpanel::Describe(Type<userlevelpanel>& type) {
    type.Field("txtLevel", &userlevelpanel::txtLevel).Required();
    type.Field("txtCoins", &userlevelpanel::txtCoins);
    type.Field("imgXPBar", &userlevelpanel::imgXPBar).Required();
    type.Field("barXPLock", &userlevelpanel::barXPLock).Required();
    type.Field("imgLevelBadge", &userlevelpanel::imgLevelBadge).Required();
    type.Field("levelDef", &userlevelpanel::levelDef).Required();
}

void userlevelpanel::Start() {
    if (BackendHub::Instance()) BackendHub::Instance()->levelDef = levelDef;
}

void userlevelpanel::Update() {
    const Ref<BackendHub> hub = BackendHub::Instance();
    if (!hub) return;
    BackendUser& user = hub->user;
    barXPLock->SetActive(user.GetDailyXPRemain() == 0);
    txtLevel->SetText(user.level > 0 ? Concat(user.level) : "");
    if (txtCoins) txtCoins->SetText(Concat(user.coin));
    // A level with no badge entry leaves the previous sprite and text colour in place.
    if (const levelDefinition* badge = levelDefinition::ForLevel(levelDef, user.level)) {
        imgLevelBadge->sprite = badge->badge_sprite;
        txtLevel->color = badge->textColor;
    }
    // The bar runs between two thresholds: with 100 for this level and 200 for the next, 150
    // experience fills half of it. A negative next threshold leaves it empty.
    const int next = hub->GetXPForNextLevel(user.level + 1);
    imgXPBar->SetFillAmount(next < 0 ? 0 : InverseLerp(hub->GetXPForNextLevel(user.level), next, user.xp));
}

}  // namespace roam
