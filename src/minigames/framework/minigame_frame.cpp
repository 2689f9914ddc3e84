#include "minigames/framework/minigame_frame.h"

#include "minigames/framework/fit_camera.h"
#include "minigames/framework/minigame.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

// After the platform's parts, the camera among them, and before the game's own.
constexpr int kBeforeTheGame = -500;

}  // namespace

ROAM_COMPONENT(MinigameFrame);

void MinigameFrame::Describe(Type<MinigameFrame>& type) { type.Order(kBeforeTheGame); }

void MinigameFrame::Wake() {
    const Ref<Minigame> game = Minigame::InScene();
    if (game && game->FitsCamera()) FitMinigameCamera();
}

}  // namespace roam
