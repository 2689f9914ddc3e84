/*
 * Carries the dance game's calls between the devices of a room. The `Do` methods send from the
 * player object that this device owns, and the handlers of the same calls check the sender and
 * pass the values to the `DanceGame` instance. Since the sender receives its own call too, its
 * move takes the same path as everyone else's. Both sides rely on the `view` that `Wake` finds.
 */
#include "minigames/arcade/dance/dance_player.h"

#include "minigames/arcade/dance/dance_game.h"
#include "minigames/arcade/dance/dance_track.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/start_call.h"
#include "platform/lists.h"
#include "platform/rooms/network_view.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

constexpr size_t kLongestTrack = 1024;
constexpr int kHighestScore = 1'000'000;
constexpr int kDanceSpots = 8;

}  // namespace

ROAM_COMPONENT(DancePlayer);

// The limits after each call follow the order of its parameters, so a new parameter needs its
// limit in the same place. `DanceMove`, for example, lists the view, the score and then the move.
void DancePlayer::Describe(Type<DancePlayer>& type) {
    type.RemoteCall("DanceStart", &DancePlayer::DanceStart)
        .ByMaster()
        .Ints(kLongestTrack, dance::kOutro, dance::kMoves);
    type.RemoteCall("DanceMove", &DancePlayer::DanceMove)
        .ByOwner()
        .View()
        .Int(0, kHighestScore)
        .Int(1, dance::kSpecial);
    type.RemoteCall("DanceMiss", &DancePlayer::DanceMiss).ByOwner().View();
    type.RemoteCall("DanceAddDancer", &DancePlayer::DanceAddDancer).ByOwner().Int(0, kDanceSpots - 1).View();
}

void DancePlayer::Wake() { view = object->Find<NetworkView>(); }

void DancePlayer::DoStart(const std::vector<int>& masterTrack) {
    if (view && view->IsMine()) view->Call(To::All, "DanceStart", masterTrack);
}

// `viewID` must be the ID of this object's own view, or `IsSendersOwn` drops the call on each
// device that gets it.
void DancePlayer::DoMove(int viewID, int score, int moveType) {
    if (view && view->IsMine()) view->Call(To::All, "DanceMove", viewID, score, moveType);
}

void DancePlayer::DoMiss(int viewID) {
    if (view && view->IsMine()) view->Call(To::All, "DanceMiss", viewID);
}

void DancePlayer::DoAddDancer(int dancerPos, int characterViewID) {
    if (view && view->IsMine()) view->Call(To::All, "DanceAddDancer", dancerPos, characterViewID);
}

// Three things must agree: the ID in the call, the object it arrived on and the owner of that
// object.
bool DancePlayer::IsSendersOwn(int viewID, const CallInfo& info) const {
    return view && viewID == view->Id() && info.sender == view->Owner();
}

// The track is checked first, so `AcceptStartCall` is not even asked about one that cannot be
// danced.
void DancePlayer::DanceStart(const std::vector<int>& masterTrack, const CallInfo& info) {
    // A track that cannot be danced starts nothing; the lobby's fallback takes the players out.
    if (!dance::IsValidTrack(masterTrack) || !AcceptStartCall(info)) return;
    if (const Ref<DanceGame> game = DanceGame::Instance()) game->ClientStart(masterTrack);
}

void DancePlayer::DanceMove(int viewID, int score, int moveType, const CallInfo& info) {
    if (!IsSendersOwn(viewID, info)) return;
    if (const Ref<DanceGame> game = DanceGame::Instance()) game->ReceiveMove(viewID, score, moveType);
}

void DancePlayer::DanceMiss(int viewID, const CallInfo& info) {
    if (!IsSendersOwn(viewID, info)) return;
    if (const Ref<DanceGame> game = DanceGame::Instance()) game->ReceiveMiss(viewID);
}

void DancePlayer::DanceAddDancer(int dancerPos, int characterViewID, const CallInfo& info) {
    // Only a figure of the sender's own, on the sender's own spot.
    const Ref<NetworkView> dancer = Rooms::FindView(characterViewID);
    // `characterViewID` belongs to the dancing figure, while the seat in the lobby holds the ID of
    // this player object; each is checked against its own.
    if (!view || !dancer || dancer->Owner() != info.sender) return;
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    if (!lobby || !HasIndex(lobby->players, dancerPos) || lobby->players[dancerPos].viewID != view->Id()) return;
    if (const Ref<DanceGame> game = DanceGame::Instance()) game->AddDancers(dancerPos, characterViewID);
}

}  // namespace roam
