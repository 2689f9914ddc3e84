#pragma once

#include "platform/scene/component.h"

namespace roam {

class Label;

/// A minigame's counter of the coins or experience collected in this game. It shows for a moment at each gain.
class UiCoinBar : public Component {
public:
    static void Describe(Type<UiCoinBar>& type);

    Ref<Object> xpIcon;
    Ref<Object> coinIcon;
    Ref<Label> number;
    int coinBase = 0;  ///< The totals on show.
    int xpBase = 0;

    void ShowCoin(int amount);
    void ShowXp(int amount);
    /// The event of the "add" clip: brings the total on show up to date.
    void AddCollected();

private:
    void Show(bool coins);

    int coinReceived = 0;
    int xpReceived = 0;
    bool bCoin = true;
    TaskId hiding = 0;
};

}  // namespace roam
