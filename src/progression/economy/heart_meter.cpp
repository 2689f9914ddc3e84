/*
 * Copies the player's daily hearts from the backend hub on each fixed step and splits them into
 * ready gifts and leftover hearts, shown as two numbers, a swaying fill and an animator flag. The
 * user's data is read and not changed here, so the meter follows whatever happens to the hearts
 * elsewhere.
 */
#include "progression/economy/heart_meter.h"

#include "backend/ad_system.h"
#include "backend/backend_hub.h"
#include "platform/animation/animator.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "platform/ui/label.h"

namespace roam {

ROAM_COMPONENT(userheartpanel);

void userheartpanel::Describe(Type<userheartpanel>& type) {
    type.Field("txtHeartCount", &userheartpanel::txtHeartCount).Required();
    type.Field("stackCount", &userheartpanel::stackCount).Required();
    type.Field("heartTarget", &userheartpanel::heartTarget).Required();
    type.Field("heartFill", &userheartpanel::heartFill).Required();
    type.Field("plusIcon", &userheartpanel::plusIcon);
    type.Field("dailyHearts", &userheartpanel::dailyHearts).InspectOnly();
}

void userheartpanel::Start() {
    if (plusIcon && !(AdSystem::Instance() && AdSystem::Instance()->rewardedEnabled)) plusIcon->SetActive(false);
}

void userheartpanel::FixedUpdate() {
    constexpr float kEmptyY = -240, kFullY = 70, kSway = 100, kSwaySeconds = 4, kEaseRate = 0.3f;
    if (!BackendHub::Instance()) return;
    const BackendUser& user = BackendHub::Instance()->user;
    const int heartsPerGift = user.GetHeartCountForGift();
    dailyHearts = user.daily_hearts;
    dailyHeartsGifted = user.daily_hearts_gifted;
    // With 5 hearts per gift, 13 hearts make 2 ready gifts and 3 hearts toward the next. The
    // divisor must not be zero.
    stackNumber = dailyHearts / heartsPerGift;
    heartNumber = dailyHearts % heartsPerGift;
    stackCount->SetText(Concat(stackNumber));
    txtHeartCount->SetText(Concat(heartNumber));

    // The weight t grows while the fill on show differs from the true count, so the fill starts
    // slowly and then catches up; on arrival t returns to 0, ready for the next change.
    counter = Lerp(counter, static_cast<float>(heartNumber), t);
    t = counter != static_cast<float>(heartNumber) ? t + Time::Delta() * kEaseRate : 0;
    const float sway = kSway * std::sin(2 * kPi * static_cast<float>(Time::Now()) / kSwaySeconds);
    // Half of a gift's hearts put the fill at height -85, midway between empty and full.
    heartFill->SetLocalPosition({sway, Lerp(kEmptyY, kFullY, counter / heartsPerGift)});
    object->Find<Animator>()->SetBool("active", stackNumber > 0);
}

}  // namespace roam
