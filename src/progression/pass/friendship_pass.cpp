/*
 * Runs the season's reward track. LoadPass turns a table of levels and token thresholds into
 * columns of tiles, and CheckLevelUp marks what is reached and claimable, again after tokens are
 * earned or a reward is claimed. A tap on a claimable tile goes through OpenReward, which
 * remembers the tile, to PassRewardUnlock, which claims it and pays through Grant. The user's
 * record holds the shared state: the tokens and, for the free and the premium track, a counter
 * naming the next level to claim. While the panel is open, Update redraws the bar and steps the
 * scrolling.
 */
#include "progression/friendship_pass.h"

#include <cmath>

#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/inventory_store.h"
#include "core/table_text.h"
#include "items/doll_menu.h"
#include "items/room_manager.h"
#include "platform/animation/animator.h"
#include "platform/device/clock.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/interface.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widget.h"
#include "player/hud_panel.h"

namespace roam {
namespace {

constexpr const char* kSource = "friendshipPass";
constexpr const char* kRewardSprites = "ui/friendshipPass/rewards/";
// A giftbox is paid out as hearts, so a reward of 2 giftboxes adds 10.
constexpr int kHeartsPerGiftbox = 5;
constexpr Color kReachedText{0.78f, 0.22f, 0, 1};
constexpr float kClaimedScale = 1.1f;
constexpr float kClaimableScale = 1.1f;
/// Canvas units a second of the smooth scrolls, as a share of the way left.
constexpr float kScrollPace = 6;
/// Where the level in focus stands, from the track's left end.
constexpr float kFocusOffset = 1300;
/// Canvas units a level takes on the track, and the room before the first and after the last.
constexpr float kLevelWidth = 850;
constexpr float kTrackEnds = 1200;
/// The progress bar's fill before any level, and its step per level.
constexpr float kFillMin = 0.078f;
constexpr float kFillUnit = 0.04033f;
/// At or below this aspect the second track's title moves over.
constexpr float kNarrowAspect = 1.6f;
constexpr float kNarrowTitleX = 500;

// Null without a BackendHub; callers test for it before they touch the record.
BackendUser* Record() {
    const auto hub = BackendHub::Instance();
    return hub ? &hub->user : nullptr;
}

/// The triangle wave that rises from 0 to `top` and falls back, over 2 `top`.
float Wave(float x, float top) {
    // With top 0.4, an x of 0.3 gives 0.3 and an x of 0.5 gives 0.3 again on the way down. The
    // value x must not be negative, since fmod keeps its sign.
    const float t = std::fmod(x, 2 * top);
    return t < top ? t : 2 * top - t;
}

}  // namespace

ROAM_COMPONENT(FriendshipPassManager);
ROAM_COMPONENT(FriendshipPassItem);

// The optional scene objects are tested for null where they are used, while most uses of the
// required ones are not guarded. Dropping a Required here means adding such tests.
void FriendshipPassManager::Describe(Type<FriendshipPassManager>& type) {
    type.Field("progressPanel", &FriendshipPassManager::progressPanel).Required();
    type.Field("progressColumn", &FriendshipPassManager::progressColumn).Required();
    type.Field("progressContentObj", &FriendshipPassManager::progressContentObj).Required();
    type.Field("progressLevelFill", &FriendshipPassManager::progressLevelFill);
    type.Field("rewardOpenPanel", &FriendshipPassManager::rewardOpenPanel).Required();
    type.Field("rewardPicture", &FriendshipPassManager::rewardPicture).Required();
    type.Field("rewardQuantity", &FriendshipPassManager::rewardQuantity).Required();
    type.Field("tokenPopup", &FriendshipPassManager::tokenPopup).Required();
    type.Field("tokenText", &FriendshipPassManager::tokenText).Required();
    type.Field("endsInText", &FriendshipPassManager::endsInText);
    type.Field("endsInTextPremium", &FriendshipPassManager::endsInTextPremium);
    type.Field("premiumTitle", &FriendshipPassManager::premiumTitle);
    type.Field("infoPanel", &FriendshipPassManager::infoPanel);
    type.Field("scrollRect", &FriendshipPassManager::scrollRect);
    type.Field("scrollRightBtn", &FriendshipPassManager::scrollRightBtn);
    type.Field("scrollLeftBtn", &FriendshipPassManager::scrollLeftBtn);
    type.Field("bTokenPopup", &FriendshipPassManager::bTokenPopup).InspectOnly();
    type.Field("currentToken", &FriendshipPassManager::currentToken).InspectOnly();
    type.Field("tokenRate", &FriendshipPassManager::tokenRate).InspectOnly();
    type.Field("tokensText", &FriendshipPassManager::tokensText);
    type.Field("claimableMark", &FriendshipPassManager::claimableMark);
    type.Field("passButton", &FriendshipPassManager::passButton);
    type.Field("passTable", &FriendshipPassManager::passTable);
    type.Field("currentSeason", &FriendshipPassManager::currentSeason);
    type.Field("nextLevel", &FriendshipPassManager::nextLevel).InspectOnly();
    type.Field("passLoaded", &FriendshipPassManager::passLoaded).InspectOnly();
    type.Method("OpenProgressPanel", &FriendshipPassManager::OpenProgressPanel);
    type.Method("CloseProgressPanel", &FriendshipPassManager::CloseProgressPanel);
    type.Method("PassRewardUnlock", &FriendshipPassManager::PassRewardUnlock);
    type.Method("CloseRewardOpenPanel", &FriendshipPassManager::CloseRewardOpenPanel);
    type.Method("TokenPopup", &FriendshipPassManager::TokenPopup);
    type.Method("OpenInfoPanel", &FriendshipPassManager::OpenInfoPanel);
    type.Method("CloseInfoPanel", &FriendshipPassManager::CloseInfoPanel);
    type.Method("ScrollRight", &FriendshipPassManager::ScrollRight);
    type.Method("ScrollLeft", &FriendshipPassManager::ScrollLeft);
}

void FriendshipPassItem::Describe(Type<FriendshipPassItem>& type) {
    type.Field("itemType", &FriendshipPassItem::itemType);
    type.Field("item", &FriendshipPassItem::item);
    type.Field("quantity", &FriendshipPassItem::quantity);
    type.Field("levelOnSprite", &FriendshipPassItem::levelOnSprite);
    type.Field("levelOffSprite", &FriendshipPassItem::levelOffSprite);
    type.Field("glowImg", &FriendshipPassItem::glowImg);
    type.Field("lockObj", &FriendshipPassItem::lockObj);
    type.Field("doneObj", &FriendshipPassItem::doneObj);
    type.Field("particleObj", &FriendshipPassItem::particleObj);
    type.Field("unlockable", &FriendshipPassItem::unlockable).InspectOnly();
    type.Field("unlocked", &FriendshipPassItem::unlocked).InspectOnly();
    type.Method("OpenRewardOpenPanel", &FriendshipPassItem::OpenRewardOpenPanel);
}

// A row holds the level, its token threshold, the free reward and the premium reward. Short rows
// are passed over silently, and rows whose numbers do not read are logged and dropped. Later code
// uses both a row's position and its level number, so the table is expected to list levels 1, 2, 3
// and so on, with rising thresholds.
std::vector<FriendshipPassManager::FriendshipPassLevel> FriendshipPassManager::ReadTable(std::string_view text) {
    std::vector<FriendshipPassLevel> rows;
    const std::vector<std::string> lines = TableLines(text);
    for (size_t i = 1; i < lines.size(); ++i) {  // The first line is a header.
        const std::vector<std::string> fields = Split(lines[i], ',');
        if (fields.size() < 4) continue;
        const std::optional<int> level = ParseInt(fields[0]), token = ParseInt(fields[1]);
        if (!level || !token) {
            Log::Warn(text.empty() ? "" : "A pass row does not read: ", lines[i]);
            continue;
        }
        rows.push_back({*level, *token, fields[2], fields[3]});
    }
    return rows;
}

// Reads quantity, type and name: "10-coin-pile" gives 10, "coin" and "pile". A quantity that does
// not read becomes 0, which shows no number on the tile. The name ends at the next hyphen, because
// parts after the third are ignored.
FriendshipPassManager::Reward FriendshipPassManager::ParseReward(std::string_view text) {
    const std::vector<std::string> parts = Split(text, '-');
    if (parts.size() < 3) return {};
    return {ParseInt(Trim(parts[0])).value_or(0), std::string(Trim(parts[1])), std::string(Trim(parts[2]))};
}

// A duplicate must not become current, or earned tokens would be reported to a manager whose Start
// has loaded nothing.
void FriendshipPassManager::Wake() {
    Singleton::Wake();
    if (!IsDuplicate()) BecomeCurrent(*this);
}

void FriendshipPassManager::OnPassTokensEarned() {
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    // The track is built in the dollhouse only. The true lets a level reached by these tokens be
    // logged.
    if (room && room->isDollhouse) CheckLevelUp(true);
}

void FriendshipPassManager::Start() {
    if (IsDuplicate()) return;
    const auto room = NetworkRoomManager::Instance();
    BackendUser* user = Record();
    if (room && room->isDollhouse) {
        // With the season over nothing is loaded, so passLoaded stays false and the panel cannot
        // be opened by OpenProgressPanel.
        if (gin::IsPassFinished()) {
            if (passButton) passButton->SetActive(false);
        } else {
            LoadPass();
            const std::string left =
                CountdownText(*DateTime::Parse(gin::passEndTime, gin::passFormatString) - Clock::LocalNow());
            if (endsInText) endsInText->SetText(left);
            if (endsInTextPremium) endsInTextPremium->SetText(left);
            const Ref<Camera> camera = Camera::Main();
            if (premiumTitle && camera && camera->Aspect() <= kNarrowAspect) {
                const Ref<Widget> title = Widget::Of(premiumTitle);
                title->SetAnchoredPosition({kNarrowTitleX, premiumTitle->LocalPosition().y});
            }
        }
    }
    // Whoever claimed every free reward of the first season has the friend's house, also after the season.
    const auto inventory = InventoryStore::Instance();
    // The counter names the next level to claim, so it passes the last level only once that
    // level's reward is claimed. HaveItem keeps the house from being added again at each start.
    if (user && inventory && user->pass_season == 1 && user->pass_free_save > kSeasonOneLevels &&
        !inventory->HaveItem(kLastFreeReward)) {
        inventory->AddItemToInventory(kLastFreeReward, 1, "", true);
    }
}

// Can be called again: it empties the lists and destroys the old columns before it builds new
// ones.
void FriendshipPassManager::LoadPass() {
    BackendUser* user = Record();
    // A record from an earlier season starts over with no tokens and level 1 next on both tracks.
    // Storing the season at once keeps the next load from wiping the new progress.
    if (user && user->pass_season < currentSeason) {
        user->pass_token = 0;
        user->pass_free_save = user->pass_premium_save = 1;
        user->pass_season = currentSeason;
        // CloseProgressPanel reads this flag, so the popup tied to a new season comes when the
        // panel is first closed.
        Preferences::SetInt("newSeason", 1);
        Preferences::Flush();
    }
    friendshipPassLevels.clear();
    // The three lists run parallel to the table: with one tile of each kind in a column, index i
    // means the same level in all of them.
    for (auto* list : {&freeObjects, &premiumObjects, &levelObjects}) list->clear();
    for (const Ref<Object>& old : progressContentObj->Children()) old->Destroy();

    friendshipPassLevels = ReadTable(ReadPackagedTable(passTable));
    nextLevel = 0;
    for (int n = 1; n <= Count(friendshipPassLevels); ++n) {
        const FriendshipPassLevel& row = friendshipPassLevels[n - 1];
        // Ends one past the last level reached. With thresholds 50, 100 and 250 and 120 tokens,
        // levels 1 and 2 are reached and nextLevel is 3; with none reached it stays 0.
        if (user && user->pass_token >= row.token) nextLevel = n + 1;
        const Ref<Object> column = Instantiate(progressColumn, {.parent = progressContentObj});
        column->name = Concat("level_", n);
        for (const Ref<FriendshipPassItem>& tile : column->FindAllInChildren<FriendshipPassItem>(Inactive::Include)) {
            // Comes before RewardText below, which reads the reward out of this row.
            tile->passLevel = row;
            if (tile->itemType == FriendshipPassItem::ItemType::LEVELITEM) {
                tile->quantity->SetText(Concat(n));
                levelObjects.push_back(tile);
                continue;
            }
            const Reward reward = ParseReward(tile->RewardText());
            tile->quantity->SetText(reward.quantity > 0 ? Concat("+", reward.quantity) : "");
            tile->item->sprite = Load<Sprite>(kRewardSprites + reward.name);
            (tile->itemType == FriendshipPassItem::ItemType::FREEITEM ? freeObjects : premiumObjects).push_back(tile);
        }
    }
    if (scrollRect && scrollRect->content) {
        // Ten levels make a track of 850 * 10 + 1200 = 9700 units.
        Widget::Of(scrollRect->content)
            ->SetWidth(kLevelWidth * static_cast<float>(Count(friendshipPassLevels)) + kTrackEnds);
    }
    // Must be set before CheckLevelUp, which does nothing until the pass is loaded.
    passLoaded = true;
    // Levels reached earlier are marked without being logged, so later checks log just the newly
    // reached ones.
    CheckLevelUp(false);
}

// Brings nextLevel, the markers, the tiles and the claimable mark in line with the tokens and
// counters in the record. It must follow each change to either, or the tiles keep their old state.
void FriendshipPassManager::CheckLevelUp(bool checkLog) {
    BackendUser* user = Record();
    if (!passLoaded || !user) return;
    bool anyClaimable = false;
    for (int i = 0; i < Count(friendshipPassLevels); ++i) {
        const FriendshipPassLevel& row = friendshipPassLevels[i];
        if (user->pass_token < row.token) continue;
        nextLevel = row.level + 1;
        if (HasIndex(levelObjects, i)) {
            FriendshipPassItem& marker = *levelObjects[i];
            // The reached flag is set right after this, so a marker reports its level at most
            // once.
            if (checkLog && !marker.reached) {
                BackendHub::Instance()->Analytics_LogEvent("friendshipPass_levelup", {{"level", i + 1}});
            }
            marker.reached = true;
            marker.item->sprite = marker.levelOnSprite;
            marker.quantity->color = kReachedText;
        }
        for (auto* track : {&freeObjects, &premiumObjects}) {
            if (!HasIndex(*track, i)) continue;
            (*track)[i]->PassRewardSetUnlockable();
            anyClaimable |= (*track)[i]->unlockable;
        }
    }
    // Claimed tiles below the reached levels show so too.
    for (auto* track : {&freeObjects, &premiumObjects}) {
        // The loop above visits only rows whose threshold is met; this one covers every tile, so a
        // claimed level shows as claimed whatever the tokens are now.
        for (const Ref<FriendshipPassItem>& tile : *track) tile->PassRewardSetUnlockable();
    }
    if (claimableMark) claimableMark->SetActive(anyClaimable);
    // The fill depends on nextLevel, so it is drawn after the loop has settled it.
    ShowFill();
}

// Both units are cut down, not rounded: 23.9 hours read "23H" and 47 hours read "1D". From 24
// hours on, days are shown.
std::string FriendshipPassManager::CountdownText(Duration left) {
    const double hours = std::abs(left.TotalHours());
    return hours < 24 ? Concat("ENDS IN : ", static_cast<int>(hours), "H")
                      : Concat("ENDS IN : ", static_cast<int>(hours / 24), "D");
}

int FriendshipPassManager::FocusIndex() const {
    const BackendUser* user = Record();
    const int levels = Count(levelObjects);
    if (!user || levels == 0) return 0;
    // The track that is further behind decides, so the focus does not run ahead of rewards still
    // to be claimed there. A counter past the end gives the last marker.
    const int focus = std::min(user->pass_premium_save, user->pass_free_save);
    return focus < levels ? std::max(focus, 0) : levels - 1;
}

// Gives the content's x at which the marker in focus stands at kFocusOffset, within the scroll
// limits. With content at -2000 and marker at 1400 it is -3400 + 1300 = -2100; scrolled 500
// further, at -2500 and 900, it is still -2100. That makes it a steady target while the track
// moves.
float FriendshipPassManager::FocusX() const {
    const int focus = FocusIndex();
    if (!HasIndex(levelObjects, focus) || !scrollRect || !scrollRect->content) return 0;
    // Content and marker in the window's own space, so that the content's own scrolling cancels out.
    const Ref<Object> window = scrollRect->object;
    const float content = window->ToLocal(scrollRect->content->Position()).x;
    const float marker = window->ToLocal(levelObjects[focus]->object->Position()).x;
    const Rect limits = scrollRect->Limits();
    return std::clamp(content - marker + kFocusOffset, limits.min.x, limits.max.x);
}

float FriendshipPassManager::FillAmount(int tokens) const {
    const int levels = Count(friendshipPassLevels);
    // Tested before the table is indexed: past this line, and with a table that is not empty, k is
    // a valid row.
    if (nextLevel > levels) return 1;
    if (levels == 0) return kFillMin;
    // The level being reached, and how far.
    const int k = std::max(nextLevel - 1, 0);
    const int from = k == 0 ? 0 : friendshipPassLevels[k - 1].token;
    // The divisor is at least 1, so two levels with the same threshold do not divide by zero.
    const float progress =
        static_cast<float>(tokens - from) / static_cast<float>(std::max(1, friendshipPassLevels[k].token - from));
    // With thresholds 50, 100 and 250 and 120 tokens, k is 2 and progress is 20 / 150 = 0.133, so
    // the fill is 2.133 * 0.04033 + 0.078, about 0.164.
    return k * kFillUnit + (progress * kFillUnit + kFillMin);
}

void FriendshipPassManager::ShowFill() {
    BackendUser* user = Record();
    if (!user) return;
    const float amount = FillAmount(user->pass_token);
    const int levels = Count(friendshipPassLevels);
    if (nextLevel > levels) {
        tokenRate = 1;
    } else if (levels > 0) {
        // Undoes FillAmount to get the share of the way to the next level: a fill of 0.164 with
        // nextLevel 3 gives back about 0.133.
        tokenRate = (amount - kFillMin) / kFillUnit - static_cast<float>(std::max(nextLevel - 1, 0));
    }
    currentToken = user->pass_token;
    if (progressLevelFill) progressLevelFill->SetFillAmount(amount);
    if (tokensText) tokensText->SetText(Concat(user->pass_token));
}

void FriendshipPassManager::OpenProgressPanel() {
    if (!passLoaded) return;
    if (const auto hub = BackendHub::Instance()) hub->Analytics_LogEvent("friendshipPass_open");
    HudPanel::Open(progressPanel);
    ShowFill();
    if (scrollRect && scrollRect->content) {
        // The markers' positions are read by FocusX, so the layout of the panel just opened has to
        // be settled first.
        Interface::UpdateLayout();
        Widget::Of(scrollRect->content)->SetAnchoredPosition({FocusX(), scrollRect->content->LocalPosition().y});
    }
}

void FriendshipPassManager::CloseProgressPanel() {
    HudPanel::Close(progressPanel);
    // The popup follows only the first closing after a season change; the flag is cleared below
    // even when there is no HUD to show it.
    if (Preferences::GetInt("newSeason") != 1) return;
    if (HudState* hud = HudState::Current()) hud->ShowRegistrationPopup();
    Preferences::SetInt("newSeason", 0);
    Preferences::Flush();
}

void FriendshipPassManager::OpenInfoPanel() {
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
    if (infoPanel) infoPanel->SetActive(true);
    // The tiles' sparkles are off for as long as the info panel is open; CloseInfoPanel turns them
    // on again.
    ParticlesManager(false);
}

void FriendshipPassManager::CloseInfoPanel() {
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
    if (infoPanel) infoPanel->SetActive(false);
    ParticlesManager(true);
}

void FriendshipPassManager::ScrollRight() {
    // One scroll at a time: a tap during a running one is ignored. Dragging is locked until
    // StepScrolling reaches the goal and unlocks it.
    if (scrollLeft || scrollRight || !scrollRect) return;
    scrollRight = true;
    scrollRect->horizontal = false;
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
}

// Leads back to the level in focus, not to the start of the track.
void FriendshipPassManager::ScrollLeft() {
    if (scrollLeft || scrollRight || !scrollRect) return;
    scrollLeft = true;
    scrollRect->horizontal = false;
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
}

// Switches the particle objects, while each tile's Update switches the emitter inside its own. The
// two settings are separate, so neither undoes the other.
void FriendshipPassManager::ParticlesManager(bool on) {
    for (auto* track : {&freeObjects, &premiumObjects}) {
        for (const Ref<FriendshipPassItem>& tile : *track) {
            if (tile->particleObj) tile->particleObj->SetActive(on);
        }
    }
}

void FriendshipPassManager::StepScrolling() {
    if (!scrollRect || !scrollRect->content) return;
    const Ref<Object> content = scrollRect->content;
    const float x = content->LocalPosition().x;
    // The share of the remaining way covered in this frame: 0.1 at 60 frames a second, so 1000
    // units left become 900. The clamp makes a frame longer than a sixth of a second land on the
    // goal instead of beyond it.
    const float u = Clamp01(Time::Delta() * kScrollPace);
    const float focus = FocusX();
    if (scrollRightBtn) scrollRightBtn->SetActive(scrollRect->NormalizedPosition().x < 0.999f);
    // The content's x falls as the track moves on to later levels, so a smaller x than the focus
    // means there is a way back to offer.
    if (scrollLeftBtn) scrollLeftBtn->SetActive(x < focus - 1);
    if (scrollLeft) {
        Interface::UpdateLayout();
        const float to = x + (focus - x) * u;
        // Each step covers only a share of the way and would creep towards the goal, so the last 5
        // units are jumped.
        const bool there = std::abs(focus - to) < 5;
        Widget::Of(content)->SetAnchoredPosition({there ? focus : to, content->LocalPosition().y});
        if (there) {
            scrollLeft = false;
            scrollRect->horizontal = true;
        }
    }
    if (scrollRight) {
        Interface::UpdateLayout();
        // Here the position is a share from 0 to 1, with 1 as the track's right end, and the last
        // thousandth is jumped.
        const float p = scrollRect->NormalizedPosition().x;
        const float to = p + (1 - p) * u;
        scrollRect->SetNormalizedX(to > 0.999f ? 1 : to);
        if (to > 0.999f) {
            scrollRight = false;
            scrollRect->horizontal = true;
        }
    }
}

void FriendshipPassManager::OpenReward(FriendshipPassItem& tile) {
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    if (!tile.unlockable) return TokenPopup();  // How far the next level is.
    const Reward reward = ParseReward(tile.RewardText());
    rewardOpenPanel->SetActive(true);
    rewardPicture->sprite = Load<Sprite>(kRewardSprites + reward.name);
    rewardQuantity->SetText(reward.quantity > 0 ? Concat("+", reward.quantity) : "");
    // Kept for PassRewardUnlock, which the reward panel's confirmation needs to know which tile to
    // claim.
    currentRewardPanel = &tile;
}

void FriendshipPassManager::PassRewardUnlock() {
    // Once per opening of the reward panel, however often the button is tapped.
    const Ref<FriendshipPassItem> tile = std::exchange(currentRewardPanel, nullptr);
    BackendUser* user = Record();
    // The state is tested again here, because it may have changed since the panel was opened.
    if (!tile || !tile->unlockable || !user) return;
    const Reward reward = ParseReward(tile->RewardText());
    // The claim and its reward, in the record and the inventory, are kept whole together.
    const Files::Together claim;
    // The claim comes before the payment, so the counter is already raised when Grant writes the
    // profile.
    tile->ItemRewardUnlock();
    AudioSystem::PlaySound(SoundEffect::UI_LEVELUP_02);
    Grant(reward);
    BackendHub::Instance()->Analytics_LogEvent(
        "friendshipPass_unlockItem",
        {{"itemType", tile->itemType == FriendshipPassItem::ItemType::FREEITEM ? "FREEITEM" : "PREMIUMITEM"},
         {"item", reward.name}});
    // Raising the counter may make the next level's tile claimable at once, and the claimable mark
    // has to follow.
    CheckLevelUp(false);
    CloseRewardOpenPanel();
}

// Pays by the reward's type. Hearts, giftboxes, coins and keys change the user's balance, while
// dolls, clothing and dollhouses go into the inventory as one piece each, whatever the quantity
// says.
void FriendshipPassManager::Grant(const Reward& reward) {
    BackendHub& hub = *BackendHub::Instance();
    BackendUser& user = hub.user;
    const auto inventory = InventoryStore::Instance();
    if (reward.type == "heart" || reward.type == "giftbox") {
        user.AddHeart(kSource, reward.type == "heart" ? reward.quantity : kHeartsPerGiftbox * reward.quantity, true,
                      true);
        return hub.DatabaseWriteProfile();
    }
    if (reward.type == "coin") return user.AddCoin(kSource, reward.quantity);
    if (reward.type == "key") return user.AddKey(kSource, "", false, 1);
    // Item rewards do not change the balance, but the raised claim counter is part of the user's
    // record, so the profile is written for them too.
    hub.DatabaseWriteProfile();
    if (!inventory) return;
    if (reward.type == "doll" || reward.type == "clothing") {
        inventory->AddItemToInventory(reward.name, 1, "", true);
        const auto dolls = dollmenu::Instance();
        if (reward.type == "doll" && dolls && LocalItemData::Instance()) {
            // The doll menu works from its own list, which is rebuilt here and flagged as changed
            // so that the new doll can appear in it.
            dolls->dollList = dollmenu::DollsOffered("");
            dolls->dollListUpdate = true;
        }
    } else if (reward.type == "dollhouse") {
        const auto catalogue = LocalItemData::Instance();
        const ItemDescriptor* building = catalogue ? catalogue->GetItemDescriptor(reward.name) : nullptr;
        // A dollhouse reward must name an entry of type "building" in the catalogue; another name
        // is logged and adds nothing.
        if (building && building->type == "building") {
            inventory->AddItemToInventory(reward.name, 1, "", true);
        } else {
            Log::Warn("building ID does not exist in catalogue: ", reward.name);
        }
    }
}

void FriendshipPassManager::CloseRewardOpenPanel() {
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
    rewardOpenPanel->SetActive(false);
    currentRewardPanel = nullptr;
}

// Works as a toggle: the first call shows the tokens held against the next threshold, the second
// dismisses the popup. Both fire the same "open" trigger, and bTokenPopup tells them apart.
void FriendshipPassManager::TokenPopup() {
    BackendUser* user = Record();
    if (!user || friendshipPassLevels.empty()) return;
    const Ref<Animator> animator = tokenPopup->Find<Animator>();
    if (bTokenPopup) {
        if (animator) animator->SetTrigger("open");
        bTokenPopup = false;
        return;
    }
    const int last = Count(friendshipPassLevels) - 1;
    // The row of the next level to reach, or the last one when all are reached. With thresholds
    // 50, 100 and 250 and 120 tokens, j is 2 and the text reads "120/250".
    const int j = nextLevel <= 0 ? 0 : std::min(nextLevel - 1, last);
    tokenPopup->SetActive(true);
    if (animator) animator->SetTrigger("open");
    tokenText->SetText(Concat(user->pass_token, "/", friendshipPassLevels[j].token));
    // Over the marker of that level, wherever the track has been scrolled to.
    if (HasIndex(levelObjects, j)) {
        const Vec3 marker = levelObjects[j]->object->Position();
        tokenPopup->SetPosition(Vec3(marker.x, tokenPopup->Position().y, tokenPopup->Position().z));
    }
    bTokenPopup = true;
}

void FriendshipPassManager::Update() {
    // Nothing here is needed while the panel is closed, as OpenProgressPanel refreshes the bar and
    // the position itself.
    if (IsDuplicate() || !progressPanel || !progressPanel->IsActive() || gin::IsPassFinished()) return;
    if (!BackendHub::Instance()) return;
    ShowFill();
    StepScrolling();
}

// Returns a reference into the user's record, so assigning to it moves the track on. The hub must
// exist; the callers make sure of that first.
int& FriendshipPassItem::TrackCounter() const {
    BackendUser& user = BackendHub::Instance()->user;
    return itemType == ItemType::PREMIUMITEM ? user.pass_premium_save : user.pass_free_save;
}

const std::string& FriendshipPassItem::RewardText() const {
    return itemType == ItemType::PREMIUMITEM ? passLevel.premiumItem : passLevel.freeItem;
}

void FriendshipPassItem::OpenRewardOpenPanel() {
    if (const auto pass = FriendshipPassManager::Instance()) pass->OpenReward(*this);
}

// Rewards are claimed in order, one open level per track. With the counter at 3 and tokens enough
// for level 5, level 3 can be claimed, 1 and 2 show as claimed, and 4 and 5 wait their turn.
void FriendshipPassItem::PassRewardSetUnlockable() {
    if (itemType != ItemType::FREEITEM && itemType != ItemType::PREMIUMITEM) return;
    if (!BackendHub::Instance()) return;
    const int counter = TrackCounter();
    const int tokens = BackendHub::Instance()->user.pass_token;
    unlockable = passLevel.level == counter && tokens >= passLevel.token;
    // The unlocked test spares tiles already shown as claimed, since CheckLevelUp comes by here
    // often.
    if (passLevel.level < counter && !unlocked) ShowClaimed();
}

// Changes the record in memory and the tile's look; paying and storing are left to
// PassRewardUnlock.
void FriendshipPassItem::ItemRewardUnlock() {
    unlockable = false;
    TrackCounter() = passLevel.level + 1;
    ShowClaimed();
}

void FriendshipPassItem::ShowClaimed() {
    unlocked = true;
    if (doneObj) doneObj->SetActive(true);
    object->SetLocalScale(Vec3{kClaimedScale, kClaimedScale, 1});
    // A claimed tile takes no more taps, so it opens neither the reward panel nor the token popup.
    if (const auto button = object->Find<Button>()) button->interactable = false;
}

void FriendshipPassItem::Update() {
    const bool premium = itemType == ItemType::PREMIUMITEM;
    if (lockObj) lockObj->SetActive(!premium && !unlockable && !unlocked);
    const float now = static_cast<float>(Time::Now());
    if (glowImg) {
        glowImg->SetActive(true);
        // The glow is hidden by an alpha of 0 and its object stays active. On a claimable tile the
        // alpha climbs to 0.4 and back in 2 * 0.4 * 3.5 = 2.8 seconds.
        if (const Ref<Image> glow = glowImg->Find<Image>()) glow->SetAlpha(unlockable ? Wave(now / 3.5f, 0.4f) : 0);
    }
    if (particleObj) {
        if (const Ref<ParticleEmitter> sparkles = particleObj->Find<ParticleEmitter>())
            sparkles->SetEnabled(unlockable);
    }
    // Pulses between 1.1 and 1.2 times the size, once in 2 seconds. A claimed tile is no longer
    // unlockable, so the size set by ShowClaimed stays.
    if (unlockable) object->SetLocalScale(Vec3{1, 1, 1} * (kClaimableScale + 0.1f * Wave(now, 1)));
}

}  // namespace roam
