/*
 * Connects the scene's objects to the game: numbered columns, score displays, the scooter that
 * delivers chips, and the messages that carry moves between devices. A local move goes from DoMove
 * through the remote call to Match4Move, which finds the sender's seat and hands the column to
 * Match4Game::QueueMove. None of these parts changes the board itself.
 */
#include "minigames/board/match4/match4_parts.h"

#include <algorithm>
#include <string>

#include "core/audio/audio_system.h"
#include "minigames/board/match4/chip.h"
#include "minigames/board/match4/match4_game.h"
#include "minigames/framework/minigame_seat.h"
#include "platform/lists.h"
#include "platform/render/sprite.h"
#include "platform/rooms/network_view.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace roam {
namespace {

/// The most columns a board of any scene has; a move beyond is no move.
constexpr int kMostColumns = 16;

}  // namespace

ROAM_COMPONENT(Column);
ROAM_COMPONENT(Match4ScoreBoard);
ROAM_COMPONENT(Match4Scooter);
ROAM_COMPONENT(Match4Player);

void Column::Describe(Type<Column>& type) { type.Field("posInBoard", &Column::posInBoard).InspectOnly(); }

void Match4ScoreBoard::Describe(Type<Match4ScoreBoard>& type) {
    type.Field("digit10", &Match4ScoreBoard::digit10).Required();
    type.Field("digit1", &Match4ScoreBoard::digit1).Required();
    type.Field("colorDisplay", &Match4ScoreBoard::colorDisplay);
    type.Field("colors", &Match4ScoreBoard::colors);
    type.Method("SetScoreDisplay", &Match4ScoreBoard::SetScoreDisplay);
}

// Shows the last two digits: 3 gives "0" and "3", 123 gives "2" and "3". A negative score shows as
// zero.
void Match4ScoreBoard::SetScoreDisplay(int _time) {
    const int value = std::max(_time, 0);
    if (digit1) digit1->SetText(std::to_string(value % 10));
    if (digit10) digit10->SetText(std::to_string(value % 100 / 10));
}

void Match4ScoreBoard::ShowColour(int character) {
    // A character without a sprite in the list leaves the image as it was.
    if (colorDisplay && HasIndex(colors, character)) colorDisplay->sprite = colors[character];
}

void Match4Scooter::Describe(Type<Match4Scooter>& type) {
    type.Method("InPos", &Match4Scooter::InPos);
    type.Method("PlaySound", &Match4Scooter::PlaySound);
}

void Match4Scooter::InPos() {
    // Until this is set, PickUp skips the chip and the computer holds its move.
    if (chip) chip->drag = true;
}

void Match4Scooter::PlaySound(int clip) { AudioSystem::PlayMinigameSound(clip); }

void Match4Player::Describe(Type<Match4Player>& type) {
    // The range here is only an outer bound. QueueMove checks the column against the number the
    // scene really has.
    type.RemoteCall("Match4Move", &Match4Player::Match4Move).ByOwner().Int(0, kMostColumns - 1);
}

void Match4Player::Wake() { view = object->Find<NetworkView>(); }

void Match4Player::DoMove(int column) {
    if (view && view->IsMine()) view->Call(To::All, "Match4Move", column);
}

void Match4Player::Match4Move(int column, const CallInfo& info) {
    const Ref<Match4Game> game = Match4Game::Instance();
    // The sender's own device dropped its chip already.
    const int seat = MinigameSeat::SenderRow(view, info);
    if (!game || !game->isMulti || seat < 0 || seat > 1) return;
    game->QueueMove(seat, column);
}

}  // namespace roam
