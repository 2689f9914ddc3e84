#include "avatar/popup_backdrop.h"
#include "core/hud_state.h"
#include "platform/scene/type.h"
#include "platform/ui/group.h"

namespace roam {

/// An interface element that is drawn over the scene but stays out of the HUD's fading, such as the record button or
/// the letter's envelope: while a popup dims the scene it is dimmed as well, and takes no touch, as the scene does.
class DimsWithScene : public Component {
public:
    static void Describe(Type<DimsWithScene>& type) { type.Field("stopsRecording", &DimsWithScene::stopsRecording); }

    void Wake() override {
        group = object->Find<WidgetGroup>();
        if (!group) group = object->Add<WidgetGroup>();
    }

    void Update() override {
        const HudState* const hud = HudState::Current();
        const bool dimmed = IsSceneDimmed() && !(stopsRecording && hud && hud->isRecording);
        group->alpha = dimmed ? kDimmedAlpha : 1;
        group->catchesTouches = !dimmed;
    }

private:
    /// Over the overlay's shade, as much of the element shows as of the scene beneath it.
    static constexpr float kDimmedAlpha = 0.45f;

    /// It is the way to end a recording, which holds the scene still and dimmed while it runs.
    bool stopsRecording = false;
    Ref<WidgetGroup> group;
};
ROAM_COMPONENT(DimsWithScene);

}  // namespace roam
