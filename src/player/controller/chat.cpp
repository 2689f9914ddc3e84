/*
 * Carries chat lines, emojis and invitations to a table game between the players, and shows them
 * as bubbles above the character. Input ends in Say, which logs an event where one is named and
 * calls Chat on all copies of the character. Chat starts either the text timer or the emoji timer,
 * and UpdateBubbles ages both in each frame that reaches it. A timer at 0 means that its bubble is
 * down.
 */
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "core/minigame_table.h"
#include "core/scene_loader.h"
#include "core/shared_room.h"
#include "items/room_manager.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/text.h"
#include "platform/ui/input_field.h"
#include "player/follow_cam.h"
#include "player/player_controller.h"

namespace roam {

namespace {

// Seconds.
constexpr float kBubbleBorn = 0.01f;
constexpr float kBubbleFades = 3;
constexpr float kBubbleEnds = 4;
constexpr float kTypingShown = 2;

constexpr Color kChatColor{0.3f, 0.3f, 0.3f};
constexpr Vec2 kSmallestText{2.5f, 1};
constexpr float kBubblePadding = 0.5f;
constexpr float kBubbleHeight = 5;  // Of the text's lower edge.
constexpr float kTailDrop = 0.2f;

Ref<InputField> ChatField() {
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    return room && room->chatTextField ? room->chatTextField->Find<InputField>() : nullptr;
}

/// Ages a bubble by a frame, and answers whether it is still up.
bool AgeBubble(float& age, Object& bubble, SoundEffect sound) {
    // The sound plays only when the bubble goes from hidden to shown; a new message during an old
    // bubble restarts the age without it. Past 4 seconds the age returns to 0, which hides the
    // bubble and stops further calls.
    age += Time::Delta();
    if (age > kBubbleEnds) age = 0;
    if (age > 0 && !bubble.IsActive()) AudioSystem::PlaySound(sound);
    bubble.SetActive(age > 0);
    return age > 0;
}

}  // namespace

bool PlayerControlMain::IsPlayerCharacter() const { return !bAI && !isDoll && view->IsMine(); }

// A sprite named "smile" gets the code ":smile:". A message counts as an emoji only if the whole
// of it equals such a code.
std::string PlayerControlMain::EmojiCode(const Asset<Sprite>& emoji) { return Concat(":", emoji.Name(), ":"); }

void PlayerControlMain::OnEndEdit() {
    const Ref<InputField> field = ChatField();
    if (!field || field->Text().empty()) return;
    Say("chat", field->Text());
    field->SetText("");
}

void PlayerControlMain::OnPrefixChat(const std::string& msg_to_send) {
    Say(IsPlayerCharacter() ? "prefix_chat" : nullptr, msg_to_send);
}

void PlayerControlMain::OnEmoji(const std::string& emoji_to_send) {
    Say(IsPlayerCharacter() ? "emoji" : nullptr, emoji_to_send);
}

// A null event skips the analytics but still sends the message. The logged position is cut to
// whole units, so 12.7 and -3.4 become "12/-3".
void PlayerControlMain::Say(const char* event, const std::string& message) {
    if (event && BackendHub::Instance()) {
        const std::string position =
            Concat(TruncateToInt(object->Position().x), "/", TruncateToInt(object->Position().y));
        BackendHub::Instance()->Analytics_LogEvent(
            event,
            {{"text", message}, {"zone", Scenes::ActiveName()}, {"room_id", Rooms::RoomName()}, {"pos", position}});
    }
    view->Call(To::All, "Chat", message);
}

void PlayerControlMain::Chat(const std::string& message) {
    if (Emoji(message)) return;
    chatText->SetText(message);
    // The timer starts just above 0 because 0 stands for no bubble.
    chatTimer = kBubbleBorn;
}

bool PlayerControlMain::Emoji(const std::string& emojiName) {
    for (const Asset<Sprite>& emoji : emojiCollection) {
        if (EmojiCode(emoji) != emojiName) continue;
        emojiRenderer->SetSprite(emoji);
        emojiTimer = kBubbleBorn;
        return true;
    }
    return false;
}

void PlayerControlMain::DetectTyping() {
    // Needs a chat field; UpdateOwnAvatar checks the room's chatTextField before it calls this.
    const std::string& text = ChatField()->Text();
    // Any change of the text, deleting included, keeps typing true for 2 more seconds.
    if (std::exchange(prevText, text) != text) typingTimer = kTypingShown;
    typing = typingTimer > 0;
    typingTimer = MoveTowards(typingTimer, 0, Time::Delta());
}

void PlayerControlMain::UpdateBubbles() {
    ellipses->SetActive(typing && chatTimer == 0 && emojiTimer == 0);
    if (chatTimer > 0) UpdateChatBubble();
    if (emojiTimer > 0) AgeBubble(emojiTimer, *emojiBubble, SoundEffect::UI_EMOTICONS_APPEAR);
}

void PlayerControlMain::UpdateChatBubble() {
    if (!AgeBubble(chatTimer, *chatBubble->object, SoundEffect::UI_CHATMESSAGE_APPEAR)) return;
    // Opaque up to 3 seconds, then fading to nothing at 4: an age of 3.5 gives an alpha of 0.5.
    chatText->color = kChatColor.WithAlpha(InverseLerp(kBubbleEnds, kBubbleFades, chatTimer));

    const Vec2 text = chatText->TextSize();
    const float height = std::max(text.y, kSmallestText.y);
    chatBubble->SetSize({std::max(text.x, kSmallestText.x) + kBubblePadding, height + kBubblePadding});
    // The bubble grows upwards from a fixed lower edge. Text 3 high gives a bubble 3.5 high with
    // its centre at 5 + 1.5 = 6.5, and the tail then sits at -1.75 - 0.2 = -1.95 from that centre.
    chatBubble->object->SetLocalPosition({0, kBubbleHeight + height / 2});
    chatGizmo->SetLocalPosition({0, -chatBubble->Size().y / 2 - kTailDrop});
}

std::string PlayerControlMain::TableGame() {
    const std::optional<MinigameRow> row = MinigameTable::FirstWith(&MinigameRow::atTable);
    return row ? row->scene : "";
}

void PlayerControlMain::DoPlayGameTogether(const std::string& game) {
    if (IsOwnAvatar()) view->Call(To::All, "PlayGameTogether", game);
}

void PlayerControlMain::PlayGameTogether(const std::string& game, const CallInfo& info) {
    // The call acts on the other players' copies of the inviting avatar. It is ignored unless it
    // comes from the owner of that avatar and names the game that the table offers.
    if (IsOwnAvatar() || info.sender != view->Owner() || game.empty() || game != TableGame()) return;
    LeaveForGame(game, false, FollowCam::Instance() ? FollowCam::Instance()->targetObject : nullptr);
}

void PlayerControlMain::LeaveForGame(const std::string& game, bool asHost, Ref<Object> lookedAt) {
    // The way back is noted while the main scene is still active. Without an object to look at,
    // the earlier position stays.
    if (InMainScene()) {
        gin::mainSceneName = Scenes::ActiveName();
        if (lookedAt) gin::mainScenePosition = lookedAt->Position();
    }
    if (SharedRoom::Current()) SharedRoom::Current()->LeaveRoom(true, false);
    // Exactly one of the two flags is set, so the host creates a game and everyone else joins one;
    // both must be in place before the scene loads.
    gin::multiAutoCreate = asHost;
    gin::multiAutoJoin = !asHost;
    SceneLoader::Current()->Load(game);
}

}  // namespace roam
