/*
 * Shows a card about another player, with name, last visit, dressed figure and the buttons for
 * friendship, invitations and reports. LoadUser blanks the card and asks for the profile, whose
 * arrival sets the buttons and asks for the character. Each reply is compared with current_userID,
 * so an answer about a player shown earlier is dropped. The character's look waits in pendingLook
 * until the figure has started, and the figure stays hidden on a new card until its skins are
 * ready; Update drives both steps. The click handlers call the backend and change the buttons at
 * once, without waiting for a reply.
 */
#include "sharedplay/friends/user_card.h"

#include <utility>

#include "avatar/character_renderer.h"
#include "avatar/panels/dressing_room.h"
#include "avatar/saved_look.h"
#include "avatar/tex_load_client.h"
#include "backend/backend_hub.h"
#include "platform/backend/player_names.h"
#include "platform/device/clock.h"
#include "platform/device/terms.h"
#include "platform/lists.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "player/follow_cam.h"
#include "sharedplay/friends/friends_panel.h"
#include "sharedplay/friends/game_invite.h"

namespace roam {
namespace {

// Stands in the profile's `online` field in place of a time: 0 gives no text, 1 means online, and
// other values are read as Unix milliseconds.
constexpr int64_t kOnlineNow = 1;
constexpr float kFadedAlpha = 0.5f;
/// Far off the stage, beside the wardrobe's preview, where only the preview's own camera sees it.
constexpr Vec3 kPreviewPlace{120, -500, 0};

/// What a player wears of a part that it has not chosen, as its record would name it.
std::string Unchosen(const CharacterRenderer& figure, CharacterPart part) {
    // Optional parts can be taken off; the others must show something, so they fall back to the
    // first kind in the figure's list.
    if (Includes(kOptionalParts, part)) return std::string(kNothingWorn);
    const std::vector<std::string>& kinds = figure.characterPartList.at(PartNumber(part));
    // Only body and hair carry a color, here number 0. A part with no kinds at all yields an empty
    // name.
    const bool colored = part == CharacterPart::BODY || part == CharacterPart::HAIR;
    return kinds.empty() ? "" : SavedPart{kinds.front(), colored ? std::optional(0) : std::nullopt}.Text();
}

/// Whether both views show the skins last chosen, and not those of the player before.
bool WearsChosenSkins(const CharacterRenderer& figure) {
    for (const CharacterLook::View view : {CharacterLook::View::Front, CharacterLook::View::Side}) {
        const Ref<TexLoadClient> client = figure.ManagedClientOf(view);
        // A view without a client does not hold the figure back, or the card would wait for it for
        // ever.
        if (client && !client->IsMaterialReady()) return false;
    }
    return true;
}

}  // namespace

ROAM_COMPONENT(userinfopanel);

void userinfopanel::Describe(Type<userinfopanel>& type) {
    type.Field("txtUserName", &userinfopanel::txtUserName).Required();
    type.Field("txtCharName", &userinfopanel::txtCharName).Required();
    type.Field("txtLastSeen", &userinfopanel::txtLastSeen).Required();
    // Fields not marked as required may be left unset in a scene, so the code tests such panels
    // and buttons before it uses them.
    type.Field("characterRenderer", &userinfopanel::characterRenderer);
    type.Field("refCharacterRenderer", &userinfopanel::refCharacterRenderer);
    type.Field("characterObject", &userinfopanel::characterObject);
    type.Field("previewImage", &userinfopanel::previewImage);
    type.Field("btnAddFriend", &userinfopanel::btnAddFriend).Required();
    type.Field("btnRemoveFriend", &userinfopanel::btnRemoveFriend).Required();
    type.Field("btnInvitePlay", &userinfopanel::btnInvitePlay).Required();
    type.Field("btnSendMail", &userinfopanel::btnSendMail);
    type.Field("btnVisitHome", &userinfopanel::btnVisitHome);
    type.Field("btnBlockUser", &userinfopanel::btnBlockUser);
    type.Field("btnReportUser", &userinfopanel::btnReportUser).Required();
    type.Field("reportConfirm", &userinfopanel::reportConfirm).Required();
    type.Field("gameselectPanel", &userinfopanel::gameselectPanel);
    type.Field("confirmPanel", &userinfopanel::confirmPanel);
    // Set by LoadUser while running, so it is shown but not edited.
    type.Field("current_userID", &userinfopanel::current_userID).InspectOnly();
    type.Method("onCloseClick", &userinfopanel::onCloseClick);
    type.Method("onAddFriendClick", &userinfopanel::onAddFriendClick);
    type.Method("onRemoveFriendClick", &userinfopanel::onRemoveFriendClick);
    type.Method("onInvitePlayClick", &userinfopanel::onInvitePlayClick);
    type.Method("onVisitHomeClick", &userinfopanel::onVisitHomeClick);
    type.Method("onSendMailClick", &userinfopanel::onSendMailClick);
    type.Method("onReportUserClick", &userinfopanel::onReportUserClick);
    type.Method("onReportConfirmed", &userinfopanel::onReportConfirmed);
    type.Method("onReportCancelled", &userinfopanel::onReportCancelled);
    type.Method("onBlockUserClick", &userinfopanel::onBlockUserClick);
}

// Fades a button and blocks its press without hiding it. The part that takes the press is the
// Button on the "glow" child; the picture and the icon only change alpha. Whether a button is
// visible at all is set separately with SetActive.
void userinfopanel::SetButtonActive(Ref<Object> btn, bool bActive) {
    if (!btn) return;
    const float alpha = bActive ? 1 : kFadedAlpha;
    if (const Ref<Object> icon = btn->FindChild("icon")) icon->Find<Image>()->color = Color(1, 1, 1, alpha);
    if (const Ref<Image> look = btn->Find<Image>()) look->color = Color(1, 1, 1, alpha);
    if (const Ref<Object> glow = btn->FindChild("glow")) glow->Find<Button>()->interactable = bActive;
}

// Names only the largest unit: 50 hours ago reads "2 days ago", and 3 hours 20 minutes reads "3
// hours ago".
std::string userinfopanel::LastSeenText(int64_t online, const DateTime& now) {
    if (online == 0) return "";
    if (online == kOnlineNow) return "Online";
    const Duration ago = now - DateTime::FromUnixMilliseconds(online);
    if (ago.DaysPart() >= 1) return Concat("Last seen: ", ago.DaysPart(), " days ago");
    if (ago.HoursPart() >= 1) return Concat("Last seen: ", ago.HoursPart(), " hours ago");
    // Strictly more than one, so that a single minute and anything shorter share the singular text
    // below.
    if (ago.MinutesPart() > 1) return Concat("Last seen: ", ago.MinutesPart(), " minutes ago");
    return "Last seen: 1 minute ago";
}

// Uses the names the caller already has, so the card is readable before the backend answers.
// Clearing bIsUserDataReceived makes the friend and report handlers ignore clicks until the
// profile is in.
void userinfopanel::LoadUser(const std::string& userID, const std::string& userName, const std::string& characterName) {
    bIsUserDataReceived = bGuestUser = bReported = false;
    current_userID = userID;
    current_userName = userName;
    txtUserName->SetText(userName);
    txtCharName->SetText(characterName);
    txtLastSeen->SetText("");
    // Drops a look still on its way to the figure, which Update would otherwise show on the new
    // player's card.
    bAwaitingLook = false;
    pendingLook.reset();
    if (characterObject) characterObject->SetActive(false);
    reportConfirm->SetActive(false);
    // These stay faded until OnProfileLoaded knows which of them apply.
    for (const Ref<Object>& button : {btnAddFriend, btnRemoveFriend, btnInvitePlay, btnReportUser}) {
        SetButtonActive(button, false);
    }
    // A button that would do nothing is not shown at all.
    for (const Ref<Object>& idle : {btnSendMail, btnVisitHome, btnBlockUser}) {
        if (idle) idle->SetActive(false);
    }
    RequestProfile();
}

// Asks again without blanking the card, so the names, the figure and bReported stay as they are
// while the answer is awaited. A closed card asks for nothing.
void userinfopanel::RefreshUser() {
    if (object->IsActive() && !current_userID.empty()) RequestProfile();
}

void userinfopanel::RequestProfile() {
    const Ref<BackendHub> hub = BackendHub::Instance();
    if (!hub) return;
    const Ref<userinfopanel> self = this;
    // A copy, because current_userID may change before the reply. If A's card is followed by B's,
    // A's late profile carries A while the card holds B, and it is ignored.
    const std::string asked = current_userID;
    hub->GetUserProfileByUserID(asked, [self, asked](const BackendUser& profile) {
        if (self && self->current_userID == asked) self->OnProfileLoaded(profile);
    });
}

void userinfopanel::OnProfileLoaded(const BackendUser& profile) {
    const Ref<BackendHub> hub = BackendHub::Instance();
    current_userName = profile.username;
    bIsUserDataReceived = true;
    // Only known from here on, which is why the friend handlers wait for the profile.
    bGuestUser = !profile.registered;
    // A guest's card has no name of its own.
    txtUserName->SetText(bGuestUser && current_userName.empty() ? Terms::Get("GUI_GUEST") : current_userName);
    txtLastSeen->SetText(LastSeenText(profile.online, Clock::UtcNow()));

    const std::string status = hub->GetFriendStatus(current_userID);
    // Any of these three states counts as a request under way, for which the card offers Remove in
    // place of Add.
    const bool pending = status == "requesting" || status == "pending" || status == "popup";
    const bool isFriend = hub->IsFriend(current_userID);
    // The two conditions are opposites, so exactly one of the buttons shows. A "pending" player
    // who is not yet a friend gets Remove, with the invitation faded.
    btnAddFriend->SetActive(!pending && !isFriend);
    btnRemoveFriend->SetActive(pending || isFriend);
    SetButtonActive(btnAddFriend, true);
    SetButtonActive(btnRemoveFriend, true);
    // Needs a friend who is online now; a last visit, however recent, is not enough.
    SetButtonActive(btnInvitePlay, isFriend && profile.online == kOnlineNow);
    // bReported outlives RefreshUser, so a refresh does not offer the report again.
    SetButtonActive(btnReportUser, !bReported);

    const Ref<userinfopanel> self = this;
    const std::string asked = current_userID;
    // The player may change during this second request too, so its reply gets the same check.
    hub->GetCharacterByUserID(asked, 0, [self, asked](const BackendCharacter& character) {
        if (self && self->current_userID == asked) self->OnCharacterLoaded(character);
    });
}

void userinfopanel::OnCharacterLoaded(const BackendCharacter& character) {
    txtCharName->SetText(player_names::ShownDollName(character.name));
    // The figure is made when a character first arrives and is then reused for later cards.
    if (!characterRenderer && refCharacterRenderer) {
        characterRenderer = Instantiate(refCharacterRenderer, {.position = kPreviewPlace})->Find<CharacterRenderer>();
    }
    // With neither a figure nor a template, the card still shows the doll's name.
    if (!characterRenderer) return;
    // Kept as a copy, since a new figure may take it up only frames later, when the reply's own
    // record is gone.
    pendingLook = std::make_shared<const BackendCharacter>(character);
    // A figure that has already started is dressed at once, not on the next frame.
    Update();
}

// First dresses the figure, then reveals it. Taking the look with std::exchange empties
// pendingLook, so one record is worn once, and the pointer handed back keeps the record alive
// until Dress returns.
void userinfopanel::Update() {
    if (!characterRenderer) return;
    // A figure just made has no lists to dress it from until it has started, and would drop the look.
    if (pendingLook && characterRenderer->bInitialized) Dress(*std::exchange(pendingLook, nullptr));
    if (!bAwaitingLook || !WearsChosenSkins(*characterRenderer)) return;
    // Cleared so that the figure is revealed once for each dressing, not on each frame.
    bAwaitingLook = false;
    if (characterObject) characterObject->SetActive(true);
}

void userinfopanel::Dress(const BackendCharacter& character) {
    characterRenderer->isOtherCharacter = true;
    // Pointers avoid copying the names; they hold because the record outlives the loop.
    const std::pair<CharacterPart, const std::string*> parts[] = {
        {CharacterPart::BODY, &character.body},           {CharacterPart::FACE, &character.face},
        {CharacterPart::HAIR, &character.hair},           {CharacterPart::CLOTHING, &character.clothing},
        {CharacterPart::ACCESSORY, &character.accessory}, {CharacterPart::NECKLACE, &character.necklace},
        {CharacterPart::SHOE, &character.shoes},          {CharacterPart::HAT, &character.hat},
    };
    for (const auto& [part, skin] : parts) {
        // A part that the record does not name is not left as the last player wore it: it is taken off, or else it is
        // the first of its kind, as on a player who has not chosen one.
        characterRenderer->SetCustomization(part, skin->empty() ? Unchosen(*characterRenderer, part) : *skin);
    }
    // Its camera was switched off with the last card, and would go on showing that player's picture.
    characterRenderer->TurnOn();
    ShowPreviewIn(previewImage, characterRenderer);
    // The skins may still be loading, so revealing the figure is left to Update.
    bAwaitingLook = true;
}

// Switches the figure's camera off, which Dress turns on again for the next card. The player's id
// is kept, so RefreshUser goes by whether the card is open.
void userinfopanel::onCloseClick() {
    reportConfirm->SetActive(false);
    if (characterRenderer) characterRenderer->TurnOff();
    if (FollowCam::Instance()) FollowCam::Instance()->ExitSlider();
    object->SetActive(false);
}

void userinfopanel::onAddFriendClick() {
    if (!bIsUserDataReceived) return;
    const Ref<BackendHub> hub = BackendHub::Instance();
    // A guest gets a message and no request is sent.
    if (bGuestUser) return hub->SetSystemMessage("Error", "Can't add Guest users to friends list!", true);
    // Faded before the request goes out; onFriendsAdded then swaps it for Remove.
    SetButtonActive(btnAddFriend, false);
    hub->SendFriendRequest(current_userID, current_userName);
    onFriendsAdded();
}

// Also serves a request still under way, since OnProfileLoaded shows Remove for that too. The
// invitation fades with it, as it is for friends only.
void userinfopanel::onRemoveFriendClick() {
    if (!bIsUserDataReceived || bGuestUser) return;
    SetButtonActive(btnRemoveFriend, false);
    SetButtonActive(btnInvitePlay, false);
    BackendHub::Instance()->RemoveFriend(current_userID);
    onFriendsRemoved();
}

// The list is filled for this player first and the picker shown afterwards. Without a picker the
// click does nothing.
void userinfopanel::onInvitePlayClick() {
    if (!gameselectPanel) return;
    gameselectPanel->InvitePlayer(current_userID, current_userName);
    gameselectPanel->object->SetActive(true);
}

// Only opens the question; nothing is sent until onReportConfirmed.
void userinfopanel::onReportUserClick() {
    if (!bIsUserDataReceived || bReported) return;
    reportConfirm->SetActive(true);
}

// Leaves bReported unset, so the player can still be reported from this card.
void userinfopanel::onReportCancelled() { reportConfirm->SetActive(false); }

void userinfopanel::onReportConfirmed() {
    reportConfirm->SetActive(false);
    // std::exchange sets the flag and returns its old value, so a second confirmation stops here.
    // If the profile is not in yet, the first test ends the line and the flag stays as it was.
    if (!bIsUserDataReceived || std::exchange(bReported, true)) return;
    const Ref<BackendHub> hub = BackendHub::Instance();
    // The id goes along with the name, as in "Player report: Ann (u17)".
    hub->SendBugReport(Concat("Player report: ", current_userName, " (", current_userID, ")"));
    SetButtonActive(btnReportUser, false);
    hub->SetSystemMessage("Thank you", "We will look at what this player does.", true);
}

void userinfopanel::onFriendsAdded() {
    if (confirmPanel) confirmPanel->ShowRequestSent();
    // Add was faded by the click. It gets its full look back before it is hidden, because
    // onFriendsRemoved shows it again without changing its alpha.
    SetButtonActive(btnAddFriend, true);
    btnAddFriend->SetActive(false);
    btnRemoveFriend->SetActive(true);
}

// Brings Add back in place of Remove, so the player can be asked again without reloading the card.
void userinfopanel::onFriendsRemoved() {
    if (confirmPanel) confirmPanel->ShowFriendRemoved();
    SetButtonActive(btnRemoveFriend, false);
    btnRemoveFriend->SetActive(false);
    btnAddFriend->SetActive(true);
}

}  // namespace roam
