// A bubbling flask on a burner: a click on the burner plays two seconds of bubbles. Only content refers to it.

#include <algorithm>
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

// Runs one effect from a single timer: fillTimer at 0 means idle, anything above it means a run is
// under way. Update polls the burner animator's bool click, then shows, tints and animates the two
// sprites until kBubbling has passed. It then hides both and sets the timer back to 0, ready for
// the next click.
constexpr float kBubbling = 2;          ///< Seconds from the click to the end.
constexpr float kOpaque = 1;            ///< Seconds before the fade-out begins.
constexpr float kBubbleFrameRate = 10;  ///< Frames a second.
constexpr float kTubeFrameRate = 5;
constexpr int kFrames = 5;

}  // namespace

class DollhouseBubbleFlask : public Component {
public:
    static void Describe(Type<DollhouseBubbleFlask>& type) {
        type.Field("bubbleObject", &DollhouseBubbleFlask::bubbleObject).Required();
        type.Field("tubeObject", &DollhouseBubbleFlask::tubeObject).Required();
        type.Field("burnerObject", &DollhouseBubbleFlask::burnerObject).Required();
        type.Field("bubbleSprites", &DollhouseBubbleFlask::bubbleSprites);
        type.Field("tubeSprites", &DollhouseBubbleFlask::tubeSprites);
        type.Field("fillTimer", &DollhouseBubbleFlask::fillTimer).InspectOnly();
    }

    void Update() override {
        if (fillTimer == 0) {
            if (!burnerObject->GetBool("click")) return;
            fillTimer += Time::Delta();
        }
        if (fillTimer > kBubbling) {
            bubbleObject->SetEnabled(false);
            tubeObject->SetEnabled(false);
            fillTimer = 0;
            return;
        }
        bubbleObject->SetEnabled(true);
        tubeObject->SetEnabled(true);
        Color shade = kWhite;
        // Past kOpaque the alpha falls from 1 to 0: at 1.25 s it is 2 - 1.25 = 0.75. The bool
        // click goes back to false here, before the timer returns to 0; an idle frame that still
        // found it true would start another run.
        if (fillTimer > kOpaque) {
            burnerObject->SetBool("click", false);
            burnerObject->SetBool("handled", false);
            shade = kWhite.WithAlpha(kBubbling - fillTimer);
        }
        bubbleObject->color = tubeObject->color = shade;
        // Bubbles wrap, while the tube stops on its last frame: at 1.25 s they show 12 % 5 = 2 and
        // min(6, 4) = 4.
        const int bubbleFrame = static_cast<int>(std::floor(fillTimer * kBubbleFrameRate)) % kFrames;
        const int tubeFrame = std::min(static_cast<int>(std::floor(fillTimer * kTubeFrameRate)), kFrames - 1);
        // A list with fewer than kFrames sprites leaves the previous sprite in place for the
        // frames it lacks.
        if (HasIndex(bubbleSprites, bubbleFrame)) bubbleObject->SetSprite(bubbleSprites[bubbleFrame]);
        if (HasIndex(tubeSprites, tubeFrame)) tubeObject->SetSprite(tubeSprites[tubeFrame]);
        fillTimer += Time::Delta();
    }

private:
    Ref<SpriteRenderer> bubbleObject;
    Ref<SpriteRenderer> tubeObject;
    Ref<Animator> burnerObject;
    std::vector<Asset<Sprite>> bubbleSprites;
    std::vector<Asset<Sprite>> tubeSprites;
    float fillTimer = 0;  ///< Seconds since the click; 0 while idle.
};
ROAM_COMPONENT(DollhouseBubbleFlask);

}  // namespace roam
