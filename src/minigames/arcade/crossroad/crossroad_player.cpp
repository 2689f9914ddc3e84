// The least that the minigame frame calls of this game; the game itself is still to come.

#include "minigames/arcade/crossroad/crossroad_player.h"
#include "minigames/arcade/crossroad/crossroad_game.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/start_call.h"
#include "platform/rooms/network_view.h"
#include "platform/scene/type.h"
#include "sharedplay/chat_bubble.h"

namespace roam {

ROAM_COMPONENT(CrossRoadPlayer);

void CrossRoadPlayer::Describe(Type<CrossRoadPlayer>& type) {
    type.Field("chatReceiver", &CrossRoadPlayer::chatReceiver);
    type.RemoteCall("CrossRoadStart", &CrossRoadPlayer::CrossRoadStart)
        .ByMaster()
        .Views(4)
        .Ints(4, -1000, 1000)
        .Ints(1024, -1000, 1000)
        .Ints(1024, 0, 1)
        .Reals(1024, -1000, 1000);
}

void CrossRoadPlayer::Wake() { view = object->Find<NetworkView>(); }

void CrossRoadPlayer::DoStart(const std::vector<int>& playerIDs, const std::vector<int>& startPositions,
                              const std::vector<int>& levelGen, const std::vector<bool>& coinGen,
                              const std::vector<float>& animShift) {
    if (view && view->IsMine())
        view->Call(To::All, "CrossRoadStart", playerIDs, startPositions, levelGen, coinGen, animShift);
}

void CrossRoadPlayer::CrossRoadStart(const std::vector<int>& playerIDs, const std::vector<int>& startPositions,
                                     const std::vector<int>& levelGen, const std::vector<bool>& coinGen,
                                     const std::vector<float>& animShift, const CallInfo& info) {
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    if (!AcceptStartCall(info) || !lobby || static_cast<int>(playerIDs.size()) != lobby->playerCount ||
        startPositions.size() != playerIDs.size()) {
        return;
    }
    if (const Ref<CrossRoadGame> race = CrossRoadGame::Instance()) {
        race->playerIDs = playerIDs;
        race->levelGenMulti = levelGen;
        race->coinGen = coinGen;
        race->tileAnimShift = animShift;
    }
    lobby->startPositions = startPositions;
    lobby->StartButton();
}

}  // namespace roam
