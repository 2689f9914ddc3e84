/*
 * Polls InstanceEvents each frame and shows the time left, a dance item's picture, or the scores
 * of a competition. Update passes the current event to ShowDance and ShowCompetition, which also
 * hide their parts when the event is another one. Scores go from Contestants through Board, whose
 * empty result means that there is nothing to rank yet.
 */
#include "sharedplay/event_screen.h"

#include <algorithm>
#include <utility>

#include "core/scene_state.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "player/player_controller.h"
#include "sharedplay/instance_events.h"

namespace roam {
namespace {

constexpr const char* kPictures = "packages/images/";

void Show(const Ref<Object>& part, bool shown) {
    // Accepts a missing part, and touches the object only on a real change, since this runs every
    // frame.
    if (part && part->IsActive() != shown) part->SetActive(shown);
}

/// The players whose scores the board shows. Scores are kept only on the device that plays them, so in a room the
/// board shows this player's own.
std::vector<projectorrenderer::Entry> Contestants() {
    std::vector<projectorrenderer::Entry> players;
    const auto add = [&](const PlayerControlMain& player) {
        players.push_back({player.competitionScore, player.characterName});
    };
    if (!SceneState::IsSinglePlay()) {
        // With no local player the list stays empty, which Board treats like a list without
        // scores.
        if (const Ref<PlayerControlMain> local = PlayerControlMain::Local()) add(*local);
        return players;
    }
    for (const Ref<PlayerControlMain>& player : Scenes::FindAll<PlayerControlMain>()) {
        if (!player->bAI) add(*player);
    }
    return players;
}

}  // namespace

ROAM_COMPONENT(projectorrenderer);

void projectorrenderer::Describe(Type<projectorrenderer>& type) {
    type.Field("timerText", &projectorrenderer::timerText).Required();
    type.Field("danceBG", &projectorrenderer::danceBG).Required();
    type.Field("danceIcon", &projectorrenderer::danceIcon).Required();
    type.Field("minigameBG", &projectorrenderer::minigameBG).Required();
    type.Field("leaderboardBG", &projectorrenderer::leaderboardBG).Required();
    type.Field("leaderboardText", &projectorrenderer::leaderboardText).Required();
}

std::string projectorrenderer::TimeText(int secondsLeft) {
    const int seconds = std::max(secondsLeft, 0);
    // 125 seconds give "02:05", and -3 gives "00:00".
    return Concat(ZeroPadded(seconds / 60, 2), ":", ZeroPadded(seconds % 60, 2));
}

std::string projectorrenderer::Board(std::vector<Entry> players) {
    // Also true for an empty list. Once somebody has scored, players with 0 can still take a line.
    if (std::ranges::none_of(players, [](const Entry& player) { return player.score != 0; })) return "";
    // By exchange, so that equal scores are never swapped with each other.
    for (size_t a = 0; a + 1 < players.size(); ++a) {
        for (size_t b = a + 1; b < players.size(); ++b) {
            if (players[a].score < players[b].score) std::swap(players[a], players[b]);
        }
    }
    std::string board;
    for (size_t place = 0; place < players.size() && place < kBoardLines; ++place) {
        board += Concat(place + 1, ". ", players[place].score, " ", players[place].name, "\n");
    }
    return board;
}

void projectorrenderer::Update() {
    const Ref<InstanceEvents> events = InstanceEvents::Instance();
    // Without an events object the screen keeps what it last showed.
    if (!events) return;
    timerText->SetText(TimeText(events->GetTimeLeft()));
    ShowDance(events->currentEvent == InstanceEvents::EventType::CLOTHINGDANCE, events->eventParameter);
    ShowCompetition(events->currentEvent == InstanceEvents::EventType::MINIGAMECOMPETITION);
}

void projectorrenderer::ShowDance(bool dance, const std::string& item) {
    // The active state of danceBG is the memory of whether the dance is showing, so the picture is
    // loaded once as the dance begins and not every frame.
    if (dance && !danceBG->IsActive()) {
        danceBG->SetActive(true);
        // Only an item of the catalogue names a picture: whatever else came from the room shows none.
        danceIcon->SetSprite(InstanceEvents::IsItemId(item) ? Load<Sprite>(kPictures + item) : Asset<Sprite>());
    } else if (!dance && danceBG->IsActive()) {
        danceBG->SetActive(false);
    }
}

void projectorrenderer::ShowCompetition(bool competition) {
    if (!competition) {
        Show(minigameBG, false);
        Show(leaderboardBG, false);
        return;
    }
    const std::string board = Board(Contestants());
    // The text is set before its background appears. An empty board swaps in the minigame picture
    // instead, so the two are not shown together.
    if (!board.empty()) leaderboardText->SetText(board);
    Show(leaderboardBG, !board.empty());
    Show(minigameBG, board.empty());
}

}  // namespace roam
