/*
 * Shows a player's chat line in one of two bubbles, text or emoji, and hides it again after a
 * pause. Lines from other devices enter through ReceiveMessage, which filters them before Chat;
 * Chat itself checks no phrase list. Both try Emoji first, and both bubbles share one hiding
 * timer.
 */
#include "sharedplay/chat_bubble.h"

#include "backend/backend_hub.h"
#include "platform/lists.h"
#include "platform/render/sprite.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"

namespace roam {

std::string EmojiCode(const Asset<Sprite>& emoji) { return ":" + emoji.Name() + ":"; }

ROAM_COMPONENT(prefixchatreceiver);

void prefixchatreceiver::Describe(Type<prefixchatreceiver>& type) {
    type.Field("chatBubble", &prefixchatreceiver::chatBubble).Required();
    type.Field("chatText", &prefixchatreceiver::chatText).Required();
    type.Field("emojiBubble", &prefixchatreceiver::emojiBubble).Required();
    type.Field("emojiRenderer", &prefixchatreceiver::emojiRenderer).Required();
    type.Field("emojiCollection", &prefixchatreceiver::emojiCollection).Required();
}

void prefixchatreceiver::ReceiveMessage(const std::string& message) {
    // Emoji already shows the picture when it returns true, so the phrase list is consulted only
    // for other lines.
    if (!Emoji(message) && Includes(BackendHub::Instance()->cfg.PrefixMessages, message)) Chat(message);
}

void prefixchatreceiver::Chat(const std::string& message) {
    constexpr Vec2 kSmallest{240, 175};
    constexpr Vec2 kMargin{110, 50};
    if (Emoji(message)) return;
    chatText->SetText(message);
    const Vec2 size = chatText->NaturalSize(0) + kMargin;
    // Text of 100x30 grows to 210x80 with the margin and is raised to 240x175; text of 300x150
    // gives 410x200.
    Widget::Of(chatBubble)->SetSize({std::max(size.x, kSmallest.x), std::max(size.y, kSmallest.y)});
    ShowForAWhile(chatBubble);
}

bool prefixchatreceiver::Emoji(const std::string& emojiName) {
    // Compares the line with the code of each sprite, so ":smile:" finds the sprite named "smile".
    const auto emoji = std::ranges::find(emojiCollection, emojiName, EmojiCode);
    if (emoji == emojiCollection.end()) return false;
    emojiRenderer->sprite = *emoji;
    ShowForAWhile(emojiBubble);
    return true;
}

void prefixchatreceiver::ShowForAWhile(Ref<Object> bubble) {
    constexpr float kSeconds = 3;
    bubble->SetActive(true);
    // Drops the earlier timer, or a line shown two seconds after another would vanish after one
    // second.
    Cancel(hiding);
    hiding = After(kSeconds, [this] {
        chatBubble->SetActive(false);
        emojiBubble->SetActive(false);
    });
}

}  // namespace roam
