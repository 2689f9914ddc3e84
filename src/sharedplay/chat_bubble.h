#pragma once

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Image;
class Label;

/// The chat line that stands for an emoji: its sprite's name between colons.
std::string EmojiCode(const Asset<Sprite>& emoji);

/// The speech bubble of one player, which shows a line for three seconds.
class prefixchatreceiver : public Component {
public:
    static void Describe(Type<prefixchatreceiver>& type);

    Ref<Object> chatBubble;
    Ref<Label> chatText;
    Ref<Object> emojiBubble;
    Ref<Image> emojiRenderer;
    std::vector<Asset<Sprite>> emojiCollection;

    /// For a line from another device. Nobody can type in this game, so anything but a preset phrase or an emoji is
    /// dropped unseen.
    void ReceiveMessage(const std::string& message);
    void Chat(const std::string& message);
    /// False when the line is not the code of one of its emoji.
    bool Emoji(const std::string& emojiName);

private:
    void ShowForAWhile(Ref<Object> bubble);

    TaskId hiding = 0;
};

}  // namespace roam
