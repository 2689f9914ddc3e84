/*
 * Holds each gain back until the counter's animation is ready for it. ShowCoin and ShowXp add to a
 * pending amount and show the old total, then AddCollected moves the pending amount into that
 * total.
 */
#include "progression/economy/coin_bar.h"

#include "platform/animation/animator.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "platform/ui/label.h"

namespace roam {

ROAM_COMPONENT(UiCoinBar);

void UiCoinBar::Describe(Type<UiCoinBar>& type) {
    type.Field("xpIcon", &UiCoinBar::xpIcon).Required();
    type.Field("coinIcon", &UiCoinBar::coinIcon).Required();
    type.Field("number", &UiCoinBar::number).Required();
    type.Method("AddCollected", &UiCoinBar::AddCollected);
}

void UiCoinBar::ShowCoin(int amount) {
    coinReceived += amount;
    Show(true);
}

void UiCoinBar::ShowXp(int amount) {
    xpReceived += amount;
    Show(false);
}

void UiCoinBar::Show(bool coins) {
    constexpr float kShownSeconds = 1.5f;
    bCoin = coins;
    coinIcon->SetActive(coins);
    xpIcon->SetActive(!coins);
    number->SetText(Concat(coins ? coinBase : xpBase));
    const Ref<Animator> animator = object->Find<Animator>();
    animator->SetBool("active", true);
    animator->SetTrigger("add");
    // Without this, the hiding task of an earlier gain would cut the new one short.
    Cancel(hiding);
    hiding = After(kShownSeconds, [animator] { animator->SetBool("active", false); });
}

void UiCoinBar::AddCollected() {
    int& total = bCoin ? coinBase : xpBase;
    // The exchange empties the pending amount, so a repeated event adds nothing. Two gains of 2 on
    // a total of 10 give 14.
    total += std::exchange(bCoin ? coinReceived : xpReceived, 0);
    number->SetText(Concat(total));
}

}  // namespace roam
