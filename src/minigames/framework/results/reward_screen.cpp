/*
 * Runs the results screen as a state machine on a timer, from the moment a game or the town
 * activates it until a button leaves, restarts or closes it. Start makes the centre that nearly
 * all later steps write to, so it has to come before Activate, which picks the layout and sets the
 * first state. Update then moves through header, centre, rows, boxes and collecting, with each
 * step choosing the next state and its wait. A level-up sends the run back to the first state with
 * a fresh reward, and the buttons come when no level is left to show. Reset clears the counts and
 * pieces shared by these steps.
 */
#include "minigames/framework/results/reward_screen.h"

#include "avatar/character_renderer.h"
#include "avatar/customization_matrix.h"
#include "avatar/popup_backdrop.h"
#include "backend/backend_hub.h"
#include "backend/level_definition.h"
#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/minigame_table.h"
#include "core/scene_names.h"
#include "core/scene_state.h"
#include "core/shared_room.h"
#include "items/room_manager.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_results_display.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/results/banner_text.h"
#include "minigames/framework/results/reward_center.h"
#include "minigames/framework/results/reward_user_info.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "player/player_controller.h"
#include "sharedplay/chat_panel.h"

namespace roam {
namespace {

// Seconds, like the other waits here, since RunState takes the frame time off the timer.
constexpr float kCenterDelay = 1.5f;
constexpr float kRowInterval = 0.2f;
constexpr float kBoxInterval = 0.1f;
constexpr float kLevelUpDelay = 0.5f;
constexpr float kLevelUpOnlyDelay = 1.5f;
constexpr float kRoomJoinDelay = 20;
constexpr Color kHighScoreGreen{0.3f, 0.78f, 0.42f, 1};
constexpr float kBesideHome = 260;  ///< Where the continue button stands when the home button is beside it.

// Says whether RewardCenter may write its number labels each frame. MADE passes here, but Activate
// also asks it for a score above 0.
bool ShowsNumbers(RewardScreen::type layout) {
    using T = RewardScreen::type;
    return layout != T::NO_SCORE && layout != T::MISSION && layout != T::LEVELUP_ONLY && layout != T::BUTTONS_ONLY;
}

/// The centre's animator int "game_type": the arrangement of score, coins and picture for the layout.
int CentreArrangement(RewardScreen::type layout) {
    using T = RewardScreen::type;
    return layout == T::SINGLE_SCORE || layout == T::MULTI_PLAYER || layout == T::LEVELUP_ONLY ? 0 : 1;
}

void SetBool(const Ref<Animator>& animator, std::string_view name, bool value) {
    if (animator) animator->SetBool(name, value);
}

Ref<Animator> AnimatorOf(const Ref<Object>& object) { return object ? object->Find<Animator>() : nullptr; }

// Does nothing while there is no local player.
void LockLocalPlayer(bool locked) {
    if (const auto player = PlayerControlMain::Local()) player->noControl = locked;
}

/// Back to a plain face, at once.
void CalmLocalCharacter() {
    if (CustomizationMatrix::Instance())
        CustomizationMatrix::Instance()->SetEmotion(CustomizationMatrix::Emotion::NORMAL);
    const auto scene = NetworkRoomManager::Instance();
    const Ref<Object> character = scene ? scene->localCharacter : nullptr;
    if (const auto controller = character ? character->Find<PlayerControlMain>() : nullptr)
        controller->IndicateChange(true);
}

/// What a seat's camera sees; without one the picture keeps its plain face.
void ShowPortrait(Image& picture, const Asset<Texture>& texture) {
    if (!texture) return;
    picture.texture = texture;
    picture.color = kWhite;
}

}  // namespace

ROAM_COMPONENT(RewardScreen);

// Several fields without Required are tested where they are used: with no boxPrefab the boxes are
// skipped, and a short texture or glow list leaves the picture as it was.
void RewardScreen::Describe(Type<RewardScreen>& table) {
    table.Field("bMainScreen", &RewardScreen::bMainScreen);
    table.Field("bReward", &RewardScreen::bReward);
    table.Field("centerPrefab", &RewardScreen::centerPrefab).Required();
    table.Field("topHud", &RewardScreen::topHud).Required();
    table.Field("userInfoPanel", &RewardScreen::userInfoPanel).Required();
    table.Field("multiPart", &RewardScreen::multiPart).Required();
    table.Field("buttons", &RewardScreen::buttons).Required();
    table.Field("multiDisplayPrefab", &RewardScreen::multiDisplayPrefab).Required();
    table.Field("boxPrefab", &RewardScreen::boxPrefab);
    table.Field("oddBoxPositions", &RewardScreen::oddBoxPositions);
    table.Field("evenBoxPositions", &RewardScreen::evenBoxPositions);
    table.Field("characterRenderTextures", &RewardScreen::characterRenderTextures);
    table.Field("badgeGlowSprites", &RewardScreen::badgeGlowSprites);
    table.Field("locationSprites", &RewardScreen::locationSprites);
    table.Field("levelUpStartSound", &RewardScreen::levelUpStartSound);
    table.Field("screenType", &RewardScreen::screenType).InspectOnly();
    table.Field("currentState", &RewardScreen::currentState).InspectOnly();
    table.Field("rewardCoin", &RewardScreen::rewardCoin).InspectOnly();
    table.Field("rewardXp", &RewardScreen::rewardXp).InspectOnly();
    table.Field("minigameXp", &RewardScreen::minigameXp).InspectOnly();
    table.Field("finishedPlayers", &RewardScreen::finishedPlayers);
    table.Field("bLevelUp", &RewardScreen::bLevelUp).InspectOnly();
    // Games call these from code; a scene may call them too, to show the screen without playing.
    table.Method("Activate", &RewardScreen::Activate);
    table.Method("SetReward", &RewardScreen::SetReward);
    table.Method("SpawnMultiDisplays", &RewardScreen::SpawnMultiDisplays);
    table.Method("SetMultiDisplay", &RewardScreen::SetMultiDisplay);
    table.Method("Count_reward", &RewardScreen::Count_reward);
    table.Method("Exit", &RewardScreen::Exit);
    table.Method("Restart", &RewardScreen::Restart);
    table.Method("Continue", &RewardScreen::Continue);
    table.Method("SingleContinue", &RewardScreen::SingleContinue);
    table.Method("SetCenterBadge", &RewardScreen::SetCenterBadge);
    table.Method("LevelUp", &RewardScreen::LevelUp);
}

void RewardScreen::Wake() {
    Singleton::Wake();
    // A duplicate must not become the current screen, and IsDuplicate is asked after the base Wake
    // has run.
    if (!IsDuplicate()) BecomeCurrent(*this);
}

void RewardScreen::Start() {
    // ShowWonItem tints the item's picture with this colour, so white leaves the sprite as drawn.
    hairColorA = kWhite;
    hairColorB = kWhite.WithAlpha(0);
    itemSprites.clear();
    itemTopSprites.clear();
    boxes.clear();
    spawnedCoins.clear();
    spawnedXps.clear();
    spawnedItems.clear();
    // The seats' portraits belong to the room manager, which makes their cameras.
    if (characterRenderTextures.empty() && NetworkRoomManager::Instance()) {
        characterRenderTextures = NetworkRoomManager::Instance()->characterSlotTextures;
    }
    // The layout is set before SpawnCenter, which blanks the score and info lines when it finds
    // LEVELUP_ONLY.
    if (bMainScreen) {
        screenType = type::LEVELUP_ONLY;
    } else {
        GetMinigameSavedProgress();
    }
    SpawnCenter();
}

// Makes the centre and keeps its labels and pictures at hand. The prefab must hold its
// RewardCenter on the first child of its first child; otherwise centerPart stays null and the
// labels are not set.
void RewardScreen::SpawnCenter() {
    const Ref<Camera> camera = Camera::Main();
    // A starting place: RewardCenter::FollowCamera moves this same root object to the main camera
    // in every frame that has one.
    const Vec2 at = camera ? camera->object->Position().XY() : Vec2{};
    const Ref<Object> made = Instantiate(centerPrefab, {.position = Vec3{at.x, at.y, 0}});
    const Ref<Object> canvas = made ? made->Child(0) : nullptr;
    const Ref<Object> center = canvas ? canvas->Child(0) : nullptr;
    centerPart = center ? center->Find<RewardCenter>() : nullptr;
    if (!centerPart) return Log::Error("The results centre has no RewardCenter on the first child of its first child");
    scoreText = centerPart->scoreText;
    RewardText = centerPart->RewardText;
    infoText = centerPart->infoText;
    tokenText = centerPart->tokenText;
    centerCharacterRenderer = centerPart->CharacterRenderer;
    centerCharacterRenderer_Small = centerPart->CharacterRenderer_Small;
    if (screenType == type::LEVELUP_ONLY) {
        scoreText->SetText("");
        infoText->SetText("");
    }
}

void RewardScreen::HideGameHud() {
    const auto popup = MinigameExitPopup::Instance();
    if (popup && popup->info) popup->info->SetActive(false);
}

// Takes the town over with true and gives it back with false. Activate makes the first call for
// MISSION and LEVELUP_ONLY and SingleContinue the second; the two must stay paired, or the player
// keeps noControl after the screen has closed.
void RewardScreen::HandOverTown(bool shown) {
    DimScene(shown);
    HideHud(shown);
    LockLocalPlayer(shown);
    SetBool(topHud, "instant", true);
    SetBool(topHud, "active", shown);
}

// Sets up everything that depends on the layout and starts the state machine, which takes its
// first step in the next Update. The player's score must already be in centerPart, as it decides
// the banner, the numbers and the record line. For MULTI_PLAYER the own place must be known too,
// so SetMultiDisplay comes first.
void RewardScreen::Activate(type resultsType, bool bNewHighScore) {
    screenType = resultsType;
    const auto lobby = MinigameStartPopup::Instance();
    Animator& center = *centerPart->object->Find<Animator>();
    center.SetInt("game_type", CentreArrangement(resultsType));
    // Something made shows a score only where one was made.
    const bool numbers = ShowsNumbers(resultsType) && (resultsType != type::MADE || centerPart->player_score > 0);
    // RewardCenter::Update rewrites the coins and badge each frame while this is on, so it has to
    // be off wherever emptyNumbers blanks them.
    centerPart->bShowNumbers = numbers;
    // In MULTI_PLAYER the score label holds the place that SetMultiDisplay wrote, and the running
    // score would overwrite it.
    centerPart->bShowScore = resultsType != type::MULTI_PLAYER;
    center.SetBool("numbers", numbers);
    center.SetBool("rows", resultsType == type::MULTI_PLAYER);
    center.SetBool("counts", CountsInCenter());
    const auto banner = [&](const char* term) { centerPart->SetBannerText(Terms::Get(term)); };
    const auto emptyNumbers = [&] {
        scoreText->SetText("");
        RewardText->SetText("");
        centerPart->textBadge->SetText("");
    };

    switch (resultsType) {
        case type::SINGLE_SCORE:
            // Nothing scored is not praised: the child is cheered on to try again.
            banner(centerPart->player_score > 0 ? "REWARD_WELLDONE" : "REWARD_LOSE");
            HideGameHud();
            break;
        case type::TWO_PLAYER:
            if (lobby) lobby->bResults = true;
            HideGameHud();
            SetTwoPlayerResults();
            break;
        case type::MULTI_PLAYER:
            if (lobby) lobby->bResults = true;
            HideGameHud();
            banner(PlaceBanner());
            infoText->SetTerm("REWARD_PLACE");
            break;
        case type::NO_SCORE:
            HideGameHud();
            banner("REWARD_WELLDONE");
            emptyNumbers();
            break;
        case type::MADE:
            banner("REWARD_WELLDONE");
            HideGameHud();
            if (!numbers) emptyNumbers();
            break;
        // Sets no banner, so the banner keeps the text it had.
        case type::BUTTONS_ONLY:
            HideGameHud();
            emptyNumbers();
            break;
        case type::LEVELUP_ONLY:
            // The flag is raised by hand because ShowCenter goes straight to the level-up only
            // when bLevelUp is set and there are no boxes.
            bLevelUp = bLevelUpCalled = true;
            HandOverTown(true);
            banner("REWARD_LEVELUP");
            userInfoPanel->LevelupOnly();
            break;
        case type::MISSION:
            HandOverTown(true);
            banner("REWARD_MISSION");
            emptyNumbers();
            break;
    }

    // Kept because RunLevelUp puts its own words on the banner; ShowButtons brings these back at
    // the end.
    layoutBanner = centerPart->bannerText->Find<BannerText>()->Text();
    // A record is news only for a score that counts.
    if (bNewHighScore && centerPart->player_score > 0) {
        // Comes after the switch, so that in MULTI_PLAYER the record line replaces REWARD_PLACE.
        infoText->SetTerm("REWARD_NEW_HIGH_SCORE");
        infoText->color = kHighScoreGreen;
    }
    if (lobby && lobby->prefixchatPanel && lobby->prefixchatPanel->object->IsActive()) {
        lobby->prefixchatPanel->object->SetActive(false);
    }
    if (NetworkRoomManager::Instance()) NetworkRoomManager::Instance()->FreezeFaceCams();
    AudioSystem::PlayExternalSound(levelUpStartSound);
    SetCharacterRenderers();
    // A working copy: RunLevelUp sets it to true so that the rows stay away in the next round,
    // while bHideMultiCircles keeps its value.
    rowsHidden = bHideMultiCircles;
    // With the timer at 0 the header is due in the next Update.
    currentState = state::START;
    timer = 0;
}

void RewardScreen::ShowMissionReward(int coins, int xp, int commonChance, int rareChance, int epicChance) {
    Activate(type::MISSION, false);
    SetReward(coins, xp, commonChance, rareChance, epicChance);
}

void RewardScreen::SetTwoPlayerResults() {
    // Each screen compares its own player's score with the other's, so a tie is a win on both: the ball game pays both
    // sides the winner's reward, and a child must not read a loss for a draw.
    const auto lobby = MinigameStartPopup::Instance();
    // With no lobby or fewer than two players in it there is nobody to lose to, and the result
    // reads as a win.
    bool lose = false;
    if (lobby && Count(lobby->players) >= 2) {
        // Someone who has left the room is still treated as in it, because the order of the two
        // rows follows who was master at the start. For the player who was not master, mine is row
        // 1: with scores 5 and 3 in rows 0 and 1, 3 < 5 is a loss there, while the master compares
        // 5 < 3 and wins.
        const bool inRoom = !SceneState::IsSinglePlay() || lobby->leftRoom;
        const bool firstIsMine = !inRoom || lobby->masterClientAtStart;
        const auto& mine = lobby->players[firstIsMine ? 0 : 1];
        const auto& other = lobby->players[firstIsMine ? 1 : 0];
        lose = mine.score < other.score;
    }
    centerPart->SetBannerText(Terms::Get(lose ? "REWARD_LOSE" : "REWARD_WIN"));
    // Written for a win as well, so that a true from an earlier result does not linger.
    centerPart->object->Find<Animator>()->SetBool("lose", lose);
}

// Chooses whose portrait goes in the centre. Most layouts, and MULTI_PLAYER when alone, take seat
// 0 or 1; the town layouts without a lobby look for a portrait camera; the rest find the player's
// own row in the lobby. The index into the textures is the seat.
void RewardScreen::SetCharacterRenderers() {
    const auto lobby = MinigameStartPopup::Instance();
    // A seat outside the list gives an empty texture, which ShowPortrait ignores, so callers need
    // no range check.
    const auto texture = [&](int i) -> Asset<Texture> {
        return i >= 0 && i < Count(characterRenderTextures) ? characterRenderTextures[i] : Asset<Texture>{};
    };
    const bool alone = SceneState::IsSinglePlay();
    if (screenType != type::MISSION && screenType != type::LEVELUP_ONLY &&
        (screenType != type::MULTI_PLAYER || alone)) {
        const bool first = alone || !lobby || lobby->masterClientAtStart;
        ShowPortrait(*centerCharacterRenderer, texture(first ? 0 : 1));
        return;
    }
    if (!lobby) {
        // The town: whatever a portrait camera sees; a scene without one shows its first seat's picture.
        Asset<Texture> seen = texture(0);
        // With several portrait cameras the last one found wins; one without a target is passed
        // over.
        for (const Ref<CharacterRenderer>& renderer : Scenes::FindAll<CharacterRenderer>()) {
            const auto camera = renderer->object->FindInChildren<Camera>();
            if (camera && camera->target) seen = camera->target;
        }
        ShowPortrait(*centerCharacterRenderer, seen);
        ShowPortrait(*centerCharacterRenderer_Small, seen);
        centerCharacterRenderer_Small->object->SetActive(true);
        centerCharacterRenderer->object->SetActive(false);
        return;
    }
    // A row's position in the lobby list is also its texture index. If no row carries the own view
    // ID, the picture stays as it is.
    const int localView = lobby->OwnViewID();
    for (int i = 0; i < Count(lobby->players); ++i) {
        if (lobby->players[i].viewID == localView) ShowPortrait(*centerCharacterRenderer, texture(i));
    }
}

// Makes one row for each finisher, up to kMaxRows. The clamped number is written back to
// finishedPlayers, which PlaceBanner and SetMultiDisplay also read. Rows are appended to
// multiDisplaysList, where SetMultiDisplay finds them by index, so this has to run first.
void RewardScreen::SpawnMultiDisplays() {
    finishedPlayers = std::clamp(finishedPlayers, 0, kMaxRows);
    for (int i = 0; i < finishedPlayers; ++i) {
        const Ref<Object> row = Instantiate(multiDisplayPrefab, {.parent = multiPart});
        row->SetLocalScale({1.4f, 1.4f, 0});
        // Centres the rows on the parent. With spacing S, three rows stand at -S, 0 and S, and two
        // at -S/2 and S/2.
        Widget::Of(row)->SetAnchoredPosition(
            {kRowSpacing * i - kRowSpacing / 2 * finishedPlayers + kRowSpacing / 2, 0});
        multiDisplaysList.push_back(row->Find<MinigameResultsDisplay>());
    }
}

// Fills one row and, when it is the player's own, also records the place and the reward tier that
// goes with it. The display index runs from 0 to finishedPlayers - 1; any other is logged and
// ignored.
void RewardScreen::SetMultiDisplay(int display, int playerID, const std::string& name, int place, bool currentPlayer) {
    if (display < 0 || display >= Count(multiDisplaysList) || !multiDisplaysList[display]) {
        return Log::Warn("No result row ", display, " for ", name);
    }
    MinigameResultsDisplay& row = *multiDisplaysList[display];
    row.playerName->SetText(name);
    row.SetPlaceDisplay(place);
    if (const auto lobby = MinigameStartPopup::Instance()) {
        for (int i = 0; i < Count(lobby->players); ++i) {
            if (lobby->players[i].viewID != playerID) continue;
            // A lone finisher is shown with texture 0 whatever the seat. With three finishers, the
            // player at index 2 gets texture 2.
            const int shown = finishedPlayers < 2 ? 0 : i;
            if (shown < Count(characterRenderTextures))
                ShowPortrait(*row.characterRenderer, characterRenderTextures[shown]);
        }
    }
    if (!currentPlayer) return;
    // PlaceBanner reads this, so the own row must be filled before Activate asks for the
    // MULTI_PLAYER banner.
    ownPlace = place;
    Log::Debug("set multi reward");
    // Once the reward has been given, the place must not set a tier again. SingleContinue clears
    // the flag when it closes the screen.
    if (!bRewardAlreadyGiven) SetMultiRewardTier(place);
    scoreText->SetText(MinigameResultsDisplay::Place(place));
    row.object->Find<Animator>()->SetBool("isPlayer", true);
}

const char* RewardScreen::PlaceBanner() const {
    // A place's own words: the first is cheered, the last of several is consoled, any between is praised.
    if (ownPlace <= 1) return "REWARD_CONGRATULATIONS";
    // Tested after the first place, so that a sole finisher, 1 of 1, is cheered and not consoled.
    // Of four finishers, places 2 and 3 are praised and 4 is consoled.
    if (ownPlace >= finishedPlayers) return "REWARD_LOSE";
    return "REWARD_WELLDONE";
}

void RewardScreen::Update() {
    if (currentState != state::OFF) RunState();
    // Runs in every state, OFF included, so item loads do not depend on the screen being up.
    PollItemLoads();
}

void RewardScreen::ShowButtons() {
    currentState = state::BUTTONS;
    if (!layoutBanner.empty()) centerPart->SetBannerText(layoutBanner);
    // Undoes what RunLevelUp and ShowCenter set, so the centre shows its usual face behind the
    // buttons.
    SetBool(AnimatorOf(centerPart->object), "levelup", false);
    switch (screenType) {
        case type::SINGLE_SCORE:
        case type::MULTI_PLAYER: buttons->SetBool("single", true); break;
        case type::TWO_PLAYER:
        case type::MADE:
        case type::BUTTONS_ONLY: buttons->SetBool("two_player", true); break;
        // NO_SCORE, MISSION and LEVELUP_ONLY end with the continue button, which may have the home
        // button beside it.
        default:
            buttons->SetBool("continue", true);
            ShowHomeBesideContinue();
            break;
    }
}

void RewardScreen::ShowHomeBesideContinue() {
    // A game that goes on after its results also lets the child go home from them; the town's screen only closes,
    // and a game that leaves on continue needs no second way out.
    const Ref<Minigame> game = bMainScreen ? nullptr : Minigame::InScene();
    // True for a game that answers Stay or Close. In the town game is null, and the home button
    // stays hidden.
    const bool home = game && game->AfterSoloResults() != Minigame::AfterResults::Leave;
    const Ref<Object> leave = buttons->object->FindChild("continue/leave");
    const Ref<Object> goOnButton = buttons->object->FindChild("continue/go_on");
    const Ref<Widget> goOn = goOnButton ? goOnButton->Find<Widget>() : nullptr;
    if (leave) leave->SetActive(home);
    // The position is written in both cases, so the button returns to the middle when the home
    // button is hidden.
    if (goOn) goOn->SetAnchoredPosition({home ? kBesideHome : 0, 0});
}

void RewardScreen::EnterLevelUp() {
    currentState = state::LEVELUP;
    Animator& center = *centerPart->object->Find<Animator>();
    // LevelUp raises this flag for a second level and RunLevelUp lowers it once the last level is
    // reached, so the trigger fires before each round in between.
    if (bLevelUpAgain) center.SetTrigger("levelup_again");
    center.SetBool("buttons", false);
    timer = kLevelUpDelay;
}

void RewardScreen::RunState() {
    // The timer runs on below zero, so a state entered without a new wait is due at once. The
    // switch handles one state a frame; a state set during it is first run in the next frame.
    timer -= Time::Delta();
    const bool due = timer <= 0;
    switch (currentState) {
        case state::OFF:
        case state::ITEM_OPENED:
        case state::BUTTONS: break;
        case state::OPEN_BOXES: WaitForOpenedBoxes(); break;
        case state::START:
            if (due) ShowHeader();
            break;
        case state::ACTIVATE_CENTER:
            if (due) ShowCenter();
            break;
        case state::ACTIVATE_MULTI:
            if (due) ShowNextRow();
            break;
        // Called in every frame, due or not, because having no boxes to spawn should end this
        // state without waiting.
        case state::SPAWN_BOXES: SpawnNextBox(due); break;
        case state::DROP_BOXES:
            if (due) DropNextBox();
            break;
        // Pieces leave at the timer's pace, but the end is checked each frame, since the pieces
        // and the panel finish in their own time.
        case state::REWARD_COLLECT:
            if (due) ReleasePiece();
            FinishCollecting();
            break;
        case state::LEVELUP:
            if (due) RunLevelUp();
            break;
    }
}

Animator& RewardScreen::CenterAnimator() const { return *centerPart->object->Find<Animator>(); }

void RewardScreen::ShowHeader() {
    // HandOverTown has already brought the header in for LEVELUP_ONLY, which also skips the wait
    // before the centre. After a level-up this step runs again from START.
    if (screenType != type::LEVELUP_ONLY) {
        if (screenType != type::BUTTONS_ONLY) topHud->SetBool("active", true);
        if (const auto popup = MinigameExitPopup::Instance()) SetBool(popup->fader, "active", true);
    }
    currentState = state::ACTIVATE_CENTER;
    timer = screenType == type::LEVELUP_ONLY ? 0 : kCenterDelay;
}

// Brings the centre and the info panel in, starts the panel's count and picks the next state. The
// branches are tried in order: rows, a bare level-up, boxes, then collecting.
void RewardScreen::ShowCenter() {
    Animator& center = CenterAnimator();
    if (screenType == type::LEVELUP_ONLY) center.SetBool("levelup", true);
    // A layout of buttons alone brings in nothing else.
    if (screenType != type::BUTTONS_ONLY) {
        center.SetBool("glow_rotate", true);
        center.SetBool("active", true);
        userInfoPanel->object->Find<Animator>()->SetBool("active", true);
    }
    // What was won counts up on the panel; a full bar there flags the level-up.
    userInfoPanel->CountUp(rewardCoin, rewardXp);
    // After a level-up rowsHidden is true, so a later round goes past the rows to the boxes or to
    // collecting.
    if (screenType == type::MULTI_PLAYER && !rowsHidden) {
        currentState = state::ACTIVATE_MULTI;
        currentMultiDisplay = 0;
        timer = 0;
    } else if (screenType == type::LEVELUP_ONLY && boxCount == 0 && bLevelUp) {
        // Goes straight to the level-up, past the collecting step and EnterLevelUp. When
        // RunLevelUp has lowered bLevelUp after the last level, the next pass falls through to the
        // branches below.
        currentState = state::LEVELUP;
        timer = kLevelUpOnlyDelay;
    } else if (bReward) {
        currentState = state::SPAWN_BOXES;
        timer = 1;
    } else {
        currentState = state::REWARD_COLLECT;
        timer = 0;
    }
}

void RewardScreen::ShowNextRow() {
    if (currentMultiDisplay < Count(multiDisplaysList)) {
        // An empty entry is passed over but still takes its interval. Three rows come in at about
        // 0, 0.2 and 0.4 s, and the next state is set at about 0.6 s.
        if (const auto& row = multiDisplaysList[currentMultiDisplay]) {
            row->object->Find<Animator>()->SetBool("active", true);
        }
        ++currentMultiDisplay;
        timer = kRowInterval;
        return;
    }
    currentMultiDisplay = 0;
    currentState = bReward ? state::SPAWN_BOXES : state::REWARD_COLLECT;
    timer = bReward ? 0.5f : 0;
}

void RewardScreen::SpawnNextBox(bool due) {
    // Three boxes use the first three odd anchors, four the first four even ones; the whole number
    // must fit in the chosen list.
    const auto& anchors = boxCount % 2 == 1 ? oddBoxPositions : evenBoxPositions;
    // With nothing to give, or not enough anchors, the boxes are skipped rather than run past the end.
    if (boxCount <= 0 || !boxPrefab || boxCount > Count(anchors)) {
        currentState = state::REWARD_COLLECT;
        return;
    }
    if (!due) return;
    if (currentBoxPos < boxCount) {
        const Ref<Object> anchor = anchors[currentBoxPos];
        const Ref<Object> box = Instantiate(boxPrefab, {.parent = anchor});
        box->SetLocalScale(anchor->LocalScale());
        Widget::Of(box)->SetAnchoredPosition({});
        boxes.push_back(box);
        ++currentBoxPos;
        timer = kBoxInterval;
    }
    // Tested in the same call that makes the last box, so 0.8 s replaces the box interval. Two
    // boxes appear 0.1 s apart, and the first drop is due 0.8 s after the second.
    if (currentBoxPos >= boxCount) {
        currentState = state::DROP_BOXES;
        // A copy, because DropNextBox takes boxes out of its list while FinishCollecting still
        // needs them all for their exit.
        boxesToDrop = boxes;
        timer = 0.8f;
    }
}

// Drops the boxes in random order, one a call. A box leaves boxesToDrop as it is dropped, so none
// is picked twice.
void RewardScreen::DropNextBox() {
    if (droppedBoxes < boxCount && !boxesToDrop.empty()) {
        timer = Random::Real(0.3f, 0.6f);
        const int pick = Random::Int(0, Count(boxesToDrop));
        if (const auto animator = AnimatorOf(boxesToDrop[pick])) {
            animator->SetInt("drop_random", Random::Int(0, 3));
            animator->SetTrigger("drop");
        }
        boxesToDrop.erase(boxesToDrop.begin() + pick);
        ++droppedBoxes;
        return;
    }
    // Reached a further 0.3 to 0.6 s after the last drop, because that drop set the timer too.
    SetRewardsInBoxes();
    CenterAnimator().SetBool("levelup", false);
    currentState = state::OPEN_BOXES;
}

void RewardScreen::WaitForOpenedBoxes() {
    // Each coin, each point of xp, each item and each location counts as one piece. With 5 coins,
    // 3 xp and 1 item, 9 pieces must be in place. The last comparison is needed because spawned
    // and in place are also equal at 0 and 0, before anything has come out.
    if (openedBoxes >= boxCount && totalRewardsSpawned == rewardsInPos &&
        rewardsInPos == rewardCoin + rewardXp + rewardItem + rewardLocation) {
        currentState = state::REWARD_COLLECT;
        timer = 0.5f;
    }
}

void RewardScreen::FinishCollecting() {
    // Waits until every spawned piece has been added and the panel has stopped counting. Without
    // boxes both piece counts are 0, and the panel alone decides.
    if (rewardsAdded < totalRewardsSpawned || userInfoPanel->IsCounting()) return;
    if (!bReward) ShowWonItem();
    for (const Ref<Object>& box : boxes) {
        if (const auto animator = AnimatorOf(box)) animator->SetTrigger("exit");
    }
    // Read after the panel has finished, because its count is what may raise the flag.
    if (bLevelUp) {
        EnterLevelUp();
    } else {
        ShowButtons();
    }
}

// Shows one new level, gives its reward and sends the screen round again from START, without a new
// Activate. LEVELUP is entered again as long as bLevelUp is still set when that round has been
// collected.
void RewardScreen::RunLevelUp() {
    Animator& center = CenterAnimator();
    center.SetBool("levelup", true);
    centerPart->SetBannerText(Terms::Get("REWARD_LEVELUP"));
    if (screenType == type::MULTI_PLAYER) {
        for (const auto& row : multiDisplaysList) {
            if (row) row->object->Find<Animator>()->SetBool("active", false);
        }
        rowsHidden = true;
        center.SetBool("rows", false);  // The player's own picture and badge come back for the new level.
    }
    // Has to come before the new reward is given. It also zeroes the coins and xp just counted, so
    // that ShowCenter does not count them on the panel a second time.
    Reset();
    if (!bMainScreen || screenType == type::MISSION) ++userInfoPanel->startLevel;
    GiveLevelUpReward();
    if (bMainScreen) userInfoPanel->SwitchLevel();
    SetCenterBadge();
    currentState = state::START;
    timer = 0;
    // At startLevel 5 and currentLevel 6 both flags stay and another level-up round follows; at 6
    // and 6 they fall, and the next round ends with the buttons.
    if (userInfoPanel->startLevel == userInfoPanel->currentLevel) bLevelUp = bLevelUpAgain = false;
    // The bar goes on from the new level; a second level that is due shows itself there.
    userInfoPanel->UpdateInfoPanel();
}

// Sends off one piece a call: first the items, then the coins, then the xp. A kind starts when the
// one before it has been released completely, and with nothing left the call does nothing.
void RewardScreen::ReleasePiece() {
    const auto release = [&](std::vector<Ref<Object>>& pieces, int& flying, float next) {
        if (flying >= Count(pieces)) return false;
        // A piece without an animator is not triggered but is still counted, so the queue moves
        // on.
        if (const auto animator = AnimatorOf(pieces[flying])) animator->SetTrigger("collect");
        ++flying;
        timer = next;
        return true;
    };
    if (release(spawnedItems, itemsFlying, 0.5f)) return;
    // Large heaps go at double pace: 19 coins take about 3.8 s to release, 20 about 2 s.
    if (release(spawnedCoins, coinsFlying, Count(spawnedCoins) < 20 ? 0.2f : 0.1f)) return;
    release(spawnedXps, xpsFlying, Count(spawnedXps) < 20 ? 0.2f : 0.1f);
}

void RewardScreen::ShowWonItem() {
    // Without boxes the first item that the game gave is shown in the centre, so that it is not won unseen.
    if (!centerPart->itemImage || itemSprites.empty() || !itemSprites.front()) return;
    centerPart->itemImage->sprite = itemSprites.front();
    centerPart->itemImage->color = hairColorA;
    centerPart->object->Find<Animator>()->SetBool("item", true);
}

void RewardScreen::SetButtonsInteractable(bool interactable) {
    // Inactive buttons are included because some of them are shown later and must have the right
    // setting by then. Count_reward switches them off and Reset switches them on.
    for (const Ref<Button>& button : buttons->object->FindAllInChildren<Button>(Inactive::Include)) {
        button->interactable = interactable;
    }
}

bool RewardScreen::CountsInCenter() {
    const auto lobby = MinigameStartPopup::Instance();
    const std::optional<MinigameRow> game = lobby ? MinigameTable::Find(lobby->miniGame) : std::nullopt;
    // Without a lobby or a table row for the game, nothing is counted in the centre.
    return game && game->countUp;
}

// Answers the buttons: mode 2 plays again and mode 1 leaves. Where the game counts up, the centre
// counts first and RewardCenter::Count calls Exit or Restart when it is done.
void RewardScreen::Count_reward(int mode) {
    centerPart->badge->SetActive(false);
    // Switched off before the count starts, so that a second press cannot start it over.
    SetButtonsInteractable(false);
    if (CountsInCenter()) {
        Animator& center = *centerPart->object->Find<Animator>();
        center.SetTrigger("counting");
        center.SetBool("token", !gin::IsPassFinished());
        // Set before StartCounting because RewardCenter::Count reads it at the end. Here every
        // mode but 2 leaves.
        centerPart->bexit = mode != 2;
        centerPart->StartCounting();
        return;
    }
    if (mode == 2) return Restart();
    if (mode == 1) Exit();
}

void RewardScreen::Exit() {
    Reset();
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    MinigameExitPopup::LeaveToParent();
}

void RewardScreen::Restart() {
    // The same company is asked for again.
    if (SharedRoom::Current()) SharedRoom::Current()->SpecifyRoom(roomNamePlayers, kRoomJoinDelay);
    // Uses the exit popup's own restart where the scene has one; otherwise the scene is restarted
    // directly.
    if (const auto popup = MinigameExitPopup::Instance()) return popup->RestartButton();
    MinigameExitPopup::RestartScene();
}

void RewardScreen::Continue() {
    Reset();
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    CalmLocalCharacter();
}

// The continue button. Continue clears the rewards in every case; after that the game's answer
// decides in a scene with an exit popup, and the layout decides in the town.
void RewardScreen::SingleContinue() {
    Continue();
    Animator& center = *centerPart->object->Find<Animator>();
    // Shared by the two ways of closing. It sets the state to OFF, so RunState rests until the
    // next Activate.
    const auto closeCenter = [&] {
        bRewardAlreadyGiven = false;
        center.SetBool("active", false);
        center.SetBool("glow_rotate", false);
        centerPart->TurnOffBannerText();
        buttons->SetBool("continue", false);
        userInfoPanel->object->Find<Animator>()->SetBool("active", false);
        currentState = state::OFF;
    };
    if (const auto popup = MinigameExitPopup::Instance()) {
        const Ref<Minigame> game = Minigame::InScene();
        // A scene with a popup but no Minigame counts as Stay: nothing more is closed here.
        const Minigame::AfterResults after = game ? game->AfterSoloResults() : Minigame::AfterResults::Stay;
        if (after == Minigame::AfterResults::Leave) return Exit();
        if (after != Minigame::AfterResults::Close) return;
        closeCenter();
        SetBool(popup->fader, "active", false);
        topHud->SetBool("active", false);
        // Done before the game is told, so that whatever it starts in ResultsClosed earns from
        // zero.
        ForgetPaidEarnings();
        if (game) game->ResultsClosed();
        return;
    }
    if (screenType != type::MISSION && screenType != type::LEVELUP_ONLY) return;
    if (screenType == type::LEVELUP_ONLY) bLevelUpCalled = false;
    closeCenter();
    // Undoes the call that Activate made for these two layouts: the player can move and the town's
    // HUD returns.
    HandOverTown(false);
}

void RewardScreen::ForgetPaidEarnings() {
    // The game goes on in its scene: what its row earned has been paid, and the next game earns from nothing.
    const auto lobby = MinigameStartPopup::Instance();
    if (!lobby) return;
    for (MinigameStartPopup::MinigamePlayer& row : lobby->players) {
        // Clears the own row alone; the other players' rows and the scores are kept.
        if (row.bSelf) row.coin = row.xp = 0;
    }
}

// Empties the round: pieces, lists and counts. Exit, Continue and each level-up call it, so it
// must leave the screen ready for a further reward, with the buttons working again.
void RewardScreen::Reset() {
    SetButtonsInteractable(true);
    if (centerPart) centerPart->object->Find<Animator>()->SetBool("item", false);
    for (auto* pieces : {&spawnedItems, &spawnedCoins, &spawnedXps}) {
        for (const Ref<Object>& piece : *pieces) {
            if (piece) piece->Destroy();
        }
        pieces->clear();
    }
    boxes.clear();
    boxesToDrop.clear();
    itemSprites.clear();
    itemTopSprites.clear();
    // With boxCount at 0 SpawnNextBox goes straight to collecting until a new reward sets it.
    currentBoxPos = droppedBoxes = boxCount = 0;
    rewardCoin = rewardXp = rewardItem = rewardLocation = 0;
    // These are compared with one another and must fall together. A rewardsAdded of 9 left over
    // against 5 newly spawned pieces would let FinishCollecting end before any had arrived.
    openedBoxes = totalRewardsSpawned = rewardsInPos = coinsFlying = xpsFlying = itemsFlying = rewardsAdded = 0;
    bGotItem = false;
}

void RewardScreen::SetCenterBadge() {
    const int level = userInfoPanel->currentLevel;
    const auto hub = BackendHub::Instance();
    if (const levelDefinition* rank = hub ? levelDefinition::ForLevel(hub->levelDef, level) : nullptr) {
        // The rank's index is taken from its address, so ForLevel has to return an element of
        // hub->levelDef itself and not a copy.
        const int k = static_cast<int>(rank - hub->levelDef.data());
        // The glow list starts at the second rank: index 3 takes badgeGlowSprites[2], while index
        // 0 leaves the glow as it is.
        if (k >= 1 && k - 1 < Count(badgeGlowSprites)) centerPart->imageBadgeGlow->sprite = badgeGlowSprites[k - 1];
        centerPart->imageBadge->sprite = rank->badge_sprite;
        centerPart->textBadge->color = rank->textColor;
    }
    centerPart->textBadge->SetText(level > 0 ? std::to_string(level) : "");
    centerPart->player_level = level;
    // RewardCenter::Update writes the badge from this value, so it must agree with the text set
    // above. Being equal to player_level, it also leaves Count nothing to raise.
    centerPart->level = static_cast<float>(level);
    userInfoPanel->SwitchLevel();
}

// Only raises flags, as the panel may still be counting; FinishCollecting acts on them afterwards.
// A call without a second level leaves an earlier bLevelUpAgain standing.
void RewardScreen::LevelUp(int /*level*/, bool secondLevelUp) {
    bLevelUp = true;
    if (secondLevelUp) bLevelUpAgain = true;
}

}  // namespace roam
