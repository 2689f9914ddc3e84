/*
 * Runs a visit to the post office as one of two state machines, stepped from Update: making and
 * sending a parcel, or opening one. Wake picks between them. In sending, each choice goes into the
 * package, sets the shared timer and moves currentState on, from the box through card, drawing,
 * wrap, topper, tag and stamp to the post box. The interface steps in through AcceptDraw,
 * CancelDraw and SetTag, which check the state first. In receiving, text from the inbox or a
 * random surprise goes to the receive box, and both machines end by showing the results.
 */
#include "minigames/post_office/post_office_game.h"

#include <algorithm>

#include "backend/backend_hub.h"
#include "backend/event_inbox.h"
#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_finish.h"
#include "minigames/post_office/post_office_parts.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "player/touch_data.h"
#include "sharedplay/friends/friends_panel.h"

namespace roam {

ROAM_COMPONENT(PostOfficeGame);

namespace {

using post_office::Slot;

constexpr std::array<const char*, 5> kSurpriseMessages{"Hi!", "Congratulations!", "Thank you!", "I love you!",
                                                       "You're the best."};
/// The two ways a visit ends, each with its results layout in the game's row.
constexpr std::string_view kSentEnding = "sent";
constexpr std::string_view kReceivedEnding = "received";
// It must not exceed kColourCodes, 13 × 7 = 91, or Read would refuse the surprise.
constexpr int kSurpriseColours = 85;   ///< A surprise's colour codes stay below it.
constexpr float kPostBoxReach = 2.5f;  ///< World units from the post box within which a box is posted.
constexpr float kSmallTopper = 0.8f;   ///< A topper shrinks to leave room for the stamp beside it.

// A null object or one without an Animator is skipped, so callers may pass parts that a scene
// leaves out.
void SetTrigger(const Ref<Object>& thing, const char* name) {
    if (const auto animator = thing ? thing->Find<Animator>() : Ref<Animator>{}) animator->SetTrigger(name);
}

void SetBool(const Ref<Object>& thing, const char* name, bool value) {
    if (const auto animator = thing ? thing->Find<Animator>() : Ref<Animator>{}) animator->SetBool(name, value);
}

}  // namespace

// The code relies on what is marked Required: cardsCenter, for one, is used without a null check.
// The row holders, panels and places may be left empty, and are tested before use.
void PostOfficeGame::Describe(Type<PostOfficeGame>& type) {
    type.Field("boxes", &PostOfficeGame::boxes).Required();
    type.Field("cardsHolder", &PostOfficeGame::cardsHolder);
    type.Field("wrapHolder", &PostOfficeGame::wrapHolder);
    type.Field("topperHolder", &PostOfficeGame::topperHolder);
    type.Field("stampHolder", &PostOfficeGame::stampHolder);
    type.Field("cardsCenter", &PostOfficeGame::cardsCenter).Required();
    type.Field("cards", &PostOfficeGame::cards).Required();
    type.Field("cardDrawPrefabs", &PostOfficeGame::cardDrawPrefabs).Required();
    type.Field("messageInputObjects", &PostOfficeGame::messageInputObjects);
    type.Field("drawCancelPos", &PostOfficeGame::drawCancelPos);
    type.Field("wraps", &PostOfficeGame::wraps).Required();
    type.Field("toppers", &PostOfficeGame::toppers).Required();
    type.Field("stamps", &PostOfficeGame::stamps).Required();
    type.Field("topperSprites", &PostOfficeGame::topperSprites);
    type.Field("stampSprites", &PostOfficeGame::stampSprites);
    type.Field("tagSprites", &PostOfficeGame::tagSprites);
    type.Field("postBox", &PostOfficeGame::postBox);
    type.Field("postBoxPos", &PostOfficeGame::postBoxPos);
    type.Field("boxPlace", &PostOfficeGame::boxPlace);
    type.Field("scratchPlace", &PostOfficeGame::scratchPlace);
    type.Field("guiInfo", &PostOfficeGame::guiInfo);
    type.Field("receiveBox", &PostOfficeGame::receiveBox);
    type.Field("friendsList", &PostOfficeGame::friendsList);
    type.Field("tagList", &PostOfficeGame::tagList);
    type.Field("noFriendsNotice", &PostOfficeGame::noFriendsNotice);
    type.Field("sfx", &PostOfficeGame::sfx);
    type.Field("scratchCardTemplate", &PostOfficeGame::scratchCardTemplate);
    type.Field("cardScrollSpeed", &PostOfficeGame::cardScrollSpeed);
    type.Field("currentState", &PostOfficeGame::currentState).InspectOnly();
    type.Field("currentReceiveState", &PostOfficeGame::currentReceiveState).InspectOnly();
    type.Field("boxData", &PostOfficeGame::boxData).InspectOnly();
    type.Field("receivedFrom", &PostOfficeGame::receivedFrom).InspectOnly();
    type.Field("boxInPos", &PostOfficeGame::boxInPos).InspectOnly();
    type.Field("boxDropped", &PostOfficeGame::boxDropped).InspectOnly();
    type.Field("userSendID", &PostOfficeGame::userSendID).InspectOnly();
    type.Field("timer", &PostOfficeGame::timer).InspectOnly();
    type.Field("cardsScroll", &PostOfficeGame::cardsScroll).InspectOnly();
    type.Field("stampEntered", &PostOfficeGame::stampEntered).InspectOnly();
    type.Field("picked", &PostOfficeGame::picked).InspectOnly();
    type.Method("AcceptDraw", &PostOfficeGame::AcceptDraw);
    type.Method("CancelDraw", &PostOfficeGame::CancelDraw);
    type.Method("InGameExitPopup", &PostOfficeGame::InGameExitPopup);
    type.Method("OnMessageEntered", &PostOfficeGame::OnMessageEntered);
    type.Method("CloseFriendsList", &PostOfficeGame::CloseFriendsList);
    type.Method("OnFriendsList", &PostOfficeGame::OnFriendsList);
    type.Method("CloseNoFriendsNotice", &PostOfficeGame::CloseNoFriendsNotice);
    type.Method("LeaveForTown", &PostOfficeGame::LeaveForTown);
}

void PostOfficeGame::Wake() {
    Singleton::Wake();
    if (IsDuplicate()) return;
    // A useStartPos of 1 opens the post office for sending; any other value opens it for
    // receiving.
    bReceive = gin::useStartPos != 1;
    package = {};
}

namespace {

// No hub counts as no friends.
bool HasFriends() {
    const Ref<BackendHub> hub = BackendHub::Instance();
    return hub && !hub->friends.friend_list.empty();
}

}  // namespace

// Sets the scene for one of the two modes: sending shows the boxes and hides the receive box, and
// receiving hides the boxes and the four rows. The notice comes up only for a sender without
// friends, and Update holds the sending back until it is closed.
void PostOfficeGame::Start() {
    if (noFriendsNotice) noFriendsNotice->SetActive(!bReceive && !HasFriends());
    if (!bReceive) {
        PlaySfx(START_SOUND);
        for (const Ref<Object>& box : boxes) SetTrigger(box, "spawn");
        if (receiveBox) receiveBox->SetActive(false);
    } else {
        for (const Ref<Object>& box : boxes) {
            if (box) box->SetActive(false);
        }
        for (const Ref<Object>& holder : {cardsHolder, wrapHolder, topperHolder, stampHolder}) {
            if (holder) holder->SetActive(false);
        }
    }
}

// An index that the sound list does not reach plays nothing.
void PostOfficeGame::PlaySfx(int index) const {
    if (HasIndex(sfx, index)) AudioSystem::PlayExternalSound(sfx[index]);
}

void PostOfficeGame::Gui(const char* flag, bool on) const { SetBool(guiInfo, flag, on); }

// The counts stand in the order of the Slot enum, because Read and SurprisePackage look them up by
// slot. A new slot must go into the same position in both. The gift's count of 1 leaves 0 as its
// only value.
post_office::Choices PostOfficeGame::Choices() const {
    const auto count = [](const auto& list) { return static_cast<int>(list.size()); };
    return {{count(boxes), 1, count(cards), count(wraps), count(toppers), count(tagSprites), count(stamps)}};
}

// Draws each choice within this post office's own counts, so the result passes the same checks as
// a friend's parcel. With four boxes, the box is 0 to 3.
post_office::Package PostOfficeGame::SurprisePackage() const {
    const post_office::Choices choices = Choices();
    post_office::Package surprise;
    for (int slot = 0; slot < post_office::kSlots; ++slot) {
        surprise.items[slot] = slot == Slot::GIFT ? 0 : Random::Int(0, choices.counts[slot]);
    }
    for (int& colour : surprise.colors) colour = Random::Int(0, kSurpriseColours);
    surprise.message = kSurpriseMessages[Random::Int(0, static_cast<int>(kSurpriseMessages.size()))];
    return surprise;
}

void PostOfficeGame::Update() {
    // One timer serves both modes and each of their steps. It stops a little below zero, which is
    // why the steps test for more than 0 and not for equality.
    if (timer > 0) timer -= Time::Delta();
    if (bReceive) return ReceivingStep();
    if (noFriendsNotice && noFriendsNotice->IsActive()) return;  // Read first, then make.
    SendingStep();
}

// Sending

void PostOfficeGame::SendingStep() {
    // A press on the interface does not count, so a button lying over a box does not choose that
    // box.
    const bool press = Input::PointerPressed() && !gin::IsPointerOverUI();
    switch (currentState) {
        case gameState::BOX:
            if (press) {
                for (const Ref<Collider>& hit : Physics::AtPoint(PointerWorldPoint())) {
                    if (post_office::IndexOf(boxes, hit->object) >= 0) return ChooseBox(hit->object);
                }
            }
            return;
        case gameState::CARD: return RunCarousel(gameState::CARD);
        case gameState::DRAW: {
            if (!cardSelected) return;
            // A cancelled card glides away first and is destroyed on arrival; until then the state
            // stays at DRAW.
            if (drawCanceled) {
                if (!post_office::MoveToward(*cardSelected, drawCancelPos ? drawCancelPos->Position() : Vec3{},
                                             kCancelSpeed * Time::Delta())) {
                    return;
                }
                cardSelected->Destroy();
                cardSelected = {};
                // cardsEntered has to be cleared as well: SlideIn returns at once for a row that
                // has entered, and the card row would stay parked off the screen.
                drawCanceled = draw = cardsEntered = false;
                package.items[Slot::CARD] = 0;
                currentState = gameState::CARD;
                return;
            }
            // An accepted card waits out the timer, then glides to the box and becomes its hidden
            // child, so that it moves with the box from then on.
            if (drawAccepted) {
                if (timer > 0) return;
                if (!post_office::MoveToward(*cardSelected, currentBox->Position(), kCardSpeed * Time::Delta())) return;
                SetTrigger(currentBox, "close");
                const auto box = currentBox->Find<PostOfficeBox>();
                box->card = cardSelected;
                cardSelected->SetParent(currentBox);
                cardSelected->SetActive(false);
                drawAccepted = false;
                // SlideIn holds the wrap row back until this has run out.
                timer = kStepSeconds;
                currentState = gameState::WRAP;
                return;
            }
            // Runs until the card reaches the centre, then sets draw, so the controls and the
            // message field come up once. AcceptDraw clears draw again, but the accepted branch
            // above returns first, so the card is not pulled back to the centre.
            if (!draw && post_office::MoveToward(*cardSelected, cardsCenter->Position(), kCardSpeed * Time::Delta())) {
                draw = true;
                Gui("draw_gui", true);
                if (HasIndex(messageInputObjects, selectedCard) && messageInputObjects[selectedCard]) {
                    messageInputObjects[selectedCard]->object->SetActive(true);
                }
            }
            return;
        }
        case gameState::WRAP:
        case gameState::TOPPER:
        case gameState::STAMP: return RunCarousel(currentState);
        case gameState::TAG: return;  // The tag panel's accept goes on.
        case gameState::POST: return Post();
        case gameState::TRUCK:
            if (timer > 0) return;
            // The state moves on before the results are shown: MENU has no step here, so they are
            // shown once.
            currentState = gameState::MENU;
            return ShowMinigameResults(kSentEnding);
        default: return;
    }
}

// Makes the box the parcel's own, moves it to its place and hides the others. The later steps use
// currentBox without a null check, so no state after BOX may be entered without passing through
// here.
void PostOfficeGame::ChooseBox(const Ref<Object>& box) {
    SetTrigger(box, "select");
    currentBox = box;
    box->Find<PostOfficeBox>()->SetDefaultLayer();
    if (boxPlace) box->SetPosition(boxPlace->Position());
    package.items[Slot::BOX] = post_office::IndexOf(boxes, box);
    for (const Ref<Object>& other : boxes) {
        if (other != box && other) other->SetActive(false);
    }
    PlaySfx(BOX_SOUND);
    // Keeps the card row away for a second and a half, since SlideIn waits for the timer.
    timer = 1.5f;
    currentState = gameState::CARD;
}

// The one index picks from cards, cardDrawPrefabs and messageInputObjects, so the three lists must
// keep the same order. The prefab list must reach as far as the cards, as at() throws beyond its
// end.
void PostOfficeGame::ChooseCard(int index) {
    Log::Debug("tap");
    PlaySfx(CARD_SOUND);
    selectedCard = index;
    package.items[Slot::CARD] = index;
    // The drawing card starts where the tapped card lies. This has to come before Park, which
    // moves the whole row off the screen.
    cardSelected =
        Instantiate(cardDrawPrefabs.at(index), {.parent = cardsCenter, .position = cards[index]->Position()});
    SetTrigger(cardSelected, "spawn");
    Park(cardsHolder);
    timer = kStepSeconds;
    currentState = gameState::DRAW;
}

// Serves both modes: a receiver sends the card off to uncover the scratch card, and a sender
// finishes the drawing.
void PostOfficeGame::AcceptDraw() {
    if (bReceive) {
        if (currentReceiveState != receiveState::CARD) return;
        Gui("draw_accept", false);
        if (const auto box = receiveBox ? receiveBox->Find<PostOfficeReceiveBox>() : Ref<PostOfficeReceiveBox>{}) {
            box->bCardExit = true;  // The card flies off, and the scratch card under it comes out.
        }
        currentReceiveState = receiveState::SCRATCH;
        return;
    }
    // draw is set only once the card has reached the centre, so a press during its glide is
    // ignored, as is a second press.
    if (currentState != gameState::DRAW || !draw || drawAccepted) return;
    PlaySfx(ACCEPT_SOUND);
    PlaySfx(ACCEPT_SOUND_2);
    SetTrigger(cardSelected, "accept");
    Gui("draw_gui", false);
    timer = kStepSeconds;
    drawAccepted = true;
    draw = false;
    // The message is cut to kLongestMessage bytes because Read refuses a whole parcel over a
    // longer one. A card without an input field leaves the package's message as it was.
    if (HasIndex(messageInputObjects, selectedCard) && messageInputObjects[selectedCard]) {
        const Ref<InputField>& field = messageInputObjects[selectedCard];
        package.message = field->Text().substr(0, post_office::kLongestMessage);
        field->Blur();
        field->object->SetActive(false);
    }
    // The card itself shows the message as it was cut, so the sender sees what will travel.
    if (const auto message = cardSelected->Find<PostOfficeMessage>(); message && message->messageObject) {
        message->messageObject->text = package.message;
    }
}

// Only marks the card as cancelled and clears the controls; the DRAW step moves it away and
// destroys it in the frames that follow.
void PostOfficeGame::CancelDraw() {
    if (bReceive || currentState != gameState::DRAW || !draw || drawAccepted) return;
    Gui("draw_gui", false);
    drawCanceled = true;
    if (HasIndex(messageInputObjects, selectedCard) && messageInputObjects[selectedCard]) {
        messageInputObjects[selectedCard]->object->SetActive(false);
    }
}

void PostOfficeGame::OnMessageEntered() {
    if (!HasIndex(messageInputObjects, selectedCard) || !messageInputObjects[selectedCard]) return;
    if (const Ref<Object>& placeholder = messageInputObjects[selectedCard]->placeholder) placeholder->SetActive(false);
}

void PostOfficeGame::InGameExitPopup() {
    if (const Ref<MinigameExitPopup> popup = MinigameExitPopup::Instance()) popup->Activate();
}

// Records a wrap, topper or stamp, dresses the box with it, parks its row and moves to the next
// state. It is reached from the row, by a tap or by a drop on the box.
void PostOfficeGame::PutOn(Slot slot, int index) {
    package.items[slot] = index;
    const auto box = currentBox->Find<PostOfficeBox>();
    // Set for each slot alike, so that whatever comes next, a row or the box's exit, waits for
    // this step to finish.
    timer = kStepSeconds;
    switch (slot) {
        case Slot::WRAP:
            box->SetWrap(index);
            Park(wrapHolder);
            currentState = gameState::TOPPER;
            return;
        case Slot::TOPPER:
            if (box->topper && HasIndex(topperSprites, index)) {
                box->topper->Find<SpriteRenderer>()->SetSprite(topperSprites[index]);
            }
            // The topper at index 4 keeps its full size and sends the stamp to the front of the
            // box; the others shrink. The answer is kept in a member because the stamp is put on
            // only after the tag step.
            useFrontStamp = index == 4;
            if (box->topper && !useFrontStamp) box->topper->SetLocalScale({kSmallTopper, kSmallTopper, 1});
            Park(topperHolder);
            // The tag comes next: whom the parcel is for, chosen in the friends panel, and the tag's design.
            currentState = gameState::TAG;
            Gui("tag_gui", true);  // The interface's animator shows the tag panel.
            OnFriendsList();
            return;
        case Slot::STAMP: {
            const Ref<Object>& place = useFrontStamp ? box->stampFront : box->stamp;
            if (place && HasIndex(stampSprites, index)) place->Find<SpriteRenderer>()->SetSprite(stampSprites[index]);
            Park(stampHolder);
            currentState = gameState::POST;
            return;
        }
        default: return;
    }
}

void PostOfficeGame::OnFriendsList() {
    // With nobody to choose, no empty list opens: the child was told so as the game began.
    if (!friendsList || friendsList->IsActive() || !HasFriends()) return;
    friendsList->SetActive(true);
    // The panel keeps the callback beyond this call, so it holds a Ref and tests it instead of
    // using a bare this.
    const Ref<PostOfficeGame> self = this;
    if (const Ref<friendspanel> panel = friendsList->Find<friendspanel>()) {
        panel->SetCallback([self](const std::string& userID, const std::string& characterName) {
            if (self) self->OnFriendClicked(userID, characterName);
        });
    }
}

void PostOfficeGame::CloseNoFriendsNotice() {
    if (noFriendsNotice) noFriendsNotice->SetActive(false);
}

void PostOfficeGame::LeaveForTown() { MinigameExitPopup::LeaveToParent(); }

void PostOfficeGame::CloseFriendsList() {
    if (friendsList) friendsList->SetActive(false);
}

// Remembers whom the parcel is for, which SendData needs later, and writes a name on the tag
// panel. The state does not change: the sender may open the list again and choose somebody else
// until the tag is accepted.
void PostOfficeGame::OnFriendClicked(const std::string& userID, const std::string& characterName) {
    Log::Debug("Friends clicked: " + userID + " (" + characterName + ")");
    userSendID = userID;
    // A friend's row names nobody's character: the tag then shows the friend's user name, never a bare id.
    std::string shown = characterName;
    if (const Ref<BackendHub> hub = BackendHub::Instance(); shown.empty() && hub) {
        const auto& friends = hub->friends.friend_list;
        const auto found = std::ranges::find(friends, userID, &friend_item::userID);
        if (found != friends.end()) shown = found->username;
    }
    const auto panel = tagList ? tagList->Find<PostOfficeTagPanel>() : Ref<PostOfficeTagPanel>{};
    // The ID is the last resort. For "u7" without a character name, a friend row with the username
    // "kite" gives "kite", and with no such row the label reads "u7".
    if (panel && panel->friendName) panel->friendName->SetText(shown.empty() ? userID : shown);
    CloseFriendsList();
}

// Puts the tag on the box, closes the panels and goes on to the stamps. The packed design is held
// within the list: with three sprites, a tag of 5 travels as 2 and one of -1 as 0, so the number
// sent always names a design when there are any.
void PostOfficeGame::SetTag(int tag, const std::string& name) {
    // Only the tag step takes a tag: the panel is gone before the stamp, and nothing jumps back to it.
    if (bReceive || currentState != gameState::TAG) return;
    const auto box = currentBox->Find<PostOfficeBox>();
    if (box->tag && HasIndex(tagSprites, tag)) box->tag->Find<SpriteRenderer>()->SetSprite(tagSprites[tag]);
    if (box->tagName) box->tagName->text = name;
    package.items[Slot::TAG] = std::clamp(tag, 0, std::max(0, static_cast<int>(tagSprites.size()) - 1));
    Gui("tag_gui", false);
    CloseFriendsList();
    timer = kStepSeconds;
    currentState = gameState::STAMP;
}

// Called each frame in the POST state, and led through its stages by flags: boxExit when the exit
// has been started, boxInPos when the box has reached its place, boxPicked while the finger
// carries it and boxDropped once it is posted.
void PostOfficeGame::Post() {
    if (timer > 0 || boxDropped) return;
    if (!boxExit) {
        SetTrigger(currentBox, "exit");
        SetBool(postBox, "active", true);
        boxExit = true;
        timer = kStepSeconds;
        return;
    }
    if (!boxInPos) {
        // Without a postBoxPos the box counts as in place where it stands.
        if (postBoxPos && !post_office::MoveToward(*currentBox, postBoxPos->Position(), kCardSpeed * Time::Delta()))
            return;
        boxInPos = true;
    }
    const Vec2 finger = PointerWorldPoint();
    if (!boxPicked && Input::PointerPressed() && !gin::IsPointerOverUI()) {
        for (const Ref<Collider>& hit : Physics::AtPoint(finger)) {
            if (hit->object != currentBox) continue;
            PlaySfx(LIFT_SOUND);
            boxPicked = true;
            SetBool(postBox, "open", true);
        }
    }
    if (!boxPicked) return;
    const Vec3 at = currentBox->Position();
    // Covers a share of the remaining way each frame, so the box trails the finger: at a share of
    // 0.25, a box 4 units off moves 1. The cap of 1 keeps a slow frame from carrying it past the
    // finger. Its depth stays the same.
    currentBox->SetPosition(at + (Vec3{finger, at.z} - at) * std::min(1.0f, kCarrySpeed * Time::Delta()));
    if (!Input::PointerReleased()) return;
    boxPicked = false;
    // Measured from the finger and not from the box, which lags behind it. Without a post box,
    // nothing counts as posted.
    const bool inSlot = postBox && (postBox->Position().XY() - finger).Length() < kPostBoxReach;
    if (!inSlot) {
        // A miss puts the box back at its place. boxInPos stays set, so it can be picked up again
        // at once without another glide.
        if (postBoxPos) currentBox->SetPosition(postBoxPos->Position());
        SetBool(postBox, "open", false);
        return;
    }
    // Posted: the box takes no more presses, and the parcel goes once.
    boxDropped = true;
    if (const auto collider = currentBox->Find<Collider>()) collider->SetEnabled(false);
    PlaySfx(POST_SOUND);
    SetTrigger(currentBox, "post_drop");
    SetBool(postBox, "open", false);
    SendData();
    // Leaves time for the drop before the TRUCK step shows the results.
    timer = kStepSeconds;
    currentState = gameState::TRUCK;
}

// Sends the package as text to the friend chosen at the tag step. With no friend chosen or no
// inbox, it only logs, and Post goes on to the TRUCK state all the same.
void PostOfficeGame::SendData() {
    boxData = post_office::Write(package);
    Log::Debug("PostOfficeGame: " + boxData);
    const auto inbox = EventInbox::Instance();
    if (userSendID.empty() || !inbox) {
        Log::Warn("PostOfficeGame: the parcel has nobody to go to");
        return;
    }
    inbox->SendEvent(userSendID, "post_office", "package", boxData);
}

// Receiving

std::string PostOfficeGame::ReadInbox() {
    // Returns the first package event that can be shown here, or empty text when there is none.
    // receivedFrom is set only together with a returned parcel, so an empty one later means a
    // surprise.
    const auto inbox = EventInbox::Instance();
    BackendEvents* post = inbox ? inbox->GetEventsFromFriends("post_office") : nullptr;
    if (!post) return {};
    for (const event_item& event : post->event_list) {
        if (event.eventName != "package") continue;
        // Checked against this post office's own counts: a parcel with stamp 9 is refused where
        // there are only nine stamps, 0 to 8. The search then goes on to the next event.
        if (!post_office::Read(event.eventParam, Choices())) {
            Log::Warn("PostOfficeGame: a parcel from " + event.userID + " that this post office cannot show");
            continue;
        }
        receivedFrom = event.userID;
        return event.eventParam;
    }
    return {};
}

// The steps run START, SETBOX, CARD, SCRATCH, FINISHED, END. CARD has no work here: SetCardState
// enters it and AcceptDraw leaves it for SCRATCH.
void PostOfficeGame::ReceivingStep() {
    switch (currentReceiveState) {
        case receiveState::START:
            boxData = ReadInbox();
            // A surprise is written out as text too, so SetBox takes it by the same way as a
            // friend's parcel.
            if (boxData.empty()) boxData = post_office::Write(SurprisePackage());
            gin::bPostOfficePackageOpened = true;
            currentReceiveState = receiveState::SETBOX;
            return;
        case receiveState::SETBOX: {
            const auto box = receiveBox ? receiveBox->Find<PostOfficeReceiveBox>() : Ref<PostOfficeReceiveBox>{};
            // The state stays at SETBOX until SetCardState is called, so this step comes round
            // again each frame; bSpawned keeps it from filling the box twice.
            if (!box || box->bSpawned) return;
            // Refused text is replaced by a surprise, which the next frame tries. Clearing
            // receivedFrom keeps the friend's parcel in the inbox, because the deletion below
            // needs a sender.
            if (!box->SetBox(boxData)) {
                receivedFrom.clear();
                boxData = post_office::Write(SurprisePackage());
                return;
            }
            // Opened, a friend's parcel leaves the inbox.
            const auto inbox = EventInbox::Instance();
            // Comes only after SetBox has taken the text, so a parcel that was not shown is not
            // deleted. A surprise has no sender and deletes nothing.
            if (!receivedFrom.empty() && inbox) inbox->DeleteEventsByUserID(gin::userID, receivedFrom, "post_office");
            SetTrigger(receiveBox, "spawn");
            return;
        }
        // scratchCard is empty both before the card appears and after it has gone; spawnedScratch
        // tells the two apart.
        case receiveState::SCRATCH:
            // The parcel ends once the scratch card under its card has paid and gone.
            if (spawnedScratch && !scratchCard) currentReceiveState = receiveState::FINISHED;
            return;
        case receiveState::FINISHED:
            // Moved on before the call, so that the results are shown once.
            currentReceiveState = receiveState::END;
            return ShowMinigameResults(kReceivedEnding);
        default: return;
    }
}

// Ends the SETBOX step, and from here AcceptDraw takes a receiver's press.
void PostOfficeGame::SetCardState() { currentReceiveState = receiveState::CARD; }

}  // namespace roam
