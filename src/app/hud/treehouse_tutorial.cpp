/*
 * Walks a new player through furnishing the treehouse, one step at a time, with the current step
 * kept in gin. TreehouseTutorialUpdate reads that step and shows its panel or points the hand,
 * without moving on. CompleteTreehouseTutorialState moves on by one when the step it is told of is
 * the current one. Closing a panel reports the current step itself, so both ways forward pass
 * through the same checks.
 */
#include "app/build_mode.h"
#include "app/hud.h"
#include "app/hud/shared.h"
#include "avatar/popup_backdrop.h"
#include "core/audio/audio_system.h"
#include "items/room_manager.h"
#include "platform/log.h"
#include "progression/gifts/reveal.h"

namespace roam {
using namespace hud;
using enum TreehouseTutorialState;
namespace {

constexpr Vec2 kSofaSlotPlace{-700, -330};
// Indexed by the number of the step, so the order must stay that of the enum.
constexpr const char* kStepNames[] = {"WELCOME", "BUILDMODE",  "TAPONSOFA",      "SELECTSOFA",
                                      "SOFAOK",  "BUILDCLOSE", "TUTORIALENDTEXT"};

}  // namespace

void main_ui::TreehouseTutorialUpdate() {
    if (!CanShowHint() || !InTreehouse() || NetworkRoomManager::IsOutdoors()) return;
    // A first visit also reveals the dolls who live here, over the very buttons that the hand points at.
    if (reveal::IsRevealActive()) return;
    switch (gin::GetTreehouseTutorialState()) {
        case WELCOME:
            // The welcome waits while the inventory is open, and the avatar is not held until
            // then.
            if (IsInventoryShown()) return;
            HoldAvatar(true);
            LockControls(true);
            return ShowTutorial("TREEHOUSE_WELCOME");
        case BUILDMODE: SetFlag("build", true); return PointAt(BuildModePart(&BuildMode::Button), {});
        case TAPONSOFA: return PointAtSlot("treehouse_sofa", kSofaSlotPlace);
        case SELECTSOFA: return PointAtPickerItem("sofa_normal_01");
        case SOFAOK: return PointAtAcceptButton();
        case BUILDCLOSE: return PointAt(BuildModePart(&BuildMode::CloseButton), {.flipped = true});
        case TUTORIALENDTEXT:
            if (!IsInventoryShown()) ShowTutorial("TREEHOUSE_TUTORIAL_END");
            return;
        case FINISHED:
        case MULTI: return;
    }
}

// A step that is reported twice counts once: after SOFAOK the state is BUILDCLOSE, so a second
// SOFAOK no longer matches and returns.
void main_ui::CompleteTreehouseTutorialState(TreehouseTutorialState step) {
    // Build mode reports its steps in the town too, where they must not count.
    if (!InTreehouse() || step != gin::GetTreehouseTutorialState() || step < WELCOME || step >= FINISHED) return;
    if (step == WELCOME) {
        Log::Info("Treehouse tutorial started");
        LogEvent("treehouse_tut_started");
    }
    HideHint();
    const int number = static_cast<int>(step);
    Log::Debug("TUTORIAL COMPLETED: ", kStepNames[number]);
    // Adding one relies on the steps being consecutive in the enum.
    gin::SetTreehouseTutorialState(static_cast<TreehouseTutorialState>(number + 1));
    if (step != TUTORIALENDTEXT) return;

    ShowBanner();
    Log::Info("Treehouse tutorial finished");
    // Releases the hold that WELCOME put on the avatar, which lasts through the steps between.
    HoldAvatar(false);
    LogEvent("treehouse_tut_finished");
}

void main_ui::onCloseTreehouseTutorial() {
    if (!tutorialDisabledClose) CompleteTreehouseTutorialState(gin::GetTreehouseTutorialState());
    AudioSystem::PlaySound(SoundEffect::UI_TUTORIAL_CLOSE);
}

}  // namespace roam
