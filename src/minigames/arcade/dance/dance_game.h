#pragma once

#include <optional>
#include <vector>

#include "core/singleton.h"
#include "minigames/arcade/dance/dance_track.h"
#include "minigames/framework/minigame.h"
#include "platform/resources/asset.h"
#include "player/character_dresser.h"

namespace roam {

class Animator;
class DanceSpecialStars;
class Image;
class Label;
class SoundSource;
class Sprite;
class Template;
class Texture;

/// The dance game "dance": one song, and a move target for each of its beats sliding along the play bar toward the hit
/// circle. The matching move button pressed while a target is in the circle scores, times the combo, and the doll
/// dances the move; a miss costs one of three lives. The round ends with the song or the last life. In a room each
/// device dances the master's track and the moves and misses travel (`DancePlayer`).
class DanceGame : public Singleton<DanceGame>, public Minigame, public CharacterDresser {
public:
    static void Describe(Type<DanceGame>& type);

    void SeatsReady(MinigameStartPopup& lobby) override;
    void MasterStart(MinigameStartPopup& lobby) override;
    void SetPaused(bool paused) override;
    void Restart(const MinigameExitPopup& popup) override;
    /// With nobody left to dance with, the round ends where the player chooses to, back where it was entered from.
    void EndWithoutOthers() override;
    /// Its dancers are the dolls that it dressed; no other character of its scene is dressed.
    std::optional<bool> DressedDoll(const Ref<Object>& character) const override;

    enum class state { INIT, START, INTRO, PLAY, END, RESULTS };

    /// Its row of the minigame table.
    static constexpr char kGame[] = "dance";

    /// Units of the interface on either side of the circle's centre in which a target may be pressed; a target exactly
    /// so far off is outside.
    static constexpr float kWindow = 40;
    /// Units between two targets, which is one beat at `playSpeed`.
    static constexpr float kTargetSpacing = 200;

    void Wake() override;
    void Start() override;
    void Update() override;
    void End() override;

    void GenerateTrack();
    void SetTargetType(int x);
    /// A move button (1 to 8) or the special button (9).
    void PressMoveButton(int button);
    void GetScore(int moveType);
    void SpawnDancers();
    void MoveBestToCenter();
    void SetPlayerInfoPanels();
    void SetPlayBarLights();
    void CallResults(bool bHighScore);
    void InGameExitPopup();

    // From the network part.
    void ClientStart(const std::vector<int>& masterTrack);
    void ReceiveMove(int viewID, int score, int moveType);
    void ReceiveMiss(int viewID);
    void AddDancers(int dancerPos, int characterViewID);

    /// Seconds into the song: the clock that the targets keep to.
    double SongClock() const { return songClock; }
    /// The row of the local player in the lobby's table.
    int OwnRow() const;

    state currentState = state::INIT;
    int playerCount = 1;
    std::vector<Ref<Animator>> playerBoards;
    std::vector<Ref<Image>> playerRenders;
    std::vector<Ref<Label>> playerNames;
    std::vector<Ref<Label>> playerScores;
    Ref<DanceSpecialStars> specialStars;
    Ref<Label> recordText;
    std::vector<Asset<Sprite>> buttonSprites;
    std::vector<Asset<Sprite>> targetHitSprites;
    std::vector<Asset<Sprite>> targetMissSprites;
    std::vector<Ref<Object>> targets;
    std::vector<Ref<Object>> moveButtons;
    std::vector<Ref<Object>> dancingCharacters;
    std::vector<Ref<Object>> dancePositions;
    Ref<Animator> specialButton;
    std::vector<Ref<Object>> leftLights;
    std::vector<Ref<Object>> rightLights;
    std::vector<Ref<Image>> lightBlinkers;
    std::vector<Asset<Sprite>> leftBlinkerSprites;
    std::vector<Asset<Sprite>> rightBlinkerSprites;
    float blinkTimer = 0;
    std::vector<int> targetTypes;
    std::vector<int> generatedTrack;
    float playSpeed = 0;  ///< Interface units a second.
    Ref<Object> spawnPos;
    Ref<Object> killPos;
    Ref<Animator> targetCircle;
    Ref<Animator> playBar;
    std::vector<Ref<Image>> playBarLights;
    Ref<Animator> effects;
    Ref<SoundSource> song;
    float bpm = 120;
    float timeOut = 0;
    float stateTimer = 0;
    float uiTimer = 1.5f;
    float centerTimer = 10;
    int buttonCounter = 0;
    bool bIntroFinished = false;
    int baseScore = 10;
    int specialScore = 50;
    int combo = 1;
    int life = 3;
    Ref<Label> comboText;
    Asset<Template> hitScorePref;
    float playTime = 0;
    bool popupActive = false;
    int trackCounter = 0;
    /// A glow over the move button that the target in the circle asks for, while it asks; optional.
    Ref<Object> moveHint;
    /// How often a computer dancer of a posing game hits a move, 0 to 1.
    float computerAccuracy = 0.8f;

private:
    struct ComputerDancer {
        int combo = 1;
    };

    bool IsSolo() const;
    bool IsRoomGame() const;
    void Play(float dt);
    void MoveTargets(float dt);
    void PassedMiss(int target);
    void PressMiss(bool withStumble);
    void LoseCombo();
    void Stumble();
    void Dance(int slot, int move);
    void ComputersDance(int target);
    void ShowHint();
    void EndRound();
    void ShowScore(int row);
    float CircleX() const;
    float TargetX(int target) const;
    void SetTargetX(int target, float x);
    /// How far the song's clock moved this frame; the frame's time once the song has ended.
    float SongStep();

    /// Fixed at the start: whether the round is a room's, and this device's row, however the room ends.
    bool roomRound = false;
    int ownSeat = 0;
    std::vector<ComputerDancer> computers;
    std::vector<bool> computerJudged;  ///< By target: the computers have danced what it carries.
    std::vector<int> carriedMoves;     ///< By target: the track value it was given, whatever the player did with it.
    double songClock = 0;
    float songLength = 0;
    bool specialDisabled = true;
    bool specialKnown = false;
};

}  // namespace roam
