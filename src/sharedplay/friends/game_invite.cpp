/*
 * Offers the minigames in pages of four and carries an invitation between two players as inbox
 * events, ending with both in one room. The picker passes the chosen scene to SendInvite, which
 * draws a room key, posts the invitation and opens the waiting dialog. On the other side an
 * invitation that passes the checks opens a dialog, whose answer goes back as an accept or a
 * decline. On an accept the inviter posts a start and makes the room, and the start lets the
 * invited player enter it. Both roles use the same opponent, scene and key fields, and the two
 * dialogs' active flags serve as the state.
 */
#include "sharedplay/friends/game_invite.h"

#include <algorithm>

#include "backend/event_inbox.h"
#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "core/minigame_table.h"
#include "menus/scroll_selectors.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/render/sprite.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "sharedplay/net_system.h"

namespace roam {
namespace {

constexpr char kInviteClass[] = "invite";
constexpr char kInvite[] = "gameInvite";
constexpr char kAccept[] = "gameAccept";
constexpr char kDecline[] = "gameDecline";
constexpr char kStart[] = "gameStart";
constexpr char kProcessed[] = "processed";

constexpr float kColumnStep = 820;
constexpr float kRowStep = -500;
constexpr float kContainerPageWidth = 1642;

}  // namespace

ROAM_COMPONENT(gameslectpanel);
ROAM_COMPONENT(gameinvitepanel);

void gameslectpanel::Describe(Type<gameslectpanel>& type) {
    type.Field("games", &gameslectpanel::games).Required();
    type.Field("icons", &gameslectpanel::icons).Required();
    type.Field("gameButtonPrefab", &gameslectpanel::gameButtonPrefab).Required();
    type.Field("contentNode", &gameslectpanel::contentNode).Required();
    type.Field("multiplayer", &gameslectpanel::multiplayer).Required();
    type.Field("multiplayerplus", &gameslectpanel::multiplayerplus).Required();
    type.Field("txtPageNumber", &gameslectpanel::txtPageNumber).Required();
    type.Field("scrlGames", &gameslectpanel::scrlGames).Required();
    type.Field("btnNext", &gameslectpanel::btnNext).Required();
    type.Field("btnPrev", &gameslectpanel::btnPrev).Required();
    type.Field("gameinvitePanel", &gameslectpanel::gameinvitePanel).Required();
    type.Method("onGameClicked", &gameslectpanel::onGameClicked);
    type.Method("onCloseClick", &gameslectpanel::onCloseClick);
    type.Method("SoloPlay", &gameslectpanel::SoloPlay);
}

void gameslectpanel::Wake() { Define(); }

// Rebuilds the list from the table. A name without a scene is skipped, so positions here can
// differ from those in `games`: if the second of three is skipped, the third game becomes entry 1
// but still takes icons[2].
void gameslectpanel::Define() {
    minigames.clear();
    for (size_t i = 0; i < games.size(); ++i) {
        const std::optional<MinigameRow> row = MinigameTable::Find(games[i]);
        if (!row || row->scene.empty()) {
            Log::Error("The game picker offers ", games[i], ", which has no scene");
            continue;
        }
        // A game beyond the end of `icons` gets an empty picture instead of a read past the
        // vector.
        minigames.push_back({i < icons.size() ? icons[i] : Asset<Sprite>(), row->scene, row->seats});
    }
}

void gameslectpanel::Start() {
    btnPrev->SetActive(false);
    btnNext->SetActive(false);
    gameButtonPrefab->SetActive(false);
}

// The scroller owns the page; this copies its number and redraws only when it changes.
void gameslectpanel::Update() {
    if (scrlGames->iCurrentItem == iCurrentPage) return;
    iCurrentPage = scrlGames->iCurrentItem;
    ShowPage();
}

void gameslectpanel::ShowPage() {
    txtPageNumber->SetText(Concat(iCurrentPage + 1, " / ", nPages));
    btnPrev->SetActive(iCurrentPage > 0);
    btnNext->SetActive(iCurrentPage < nPages - 1);
}

// Keeps the player until a game is clicked, when startMinigame passes both values to SendInvite.
// The caller shows the picker itself.
void gameslectpanel::InvitePlayer(const std::string& user_id, const std::string& user_name) {
    invite_userID = user_id;
    invite_userName = user_name;
    bInvitePlay = true;
    CreateGameList(true);
}

void gameslectpanel::SoloPlay() {
    bInvitePlay = false;
    CreateGameList(false);
}

// Here n counts the buttons placed and j the entries of `minigames`. Position follows n, so games
// filtered out leave no gaps, while a click carries j, which still finds the right game.
void gameslectpanel::CreateGameList(bool bMultiOnly) {
    if (minigames.empty()) Define();  // Called before the picker first wakes.
    const std::vector<Ref<Object>> buttons = contentNode->Children();
    // Runs from the last child down to 1, so child 0 stays, and the template is spared wherever it
    // stands. With no children the loop does not start.
    for (size_t i = buttons.size(); i-- > 1;) {
        if (buttons[i] != gameButtonPrefab) buttons[i]->Destroy();
    }
    iCurrentPage = 0;
    int n = 0;
    for (size_t j = 0; j < minigames.size(); ++j) {
        const sMinigameDefinition& game = minigames[j];
        if (bMultiOnly && game.maxPlayerCount <= 1) continue;
        const Ref<Object> button = Instantiate(gameButtonPrefab, {.parent = gameButtonPrefab->Parent()});
        button->name = "game_" + game.sceneName;
        // Two columns by two rows, with each page one page width further right. For n = 5 the
        // column is 1 and the page 1, so x is 820 + 1640 = 2460 and y is 0; for n = 6, x is 1640
        // and y is -500.
        const float x = static_cast<float>(n % 2) * kColumnStep + static_cast<float>(n / kPerPage) * kPageWidth;
        const float y = n % kPerPage < 2 ? 0 : kRowStep;
        button->SetLocalPosition(gameButtonPrefab->LocalPosition() + Vec3{x, y, 0});
        if (const Ref<Object> picture = button->FindChild("imgGame"))
            picture->Find<Image>()->sprite = game.minigameIcon;
        if (const Ref<Object> badge = button->FindChild("imgType")) {
            // One seat hides the badge, exactly two take the first picture, and three or more take
            // the other.
            badge->SetActive(game.maxPlayerCount >= 2);
            badge->Find<Image>()->sprite = game.maxPlayerCount == 2 ? multiplayer : multiplayerplus;
        }
        const Ref<gameslectpanel> self = this;
        const int index = static_cast<int>(j);
        // The index is copied into the handler because j moves on, and the panel is tested again
        // when the click comes.
        button->Find<Button>()->clicked.Subscribe(this, [self, index] {
            if (self) self->onGameClicked(index);
        });
        // Start hides the template, so a copy is switched on here, after it has been filled in.
        button->SetActive(true);
        ++n;
    }
    // Rounds up: 5 games make 2 pages, 8 also make 2, and none make 0.
    nPages = n / kPerPage + (n % kPerPage != 0 ? 1 : 0);
    Widget::Of(contentNode)->SetWidth(static_cast<float>(nPages) * kContainerPageWidth);
    scrlGames->itemCount = nPages;
    scrlGames->Reset();
    // Called directly because iCurrentPage is already 0, and Update would see no change if the
    // scroller stands at 0 too.
    ShowPage();
}

// The index refers to `minigames`, not to `games`; one out of range is ignored.
void gameslectpanel::onGameClicked(int iGameIndex) {
    if (iGameIndex < 0 || iGameIndex >= static_cast<int>(minigames.size())) return;
    startMinigame(minigames[iGameIndex].sceneName);
}

void gameslectpanel::startMinigame(const std::string& scene_name) {
    object->SetActive(false);
    if (bInvitePlay) gameinvitePanel->SendInvite(invite_userID, invite_userName, scene_name);
}

void gameslectpanel::onCloseClick() {
    object->SetActive(false);
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
}

// Checks the scene that an incoming invitation names. The match is exact, and a game with a single
// seat does not count.
bool gameslectpanel::OffersTogether(const std::string& sceneName) {
    if (minigames.empty()) Define();  // The picker may not have opened yet.
    return std::ranges::any_of(minigames, [&](const sMinigameDefinition& game) {
        return game.sceneName == sceneName && game.maxPlayerCount > 1;
    });
}

void gameinvitepanel::Describe(Type<gameinvitepanel>& type) {
    type.Field("dialog", &gameinvitepanel::dialog).Required();
    type.Field("txtMessage", &gameinvitepanel::txtMessage).Required();
    type.Field("dialogWait", &gameinvitepanel::dialogWait).Required();
    type.Field("imgHourglass", &gameinvitepanel::imgHourglass).Required();
    type.Field("gamePicker", &gameinvitepanel::gamePicker).Required();
    type.Method("onCancelInviteClicked", &gameinvitepanel::onCancelInviteClicked);
    type.Method("onAcceptInviteClicked", &gameinvitepanel::onAcceptInviteClicked);
    type.Method("onDeclineInviteClicked", &gameinvitepanel::onDeclineInviteClicked);
}

// Both players build the name from the same key, so the name itself is never sent.
std::string gameinvitepanel::RoomName(const std::string& key) { return Concat("invite-", key); }

// Without an inbox the event is dropped and the caller is not told.
void gameinvitepanel::Post(const std::string& to, const std::string& eventName, const std::string& param) {
    if (EventInbox::Instance()) EventInbox::Instance()->SendEvent(to, kInviteClass, eventName, param);
}

void gameinvitepanel::Delete(const std::string& sender) {
    if (EventInbox::Instance()) EventInbox::Instance()->DeleteEventsByUserID(gin::userID, sender, kInviteClass);
}

void gameinvitepanel::Refuse(const std::string& sender) {
    Delete(sender);
    Post(sender, kDecline);
}

// Runs the hourglass and the time limit while an answer is awaited, then handles at most one
// invitation event.
void gameinvitepanel::Update() {
    if (dialogWait->IsActive()) {
        fSpinTimer += Time::Delta();
        if (fSpinTimer > kSpinStep) {
            // Subtracting the step keeps the remainder: at 0.13 seconds the glass turns once and
            // 0.03 carries over.
            fSpinTimer -= kSpinStep;
            imgHourglass->object->SetLocalAngle(imgHourglass->object->LocalAngle() + kSpinDegrees);
        }
        // Nobody waits for ever: an invitation left unanswered is withdrawn.
        fWaitTimer += Time::Delta();
        // Cancelling hides the waiting dialog, so this does not fire again on the next frame.
        if (fWaitTimer > kAnswerTimeout) onCancelInviteClicked();
    }
    const Ref<EventInbox> inbox = EventInbox::Instance();
    if (!inbox) return;
    // The flag remembers the change over several frames. With two events, the first frame takes
    // one, the second passes over it and takes the other, and the third finds nothing to act on
    // and clears the flag.
    if (inbox->IsEventsDataChanged(kInviteClass)) bUnprocessedEvent = true;
    if (!bUnprocessedEvent) return;
    BackendEvents* events = inbox->GetEventsFromFriends(kInviteClass);
    // The flag stays set here, so the next frame tries again.
    if (!events) return;
    for (event_item& event : events->event_list) {
        if (Take(event)) {
            event.eventName = kProcessed;
            return;  // One event a frame.
        }
    }
    bUnprocessedEvent = false;
}

// Both dialog states are read before a branch can change them. The return value tells Update
// whether to mark the event and stop for this frame.
bool gameinvitepanel::Take(event_item& event) {
    const std::string& sender = event.userID;
    const bool waiting = dialogWait->IsActive();
    const bool asked = dialog->IsActive();
    const bool fromOpponent = sender == opponent_userID;
    if (event.eventName == kInvite) {
        if (waiting || asked) {
            Refuse(sender);
        } else {
            TakeInvitation(event);
        }
    } else if (event.eventName == kAccept) {
        // An accept counts only from the player invited and only while the wait lasts. One that
        // comes after the time limit is answered with a decline.
        if (waiting && fromOpponent) {
            Delete(sender);
            // The wait ends first, so that the time limit cannot cancel a game already agreed.
            dialogWait->SetActive(false);
            StartInvitePlay(sender);
        } else {
            Refuse(sender);
        }
    } else if (event.eventName == kDecline) {
        Delete(sender);
        // A decline means a refusal to the one who waits, and a withdrawn invitation to the one
        // who was asked. From anybody else it is deleted and closes nothing.
        if (waiting && fromOpponent) {
            dialogWait->SetActive(false);
        } else if (asked && fromOpponent) {
            dialog->SetActive(false);
        }
        Log::Debug("The opponent declined");
    } else if (event.eventName == kStart) {
        // A waiting player is the inviter, who sends the start and does not expect one.
        if (waiting) {
            Refuse(sender);
        } else {
            Delete(sender);
            if (fromOpponent) JoinInvitePlay();
        }
    } else {
        // Events already marked as processed end up here, which lets Update move on to the next.
        return false;
    }
    return true;
}

void gameinvitepanel::TakeInvitation(const event_item& event) {
    // The parameter is the scene, a colon and the key. Without a colon the whole text becomes the
    // scene and the key is empty, which fails the length check below.
    const size_t separator = event.eventParam.find(kKeySeparator);
    const std::string scene = event.eventParam.substr(0, separator);
    const std::string key = separator == std::string::npos ? "" : event.eventParam.substr(separator + 1);
    // Sixteen bytes are 32 hex digits, and only lower-case ones pass.
    const bool keyFits = key.size() == 2 * kKeyBytes && key.find_first_not_of("0123456789abcdef") == std::string::npos;
    // A scene from another player names only a game that this scene offers. An invitation without a key, from an
    // older game, would lead into a room that anybody can name.
    if (!keyFits || !gamePicker->OffersTogether(scene)) return Refuse(event.userID);
    // The event can go now, since the key, opponent and scene are kept in the panel for the answer
    // and the later start.
    Delete(event.userID);
    roomKey = key;
    ShowInvite(event.userID, event.userName, scene);
}

void gameinvitepanel::SendInvite(const std::string& userID, const std::string& userName,
                                 const std::string& gameSceneName) {
    opponent_userID = userID;
    opponent_userName = userName;
    minigame_scene_name = gameSceneName;
    // A new key for each invitation gives it a room of its own, even with the same opponent and
    // game.
    roomKey = Entropy::Hex(kKeyBytes);
    Post(userID, kInvite, Concat(gameSceneName, kKeySeparator, roomKey));
    // Time left over from an earlier wait would shorten this one.
    fWaitTimer = 0;
    dialogWait->SetActive(true);
}

// Runs for the button and for the time limit. The decline also closes the dialog if the other
// player still has it open.
void gameinvitepanel::onCancelInviteClicked() {
    dialogWait->SetActive(false);
    Post(opponent_userID, kDecline);
}

void gameinvitepanel::ShowInvite(const std::string& userID, const std::string& userName, const std::string& gameName) {
    opponent_userID = userID;
    opponent_userName = userName;
    minigame_scene_name = gameName;
    txtMessage->SetText("User " + userName + " wants to play " + gameName + " with you!");
    dialog->SetActive(true);
}

// Does not enter the room yet: the inviter makes it first, and its start event leads to
// JoinInvitePlay.
void gameinvitepanel::onAcceptInviteClicked() {
    dialog->SetActive(false);
    Post(opponent_userID, kAccept);
}

void gameinvitepanel::onDeclineInviteClicked() {
    dialog->SetActive(false);
    Post(opponent_userID, kDecline);
}

// The inviter's side. Scene and key are those kept by SendInvite, as an accept carries neither.
void gameinvitepanel::StartInvitePlay(const std::string& opponent) {
    Log::Info("Creating the invitation's room for ", minigame_scene_name);
    // The invited player waits for this, so it goes before the scene is left.
    Post(opponent, kStart);
    if (NetSystem::Instance())
        NetSystem::Instance()->PlayInvitedMinigame(minigame_scene_name, RoomName(roomKey),
                                                   SharedRoom::NamedRoomRole::Make);
}

// The invited player's side, with the scene and key that TakeInvitation kept. It enters the room
// and does not make one.
void gameinvitepanel::JoinInvitePlay() {
    Log::Info("Joining the invitation's room for ", minigame_scene_name);
    if (NetSystem::Instance())
        NetSystem::Instance()->PlayInvitedMinigame(minigame_scene_name, RoomName(roomKey),
                                                   SharedRoom::NamedRoomRole::Enter);
}

}  // namespace roam
