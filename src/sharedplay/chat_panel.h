#pragma once

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

/// The panel from which a player picks a preset phrase or an emoji. With no phrase page it is a panel of emoji alone.
class prefixchatpanel : public Component {
public:
    using PrefixChatCallback = std::function<void(const std::string& line)>;

    static void Describe(Type<prefixchatpanel>& type);

    Ref<Object> prefixChatList;  ///< The two pages.
    Ref<Object> emojiList;
    /// Inactive buttons, copied for each phrase and each emoji; their parents lay the copies out.
    Ref<Object> msgPrefab;
    Ref<Object> emojiPrefab;
    std::vector<Asset<Sprite>> emojiCollection;
    /// Where a chosen line goes in place of the room.
    PrefixChatCallback callback;

    void OnTabClicked(int index);
    void ShowPrefixChat();
    void ShowEmoji();
    /// Opens on the phrases the first time, and is then left as the player left it.
    void Prepare();
    void Open();
    void OnMessageClicked(const std::string& message);
    void OnEmojiClicked(int index);
    void OnCloseClicked();

    void Start() override;

private:
    static constexpr int kPhraseTab = 0;
    static constexpr int kEmojiTab = 1;

    void Send(const std::string& line, bool isEmoji);

    int currentTab = -1;
};

}  // namespace roam
