#pragma once

#include "core/singleton.h"
#include "platform/math/color.h"

namespace roam {

class Image;
class Label;

/// The HUD's coin counter, through which coins that the player should see arrive are credited.
class coin_panel : public Singleton<coin_panel> {
public:
    static void Describe(Type<coin_panel>& type);

    Ref<Image> glow;
    Ref<Image> glow2;
    Ref<Object> coin_base;
    Ref<Object> coin_spining;
    Ref<Label> coinText;
    Ref<Label> addedCoinText;
    int current_coin = 0;  ///< The balance on show.

    /// Credits the record at once and counts up to it. A caller that spends checks the balance first.
    void Coin_Animate(const std::string& source, int coin_input, const std::string& building_to_unlock);
    /// Counts up by coins that the record was paid before; the room's coins to show are left out until then.
    void CountUp(int coins);

    void Update() override;

private:
    void Pulse();
    void CountOn();
    void Settle();

    bool animate = false;
    float alpha = 0;
    float index = 0;  ///< Seconds into the pulse.
    float time = 0;   ///< Of the count, 0..1.
    float coin_to_add = 0;
    float coin_added = 0;
    int previous_coin = 0;
    int frames = 0;  ///< Since the last call.
    Color startColor;
};

}  // namespace roam
