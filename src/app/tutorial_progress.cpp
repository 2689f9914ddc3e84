/*
 * Each frame turns the current tutorial step into a target fill, by a table of straight lines, and
 * eases the image towards it.
 */
#include "core/game_state.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"

namespace roam {

/// Fills its image as the town tutorial advances.
class tutorialprogress : public Component {
public:
    void Update() override {
        const auto bar = object->Find<Image>();
        const float target = FillAt(static_cast<int>(gin::GetTutorialState()));
        // The bar covers a share of the remaining distance, not a fixed amount: a frame of 0.05
        // seconds closes a tenth of the gap.
        bar->SetFillAmount(Lerp(bar->FillAmount(), target, Time::Delta() * kEasingRate));
    }

private:
    static constexpr float kEasingRate = 2;

    /// Up to `lastStep` the fill is a line through `fill` at `step`.
    struct Stretch {
        int lastStep;
        int step;
        float fill;
        float perStep;
    };
    static constexpr Stretch kStretches[] = {{33, 31, 0, 0.043666665f},  {34, 34, 0.283f, 0},
                                             {46, 38, 0.283f, 0.03125f}, {52, 47, 0.569f, 0.015125f},
                                             {53, 53, 0.84f, 0},         {55, 50, 0.84f, 0.011555559f}};
    static constexpr float kFinalFill = 0.944f;

    static float FillAt(int step) {
        // The first stretch whose lastStep is not passed wins, so the table must stay in ascending
        // order. Step 40 falls in the one ending at 46: 0.283 + (40 - 38) * 0.03125 = 0.3455.
        for (const Stretch& stretch : kStretches) {
            if (step <= stretch.lastStep)
                return stretch.fill + static_cast<float>(step - stretch.step) * stretch.perStep;
        }
        return kFinalFill;
    }
};

ROAM_COMPONENT(tutorialprogress);

}  // namespace roam
