/*
 * Fills a panel with one button per emoji and per preset phrase, and sends the line of the clicked
 * button. Start makes the buttons from inactive models, the tab methods switch between the two
 * pages, and each click ends in Send, which hides the panel and picks one route for the line.
 */
#include "sharedplay/chat_panel.h"

#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "platform/lists.h"
#include "platform/render/sprite.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "player/player_controller.h"
#include "sharedplay/chat_bubble.h"
#include "sharedplay/net_system.h"
#include "sharedplay/room_hub.h"

namespace roam {
namespace {

Ref<Object> AddButton(Ref<Object> model, std::string name) {
    // The copy becomes a sibling of its model and starts out inactive like it, so it has to be
    // activated here.
    const Ref<Object> button = Instantiate(model, {.parent = model->Parent()});
    button->name = std::move(name);
    button->SetActive(true);
    return button;
}

}  // namespace

ROAM_COMPONENT(prefixchatpanel);

void prefixchatpanel::Describe(Type<prefixchatpanel>& type) {
    // This page and msgPrefab are not required, so the code tests them before use; without them
    // the panel still offers its emoji.
    type.Field("prefixChatList", &prefixchatpanel::prefixChatList);
    type.Field("emojiList", &prefixchatpanel::emojiList).Required();
    type.Field("msgPrefab", &prefixchatpanel::msgPrefab);
    type.Field("emojiPrefab", &prefixchatpanel::emojiPrefab).Required();
    type.Field("emojiCollection", &prefixchatpanel::emojiCollection).Required();
    type.Method("OnTabClicked", &prefixchatpanel::OnTabClicked);
    type.Method("ShowPrefixChat", &prefixchatpanel::ShowPrefixChat);
    type.Method("ShowEmoji", &prefixchatpanel::ShowEmoji);
    type.Method("Open", &prefixchatpanel::Open);
    type.Method("OnCloseClicked", &prefixchatpanel::OnCloseClicked);
}

void prefixchatpanel::Start() {
    for (int i = 0; i < Count(emojiCollection); ++i) {
        const Ref<Object> button = AddButton(emojiPrefab, emojiCollection[i].Name());
        button->FindChild("imgEmojiBtn")->Find<Image>()->sprite = emojiCollection[i];
        // Captures the index, not the sprite, so emojiCollection must keep its order once the
        // buttons exist.
        button->Find<Button>()->clicked.Subscribe(this, [this, i] { OnEmojiClicked(i); });
    }
    const Ref<BackendHub> hub = BackendHub::Instance();
    // Comes after the emoji loop, so that missing phrases do not cost the panel its emoji.
    if (!msgPrefab || !hub || !hub->bPrefixMessagesLoaded) return;
    for (const std::string& phrase : hub->cfg.PrefixMessages) {
        const Ref<Object> button = AddButton(msgPrefab, phrase);
        button->FindChild("txtPrefixMsg")->Find<Label>()->SetText(phrase);
        button->Find<Button>()->clicked.Subscribe(this, [this, phrase] { OnMessageClicked(phrase); });
    }
}

void prefixchatpanel::OnTabClicked(int index) {
    // A currentTab of -1 means no page was chosen yet, so the first choice makes no sound. Later
    // ones click, even on the page already shown.
    if (std::exchange(currentTab, index) != -1) AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    if (prefixChatList) prefixChatList->SetActive(index == kPhraseTab);
    emojiList->SetActive(index == kEmojiTab);
}

void prefixchatpanel::ShowPrefixChat() {
    OnTabClicked(kPhraseTab);
    object->SetActive(true);
}

void prefixchatpanel::ShowEmoji() {
    OnTabClicked(kEmojiTab);
    object->SetActive(true);
}

void prefixchatpanel::Prepare() {
    // ShowPrefixChat sets currentTab, so later calls do nothing and keep the chosen page.
    if (currentTab == -1) ShowPrefixChat();
}

void prefixchatpanel::Open() {
    Prepare();
    object->SetActive(true);
}

void prefixchatpanel::OnMessageClicked(const std::string& message) {
    AudioSystem::PlaySound(SoundEffect::UI_CHATMESSAGE_SENT);
    Send(message, false);
}

void prefixchatpanel::OnEmojiClicked(int index) { Send(EmojiCode(emojiCollection.at(index)), true); }

void prefixchatpanel::OnCloseClicked() {
    object->SetActive(false);
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
}

void prefixchatpanel::Send(const std::string& line, bool isEmoji) {
    // Hidden before the line goes out, so a callback that opens the panel again leaves it open.
    object->SetActive(false);
    // A callback takes the line alone: neither the room nor the avatar gets it.
    if (callback) return callback(line);
    // A shared room has no avatars to carry the line.
    if (const auto hub = NetSystem::Instance() ? NetSystem::Instance()->netRPCManager : nullptr)
        return hub->View()->Call(To::All, "Chat", line);
    // The last route, without a callback or a room hub, and the one place where isEmoji matters.
    if (const auto player = PlayerControlMain::Local()) isEmoji ? player->OnEmoji(line) : player->OnPrefixChat(line);
}

}  // namespace roam
