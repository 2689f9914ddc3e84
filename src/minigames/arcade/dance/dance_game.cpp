/*
 * Runs a dance round as a state machine stepped by Update: a short start and intro, then play, a
 * closing delay and the results. During play the song's clock moves a ring of targets along the
 * bar; each target that reaches the kill point returns to the spawn point with the next track
 * value. The array targetTypes joins the two judges: a button press and a target leaving the
 * window both read it, and both blank a move once it is judged. Scores are kept in the lobby's
 * player rows, not here. A solo round drives its dolls directly, while a room round reports moves
 * and misses through DancePlayer.
 */
#include "minigames/arcade/dance/dance_game.h"

#include <algorithm>
#include <cmath>

#include "core/audio/audio_system.h"
#include "items/room_manager.h"
#include "minigames/arcade/dance/dance_parts.h"
#include "minigames/arcade/dance/dance_player.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_finish.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/rooms/network_view.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/storage/preferences.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "player/player_controller.h"

namespace roam {
namespace {

// Sounds of the scene's minigame list.
constexpr int kHitSound = 0;
constexpr int kSpecialSound = 1;
constexpr int kMissSound = 2;
constexpr int kStartSound = 3;

constexpr float kStartDelay = 0.5f;
constexpr float kEndDelay = 3;
// Seconds after a miss in which a target that slips past, or a press with no target in the window,
// is not charged as another miss.
constexpr float kMissTimeOut = 1.5f;
constexpr float kButtonPairDelay = 0.3f;
constexpr float kCenterInterval = 5;
constexpr float kFadeSeconds = 6.5f;
constexpr float kFadePerSecond = 0.16f;
// An index into dancePositions, which therefore needs at least seven entries before SpawnDancers
// creates a doll.
constexpr int kCenterSpot = 6;
constexpr const char* kHighScoreKey = "dance_highscore";

Ref<PlayerControlMain> ControlOf(const Ref<Object>& character) {
    return character ? character->Find<PlayerControlMain>() : nullptr;
}

// Points into the lobby's own list, so use it at once and do not keep it past a change to that
// list. It is null without a lobby or for a row outside the list, and callers must check.
MinigameStartPopup::MinigamePlayer* Row(int row) {
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    return lobby && HasIndex(lobby->players, row) ? &lobby->players[row] : nullptr;
}

int ScoreOf(int row) {
    const auto* player = Row(row);
    return player ? player->score : 0;
}

int OwnViewID() {
    const Ref<Object> own = Minigame::OwnPlayer();
    const Ref<NetworkView> view = own ? own->Find<NetworkView>() : nullptr;
    return view ? view->Id() : 0;
}

Ref<DancePlayer> OwnDancePlayer() {
    const Ref<Object> own = Minigame::OwnPlayer();
    return own ? own->Find<DancePlayer>() : nullptr;
}

}  // namespace

ROAM_COMPONENT(DanceGame);

void DanceGame::Describe(Type<DanceGame>& type) {
    type.Field("currentState", &DanceGame::currentState).InspectOnly();
    type.Field("playerCount", &DanceGame::playerCount).InspectOnly();
    type.Field("playerBoards", &DanceGame::playerBoards);
    type.Field("playerRenders", &DanceGame::playerRenders);
    type.Field("playerNames", &DanceGame::playerNames);
    type.Field("playerScores", &DanceGame::playerScores).Required();
    type.Field("specialStars", &DanceGame::specialStars).Required();
    type.Field("recordText", &DanceGame::recordText);
    type.Field("buttonSprites", &DanceGame::buttonSprites).Required();
    type.Field("targetHitSprites", &DanceGame::targetHitSprites).Required();
    type.Field("targetMissSprites", &DanceGame::targetMissSprites).Required();
    type.Field("targets", &DanceGame::targets).Required();
    type.Field("moveButtons", &DanceGame::moveButtons).Required();
    type.Field("dancingCharacters", &DanceGame::dancingCharacters).InspectOnly();
    type.Field("dancePositions", &DanceGame::dancePositions).Required();
    type.Field("specialButton", &DanceGame::specialButton).Required();
    type.Field("leftLights", &DanceGame::leftLights);
    type.Field("rightLights", &DanceGame::rightLights);
    type.Field("lightBlinkers", &DanceGame::lightBlinkers);
    type.Field("leftBlinkerSprites", &DanceGame::leftBlinkerSprites);
    type.Field("rightBlinkerSprites", &DanceGame::rightBlinkerSprites);
    type.Field("targetTypes", &DanceGame::targetTypes).InspectOnly();
    type.Field("generatedTrack", &DanceGame::generatedTrack).InspectOnly();
    type.Field("playSpeed", &DanceGame::playSpeed).InspectOnly();
    type.Field("spawnPos", &DanceGame::spawnPos).Required();
    type.Field("killPos", &DanceGame::killPos).Required();
    type.Field("targetCircle", &DanceGame::targetCircle).Required();
    type.Field("playBar", &DanceGame::playBar).Required();
    type.Field("playBarLights", &DanceGame::playBarLights);
    type.Field("effects", &DanceGame::effects);
    type.Field("song", &DanceGame::song).Required();
    type.Field("bpm", &DanceGame::bpm);
    type.Field("timeOut", &DanceGame::timeOut).InspectOnly();
    type.Field("baseScore", &DanceGame::baseScore);
    type.Field("specialScore", &DanceGame::specialScore);
    type.Field("combo", &DanceGame::combo).InspectOnly();
    type.Field("life", &DanceGame::life).InspectOnly();
    type.Field("comboText", &DanceGame::comboText);
    type.Field("hitScorePref", &DanceGame::hitScorePref).Required();
    type.Field("playTime", &DanceGame::playTime).InspectOnly();
    type.Field("popupActive", &DanceGame::popupActive).InspectOnly();
    type.Field("trackCounter", &DanceGame::trackCounter).InspectOnly();
    type.Field("computerAccuracy", &DanceGame::computerAccuracy);
    type.Field("moveHint", &DanceGame::moveHint);
    type.Property("songClock", &DanceGame::SongClock);
    type.Property("ownRow", &DanceGame::OwnRow);
    type.Method("PressMoveButton", &DanceGame::PressMoveButton);
    type.Method("SetPlayBarLights", &DanceGame::SetPlayBarLights);
    type.Method("InGameExitPopup", &DanceGame::InGameExitPopup);
}

// The three per-target arrays are sized to the targets so that one index serves them all, and
// dancingCharacters gets one empty slot for each dance position. The song's length is read here
// because the track and the round's duration are both worked out from it.
void DanceGame::Wake() {
    Singleton::Wake();
    if (IsDuplicate()) return;
    targetTypes.assign(targets.size(), dance::kBlank);
    computerJudged.assign(targets.size(), false);
    carriedMoves.assign(targets.size(), dance::kBlank);
    dancingCharacters.resize(dancePositions.size());
    if (song && song->GetSound()) songLength = song->GetSound()->Length();
}

void DanceGame::Start() {
    if (recordText) {
        recordText->SetText(Preferences::Has(kHighScoreKey) ? std::to_string(Preferences::GetInt(kHighScoreKey)) : "0");
    }
}

void DanceGame::End() {
    // A duplicate must not close the minigame, since the instance that stays is still running it.
    if (!IsDuplicate()) CloseMinigame(kGame);
}

// A posing game with computer dancers counts as solo too, so it makes its own track and saves its
// score like a round played alone.
bool DanceGame::IsSolo() const { return !roomRound; }

bool DanceGame::IsRoomGame() const { return !IsSolo(); }

int DanceGame::OwnRow() const { return ownSeat; }

// Targets move by the song's playback time, not the frame time, so a slow frame cannot pull them
// off the beat. With the clock at 10.00 and playback at 10.02 the step is 0.02 seconds; if
// playback jumps back, the step is 0 and the clock follows it.
float DanceGame::SongStep() {
    if (song && song->IsPlaying()) {
        const double now = song->PlaybackTime();
        const double step = std::max(0.0, now - songClock);
        songClock = now;
        return static_cast<float>(step);
    }
    // Once the song is silent the frame time takes over, so playTime still runs down and the round
    // can end.
    const float step = Time::Delta();
    songClock += step;
    return step;
}

void DanceGame::Update() {
    // Returning here freezes the state timer, the targets and the time-out along with the song, so
    // nothing is judged behind an open popup.
    if (popupActive) {
        if (song) song->Pause();
        return;
    }
    // Besides resuming after a popup, this runs in each unpaused frame outside INIT while the song
    // is not playing, so the calls below have to bear being repeated.
    if (song && !song->IsPlaying() && currentState != state::INIT) {
        song->UnPause();
        SetPlayerInfoPanels();
        playBar->SetBool("active", true);
        targetCircle->SetBool("active", true);
    }
    // The timer stops once it is below zero, and a state entered without setting it counts as
    // expired as soon as time passes.
    if (stateTimer >= 0) stateTimer -= Time::Delta();
    const bool expired = stateTimer < 0;

    switch (currentState) {
        case state::INIT:
        case state::RESULTS: break;
        case state::START:
            if (!expired) break;
            stateTimer = kStartDelay;
            currentState = state::INTRO;
            SetPlayerInfoPanels();
            playBar->SetBool("active", true);
            targetCircle->SetBool("active", true);
            AudioSystem::PlayMinigameSound(kStartSound);
            break;
        case state::INTRO:
            if (!expired) break;
            // A room's track has to be in place already, because a track made here would differ
            // from the one the others dance to.
            if (IsSolo()) GenerateTrack();
            SpawnDancers();
            currentState = state::PLAY;
            // Makes one beat equal to the spacing of two targets: at 120 bpm that is 2 beats a
            // second times 200, or 400 units a second.
            playSpeed = bpm / 60 * kTargetSpacing;
            playTime = songLength;
            // Reset before the song starts, so the first step in PLAY is measured from the song's
            // beginning.
            songClock = 0;
            if (song) song->Play();
            Dance(0, dance::kIdleDance);
            break;
        case state::PLAY: Play(SongStep()); break;
        case state::END:
            if (!expired) break;
            EndRound();
            break;
    }
}

// Plays one step of the round. Targets move first, so the hint and the check for the end see this
// step's positions and lives; a last life lost to a passing target ends the round in the same
// frame.
void DanceGame::Play(float dt) {
    if (!bIntroFinished) {
        uiTimer -= dt;
        // Buttons appear in pairs: with eight of them, after 1.5, 1.8, 2.1 and 2.4 seconds, and
        // the special button a frame after the last pair. The counter may step past an odd count,
        // hence the comparison with >= below.
        if (uiTimer < 0 && buttonCounter < Count(moveButtons)) {
            for (int i = buttonCounter; i < buttonCounter + 2 && i < Count(moveButtons); ++i) {
                if (moveButtons[i]) moveButtons[i]->SetActive(true);
            }
            buttonCounter += 2;
            uiTimer = kButtonPairDelay;
        } else if (buttonCounter >= Count(moveButtons)) {
            specialButton->object->SetActive(true);
            bIntroFinished = true;
        }
    }
    MoveTargets(dt);
    ShowHint();

    if (centerTimer > 0) {
        centerTimer -= dt;
    } else {
        MoveBestToCenter();
        centerTimer = kCenterInterval;
    }
    if (timeOut > 0) timeOut -= dt;

    playTime -= dt;
    // Whichever comes first, the song's end or the last life, stops the music and starts the three
    // seconds before EndRound. The return skips the fade, which would otherwise act on a stopped
    // song.
    if (playTime <= 0 || life < 1) {
        if (const Ref<PlayerControlMain> first =
                ControlOf(dancingCharacters.empty() ? nullptr : dancingCharacters[OwnRow()]))
            first->StopDancing();
        stateTimer = kEndDelay;
        if (song) song->Stop();
        currentState = state::END;
        return;
    }
    if (playTime < kFadeSeconds && song) song->volume = std::max(0.0f, song->volume - kFadePerSecond * dt);

    // The special move is there to be pressed at the top of the combo only.
    if (specialButton->object->IsActiveInHierarchy()) {
        const bool disabled = combo != dance::kMaxCombo;
        // The animator is told when the value changes, and once at the start whatever the value,
        // which is what specialKnown is for.
        if (!specialKnown || disabled != specialDisabled) specialButton->SetBool("disabled", disabled);
        specialDisabled = disabled;
        specialKnown = true;
    }
}

// Positions on the bar are compared as local x, so the targets, the circle and the spawn and kill
// points must share one parent space.
float DanceGame::CircleX() const { return targetCircle->object->LocalPosition().x; }
float DanceGame::TargetX(int target) const { return targets[target]->LocalPosition().x; }

void DanceGame::SetTargetX(int target, float x) {
    const Vec3 at = targets[target]->LocalPosition();
    targets[target]->SetLocalPosition({x, at.y, at.z});
}

// Moves the ring of targets one step to the left and judges those that have passed. Each target
// follows the one before it in the list, and the first follows the last, so the order of the list
// is the order of the beats.
void DanceGame::MoveTargets(float dt) {
    const int count = Count(targets);
    const float spawnX = spawnPos->LocalPosition().x;
    const float killX = killPos->LocalPosition().x;
    const float step = playSpeed * dt;
    for (int i = 0; i < count; ++i) {
        const int previous = (i + count - 1) % count;
        const float x = TargetX(i);
        // Exact comparison works because a returning target is given this very value. Such a
        // target waits here until the one before it is a full beat ahead.
        if (x == spawnX) {
            const float gap = x - TargetX(previous);
            // A target leaves the spawn point exactly one beat behind the one before, which has already moved this
            // frame unless it comes later in the ring; so the targets keep to the song however the frames fall.
            if (gap >= kTargetSpacing) SetTargetX(i, TargetX(previous) + kTargetSpacing - (previous > i ? step : 0));
        } else {
            SetTargetX(i, x - step);
        }
        if (TargetX(i) <= killX) {
            SetTargetX(i, spawnX);
            SetTargetType(i);
        }
        // Comes after the move and before the miss check, so the computers see the target's new
        // position in this same frame.
        ComputersDance(i);
        // A target exactly 40 units past the centre can no longer be pressed but is not yet
        // missed. During the time-out its move stays in place, so it is still charged if the
        // time-out ends before the target reaches the kill point.
        if (TargetX(i) < CircleX() - kWindow && targetTypes[i] >= 1 && timeOut <= 0) PassedMiss(i);

        blinkTimer -= dt;
        if (blinkTimer <= 0) {
            for (int side = 0; side < Count(lightBlinkers); ++side) {
                const auto& sprites = side == 0 ? leftBlinkerSprites : rightBlinkerSprites;
                if (!lightBlinkers[side] || sprites.size() < 2) continue;
                lightBlinkers[side]->sprite = lightBlinkers[side]->sprite == sprites[0] ? sprites[1] : sprites[0];
            }
            blinkTimer = bpm / 60;
        }
        // Combo 1 lights none; combo 4 lights the first three on both sides.
        for (int j = 0; j < Count(leftLights); ++j) leftLights[j]->SetActive(j < combo - 1);
        for (int j = 0; j < Count(rightLights); ++j) rightLights[j]->SetActive(j < combo - 1);
        for (const Ref<Image>& blinker : lightBlinkers) {
            if (blinker) blinker->SetFillAmount(dance::BlinkerFill(combo));
        }
    }
}

// Uses the same strict window as PressMoveButton, so the glow shows just while a press would
// count. It stays hidden while the button it points to has not appeared yet.
void DanceGame::ShowHint() {
    if (!moveHint) return;
    int move = dance::kBlank;
    for (int i = 0; i < Count(targets); ++i) {
        if (std::abs(TargetX(i) - CircleX()) < kWindow && targetTypes[i] >= 1) move = targetTypes[i];
    }
    const bool shown = HasIndex(moveButtons, move - 1) && moveButtons[move - 1]->IsActiveInHierarchy();
    // The glow takes the button's x and y but keeps its own depth.
    if (shown) moveHint->SetPosition(moveButtons[move - 1]->Position().WithZ(moveHint->Position().z));
    if (moveHint->IsActive() != shown) moveHint->SetActive(shown);
}

// Gives a returning target the next value of the track. Values are taken in the order in which
// targets reach the kill point, so calling this at another time would shift the rest of the track
// by a beat.
void DanceGame::SetTargetType(int x) {
    const int value = dance::TrackValue(generatedTrack, trackCounter);
    const Ref<Image> image = targets[x]->Find<Image>();
    if (image) {
        // An outro beat hides the image, so it must be switched on again for other values. The
        // button sprites are indexed by the value itself, the hit and miss sprites by the value
        // less one.
        image->SetEnabled(value != dance::kOutro);
        if (value != dance::kOutro && HasIndex(buttonSprites, value)) image->sprite = buttonSprites[value];
    }
    targetTypes[x] = value;
    // This copy outlasts the blanking of targetTypes by a press or a miss, and the computers dance
    // from it.
    carriedMoves[x] = value;
    computerJudged[x] = false;
    ++trackCounter;
}

void DanceGame::ComputersDance(int target) {
    // A computer dancer of a posing game dances each move as its target crosses the middle of the circle.
    if (computers.empty() || computerJudged[target] || TargetX(target) > CircleX()) return;
    // Marked before the move is looked at, so a target is judged once per trip even when it
    // carries none; SetTargetType clears the mark.
    computerJudged[target] = true;
    // The child's own hit or miss has already cleared the target by now; the computers dance what it asked for.
    const int move = carriedMoves[target];
    if (move < 1) return;
    for (int c = 0; c < Count(computers); ++c) {
        // Row 0 is the child's own, so the first computer sits in row 1.
        const int row = c + 1;
        auto* player = Row(row);
        if (!player) continue;
        ComputerDancer& dancer = computers[c];
        if (Random::Real() < computerAccuracy) {
            // The combo counts before it is raised, as in GetScore: at base score 10 and combo 3
            // the hit pays 30 and the combo becomes 4.
            player->score += baseScore * dancer.combo;
            dancer.combo = std::min(dancer.combo + 1, dance::kMaxCombo);
            Dance(row, move);
        } else {
            dancer.combo = 1;
            Dance(row, dance::kFailedStep);
        }
        ShowScore(row);
    }
}

// Charges a move that left the window unpressed: a life, the combo and a time-out. The target is
// blanked so that the next frame does not charge it again.
void DanceGame::PassedMiss(int target) {
    timeOut = kMissTimeOut;
    targetCircle->SetTrigger("miss");
    --life;
    specialStars->activeStars = life;
    specialStars->SetStars();
    Stumble();
    const int move = targetTypes[target];
    if (const Ref<Image> image = targets[target]->Find<Image>(); image && HasIndex(targetMissSprites, move - 1))
        image->sprite = targetMissSprites[move - 1];
    targetTypes[target] = dance::kBlank;
    LoseCombo();
    AudioSystem::PlayMinigameSound(kMissSound);
}

// Takes the life and starts the time-out but leaves the combo and the target to the caller.
// Without the stumble, the doll is moved directly and DoMiss is not called, even in a room.
void DanceGame::PressMiss(bool withStumble) {
    AudioSystem::PlayMinigameSound(kMissSound);
    targetCircle->SetTrigger("miss");
    --life;
    specialStars->activeStars = life;
    specialStars->SetStars();
    timeOut = kMissTimeOut;
    if (withStumble) {
        Stumble();
    } else {
        Dance(OwnRow(), dance::kFailedStep);
    }
}

void DanceGame::LoseCombo() {
    // The combo multiplies points, so its lowest value is 1, not 0.
    combo = 1;
    playBar->SetTrigger("lose_combo");
    if (comboText) comboText->SetText(std::to_string(combo) + "x");
}

void DanceGame::Stumble() {
    if (IsSolo()) {
        Dance(0, dance::kFailedStep);
    } else if (const Ref<DancePlayer> own = OwnDancePlayer()) {
        own->DoMiss(OwnViewID());
    }
}

// An empty slot or a doll without its control is passed over, so a round can run while some
// dancers are still absent.
void DanceGame::Dance(int slot, int move) {
    if (!HasIndex(dancingCharacters, slot)) return;
    if (const Ref<PlayerControlMain> dancer = ControlOf(dancingCharacters[slot])) dancer->Dance(move);
}

// Judges one press against the targets in the window. A judged move is blanked, so pressing again
// while that target is still inside finds no move and costs a life; the time-out does not spare
// such a press.
void DanceGame::PressMoveButton(int button) {
    if (currentState != state::PLAY || popupActive) return;
    bool inWindow = false;
    for (int i = 0; i < Count(targets); ++i) {
        if (std::abs(TargetX(i) - CircleX()) >= kWindow) continue;
        inWindow = true;
        const int value = targetTypes[i];
        const Ref<Image> image = targets[i]->Find<Image>();
        const bool carriesMove = value >= 1 && value <= dance::kMoves;
        // The special button accepts whichever move the target carries, and then the combo starts
        // again from 1.
        if (button == dance::kSpecial && carriesMove) {
            const Ref<NetworkRoomManager> rooms = NetworkRoomManager::Instance();
            if (const Ref<PlayerControlMain> own = ControlOf(rooms ? rooms->localPlayer : nullptr))
                own->Activity(targetCircle->object->Position());
            targetCircle->SetTrigger("hit");
            if (image && HasIndex(targetHitSprites, value - 1)) image->sprite = targetHitSprites[value - 1];
            targetTypes[i] = dance::kBlank;
            GetScore(dance::kSpecial);
            LoseCombo();
        } else if (button == dance::kSpecial) {
            // On a blank, or on a hidden outro beat, which asks for nothing either.
            PressMiss(false);
            LoseCombo();
        } else if (carriesMove && button == value) {
            targetCircle->SetTrigger("hit");
            if (image && HasIndex(targetHitSprites, value - 1)) image->sprite = targetHitSprites[value - 1];
            GetScore(value);
            targetTypes[i] = dance::kBlank;
        } else {
            PressMiss(true);
            LoseCombo();
            if (carriesMove) {
                if (image && HasIndex(targetMissSprites, value - 1)) image->sprite = targetMissSprites[value - 1];
                // Blanked so that the wrong press costs one life, and MoveTargets does not take a
                // second one when the target leaves the window.
                targetTypes[i] = dance::kBlank;
            }
        }
    }
    // With no target in the window, a press is a miss only when the time-out has run below zero,
    // so repeated presses right after a miss do not drain the lives.
    if (!inWindow && timeOut < 0) {
        PressMiss(true);
        LoseCombo();
    }
}

// Pays for a hit and then changes the combo. At base score 10 the first hits in a row pay 10, 20
// and 30; a special at combo 4 pays 50 times 4, or 200, and resets the combo.
void DanceGame::GetScore(int moveType) {
    const int row = OwnRow();
    auto* player = Row(row);
    const Ref<Object> label =
        Instantiate(hitScorePref, {.parent = targetCircle->object, .position = targetCircle->object->Position()});
    // Set after parenting, so the label sits on the circle's centre at normal size.
    label->SetLocalPosition({});
    label->SetLocalScale({1, 1, 1});
    int points = 0;
    if (moveType == dance::kSpecial) {
        AudioSystem::PlayMinigameSound(kSpecialSound);
        if (effects) effects->SetTrigger("effect_01");
        points = specialScore * combo;
        combo = 1;
        playBar->SetTrigger("lose_combo");
    } else {
        AudioSystem::PlayMinigameSound(kHitSound);
        points = baseScore * combo;
        if (combo < dance::kMaxCombo) ++combo;
        playBar->SetTrigger("get_combo");
    }
    if (player) player->score += points;
    if (const Ref<DanceTargetScore> floating = label->Find<DanceTargetScore>())
        floating->scoreText->SetText(std::to_string(points));
    if (comboText) comboText->SetText(std::to_string(combo) + "x");
    if (IsSolo()) {
        Dance(0, moveType);
        ShowScore(0);
    } else if (const Ref<DancePlayer> own = OwnDancePlayer()) {
        ShowScore(row);
        // Sends the new total, not the points gained. ReceiveMove overwrites the row with it, so a
        // repeated message does no harm and a later one makes up for one that was lost.
        if (player) own->DoMove(player->viewID, player->score, moveType);
    }
}

void DanceGame::ShowScore(int row) {
    if (HasIndex(playerScores, row) && playerScores[row]) playerScores[row]->SetText(std::to_string(ScoreOf(row)));
}

// A solo round creates its dolls on this device at the centre spot, where they stay until
// MoveBestToCenter first places them. A room round creates just the doll of this device's row and
// announces it to the others.
void DanceGame::SpawnDancers() {
    const Ref<NetworkRoomManager> rooms = NetworkRoomManager::Instance();
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    if (!rooms || !HasIndex(dancePositions, kCenterSpot)) return;
    const Ref<Object> centre = dancePositions[kCenterSpot];
    if (IsSolo()) {
        for (int slot = 0; slot < playerCount && slot < Count(dancingCharacters); ++slot) {
            const Ref<Object> dancer = rooms->SpawnCurrentDoll(centre->Position(), false);
            if (!dancer) continue;
            dancer->SetLocalScale(centre->LocalScale());
            dancingCharacters[slot] = dancer;
            // The computers of a posing game dance as the children whose pictures were in the lobby.
            if (slot > 0 && lobby && HasIndex(lobby->fakeMultiCharacters, slot - 1)) {
                const Ref<PlayerControlMain> control = ControlOf(dancer);
                control->bAI = true;
                control->isNonMovingAI = true;
                control->SetCharacterByDescriptor(ControlOf(lobby->fakeMultiCharacters[slot - 1])->GetDescriptor());
            }
        }
        // One entry for each row after the child's: four players give three computers. In other
        // rounds the list stays empty and ComputersDance returns at once.
        if (lobby && lobby->bFakeMultiplayer) computers.assign(std::max(0, playerCount - 1), ComputerDancer{});
        return;
    }
    const int slot = OwnRow();
    if (!HasIndex(dancePositions, slot)) return;
    const Ref<Object> spot = dancePositions[slot];
    const Ref<Object> dancer = rooms->SpawnCurrentDoll(spot->Position(), true);
    if (!dancer) return;
    dancer->SetLocalScale(spot->LocalScale());
    dancingCharacters[slot] = dancer;
    const Ref<NetworkView> view = dancer->Find<NetworkView>();
    // The view ID lets AddDancers find this doll on another device and put it into the same slot.
    if (const Ref<DancePlayer> own = OwnDancePlayer(); own && view) own->DoAddDancer(slot, view->Id());
}

// Dancers level on the best score share the centre spot, so before anyone scores they are all sent
// there; the others go to the spot of their own slot. Wake gives both lists the same length, so
// the slot is a valid index into the positions.
void DanceGame::MoveBestToCenter() {
    int best = 0;
    for (int row = 0; row < playerCount; ++row) best = std::max(best, ScoreOf(row));
    for (int slot = 0; slot < playerCount && slot < Count(dancingCharacters); ++slot) {
        const Ref<PlayerControlMain> dancer = ControlOf(dancingCharacters[slot]);
        if (!dancer) continue;
        const Ref<Object> spot = ScoreOf(slot) == best ? dancePositions[kCenterSpot] : dancePositions[slot];
        dancer->object->SetPosition(spot->Position());
        // The control's own target moves along with the doll, so it does not keep pointing at the
        // old spot.
        dancer->targetPosition = spot->Position();
    }
}

void DanceGame::SetPlayerInfoPanels() {
    const Ref<NetworkRoomManager> rooms = NetworkRoomManager::Instance();
    for (int slot = 0; slot < Count(playerBoards); ++slot) {
        const bool active = slot < playerCount;
        if (playerBoards[slot]) playerBoards[slot]->SetBool("active", active);
        if (!active) continue;
        if (rooms && HasIndex(playerRenders, slot) && HasIndex(rooms->characterSlotTextures, slot))
            playerRenders[slot]->texture = rooms->characterSlotTextures[slot];
        if (const auto* player = Row(slot); player && HasIndex(playerNames, slot))
            playerNames[slot]->SetText(player->name.empty() ? MinigameStartPopup::BackendName() : player->name);
    }
}

void DanceGame::SetPlayBarLights() {
    // Combo 1 gives 0, combo 5 gives 0.5 and combo 9 fills the light. The divisor is a float
    // because whole-number division would give 0 up to combo 8.
    for (const Ref<Image>& light : playBarLights) light->SetFillAmount((combo - 1) / 8.0f);
}

void DanceGame::EndRound() {
    if (IsSolo()) {
        // The record is this device's best solo score; a guest's round is not its own to keep.
        const int score = ScoreOf(0);
        const bool hadRecord = Preferences::Has(kHighScoreKey);
        // Worked out before the score is stored, since afterwards the comparison would fail. A
        // first round is a record even at 0 points, while equalling the old record is not.
        const bool newRecord = !hadRecord || score > Preferences::GetInt(kHighScoreKey);
        if (newRecord) {
            Preferences::SetInt(kHighScoreKey, score);
            Preferences::Flush();
        }
        CallResults(newRecord);
    } else {
        LogMinigameScore(kGame, ScoreOf(OwnRow()));
    }
    // Leaving END keeps the next frame from recording the result a second time.
    currentState = state::RESULTS;
}

void DanceGame::CallResults(bool bHighScore) {
    const int score = ScoreOf(0);
    const int coins = dance::CoinsForScore(score);
    EndMinigame(kGame,
                {.score = score, .reward = MinigameReward{.coin = coins}, .result = coins, .newBest = bHighScore});
}

// The track gets one value per beat of the song but never fewer than kShortestTrack, which also
// covers a song whose length is 0.
void DanceGame::GenerateTrack() {
    playTime = songLength;
    dance::TrackWriter writer(std::max(dance::kShortestTrack, dance::BeatCount(songLength, bpm)));
    generatedTrack = writer.Generate();
}

void DanceGame::InGameExitPopup() {
    if (const Ref<MinigameExitPopup> popup = MinigameExitPopup::Instance()) popup->Activate();
}

void DanceGame::ClientStart(const std::vector<int>& masterTrack) {
    // The start comes once; a second one, late or repeated, changes nothing under way.
    if (currentState != state::INIT) return;
    // Stored before the lobby is started, because a room round does not generate a track when it
    // reaches PLAY.
    generatedTrack = masterTrack;
    if (const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance()) lobby->StartButton();
}

// The view ID picks the row, and that row is also the index of the score label and the dancer. An
// ID that no row holds changes nothing.
void DanceGame::ReceiveMove(int viewID, int score, int moveType) {
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    for (int row = 0; lobby && row < Count(lobby->players); ++row) {
        if (lobby->players[row].viewID != viewID) continue;
        lobby->players[row].score = score;
        ShowScore(row);
        Dance(row, moveType);
    }
}

void DanceGame::ReceiveMiss(int viewID) {
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    for (int row = 0; lobby && row < Count(lobby->players); ++row) {
        if (lobby->players[row].viewID == viewID) Dance(row, dance::kFailedStep);
    }
}

// Searches the scene's characters for the one with this view ID, so the doll must already exist on
// this device; if none matches, the slot keeps what it had.
void DanceGame::AddDancers(int dancerPos, int characterViewID) {
    if (!HasIndex(dancingCharacters, dancerPos)) return;
    for (const Ref<PlayerControlMain>& character : Scenes::FindAll<PlayerControlMain>()) {
        const Ref<NetworkView> view = character->object->Find<NetworkView>();
        if (view && view->Id() == characterViewID) dancingCharacters[dancerPos] = character->object;
    }
}

}  // namespace roam
