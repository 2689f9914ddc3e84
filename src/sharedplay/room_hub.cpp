/*
 * Carries what two players in a shared room tell each other outside any single item: the host's
 * scene state, dolls and their looks, presses, chat, moves to another scene and finger positions.
 * Describe registers each handler under the name used by View()->Call. A handler runs on the copy
 * of the sender's hub, so state that must outlast the call goes into OwnHub(). A move runs from a
 * request (`asked` here, `offered` on the other device) through the vote to an answer that must
 * match. The host's hotspots wait in `hostHotspots` until Update can apply them.
 */
#include "sharedplay/room_hub.h"

#include "app/hud.h"
#include "app/loading_screen.h"
#include "app/minigame_start_panel.h"
#include "avatar/character_renderer.h"
#include "backend/backend_hub.h"
#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "core/minigame_table.h"
#include "core/scene_names.h"
#include "core/scene_state.h"
#include "core/scene_traits.h"
#include "items/decoration_slot.h"
#include "items/doll_menu.h"
#include "items/room_manager.h"
#include "items/unique_id.h"
#include "platform/animation/animator.h"
#include "platform/backend/player_names.h"
#include "platform/lists.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "platform/ui/label.h"
#include "player/hotspot.h"
#include "player/player_controller.h"
#include "sharedplay/chat_bubble.h"
#include "sharedplay/net_system.h"
#include "sharedplay/shared_play_popup.h"

namespace roam {
namespace {

constexpr std::string_view kThroughDoor = "actionIcon";
constexpr std::string_view kByExitButton = "leave";
constexpr std::string_view kIntoMinigame = "minigame";
constexpr float kIndicatorRate = 10;

// Needs `netRPCManager` to be set, which is so only while a shared scene is in use. Inside a
// handler this is usually a different object from `this`.
NetRPCManager& OwnHub() { return *NetSystem::Instance()->netRPCManager; }

// Empty text is handled apart so that it counts as no entries. SetDollhouse compares the lengths
// of such lists.
std::vector<std::string> ListOf(const std::string& text) {
    return text.empty() ? std::vector<std::string>() : Split(text, ',');
}

void ShowHostDecorations(const std::vector<std::string>& ids) {
    const std::vector<Ref<DecorationSlot>>& slots = NetworkRoomManager::Instance()->reddots;
    // Ids and slots are paired by position, and the surplus of the longer list is ignored: five
    // ids for three slots fill only the first three.
    for (int i = 0; i < std::min(Count(ids), Count(slots)); ++i) {
        const ItemDescriptor* item = LocalItemData::Instance()->GetItemDescriptor(ids[i]);
        // An id that has no descriptor can still fit, but only as the slot's own default.
        const bool fits = ids[i] == slots[i]->defaultItemId || (item && item->animationSkin == slots[i]->strType);
        // In the town all are loaded afresh, as the host's were.
        if (fits && (Scenes::ActiveName() == kTownScene || slots[i]->currentItemId != ids[i]))
            slots[i]->LoadItem(ids[i], false, false);
    }
}

void ShowCompany(bool together, const char* text) {
    SharedPlayPopup& popup = *SharedPlayPopup::Instance();
    together ? popup.MultiEdgesGreen() : popup.MultiEdgesRed();
    popup.connectedText->SetText(text);
}

// A twin's hotspot has the same name as that of the hidden item which it stands in for.
Ref<Pressable> FindSharedHotspot(const std::string& name, const std::vector<Ref<Pressable>>& ofTwins) {
    // The twins are searched first, and the lookup by name is the fallback. What it finds counts
    // only if it is mirrored, otherwise the caller gets null.
    for (const Ref<Pressable>& hotspot : ofTwins) {
        if (hotspot && UniqueID::NameOf(hotspot->object) == name) return hotspot;
    }
    const Ref<ActionIcon> hotspot = UniqueID::Get<ActionIcon>(name);
    return hotspot && hotspot->IsMirrored() ? hotspot : nullptr;
}

/// Only a game that this scene offers to play with others may be asked for.
bool IsOfferedMinigame(const std::string& scene) {
    // Hidden panels count too, so the answer does not depend on which of them is open at the
    // moment.
    const auto panels = Scenes::FindAll<minigamestartpanel>(Inactive::Include);
    return std::ranges::any_of(panels, [&](const Ref<minigamestartpanel>& panel) {
        return panel->Scene() == scene && panel->OffersTogether();
    });
}

std::string MinigameTitle(const std::string& scene) {
    // A missing row and an empty title both fall back to a plain word, so the vote popup has
    // something to show.
    const std::optional<MinigameRow> row = MinigameTable::OfScene(scene);
    return row && !row->title.empty() ? row->title : "game";
}

// A look must hold exactly one entry for each character part. Both appearance calls test this
// before handing the list to SetMultiState.
bool IsWholeLook(const std::vector<int>& parts) { return Count(parts) == static_cast<int>(CharacterPart::_COUNT); }

}  // namespace

// The room title doubles as the mark of a shared scene, so adding one to a scene's traits also
// opens it to requests from the other player.
bool IsSharedScene(const std::string& scene) { return !SceneTraits::Of(scene).roomTitle.empty(); }

ROAM_COMPONENT(NetRPCManager);

NetworkValues NetRPCManager::Owner() {
    const Ref<BackendHub> hub = BackendHub::Instance();
    // Without a backend hub, or with a name that is not a doll name, an empty name is sent, but
    // the user id still goes along.
    const std::string name = hub && player_names::IsDollName(hub->character.name) ? hub->character.name : "";
    return NetworkValues::Of(gin::userID, name);
}

void NetRPCManager::OnInstantiated(NetworkValues& data) {
    std::string owner, name;
    // A hub from an older game names nobody.
    if (!data.Read(owner, name) || owner.size() > kLongestName || name.size() > kLongestName) return;
    // Reached only when both texts were read and neither is over the limit, so refused data
    // changes neither field. A text of exactly 64 characters still passes.
    userID = owner;
    characterName = player_names::ShownDollName(name);
}

// Senders use these names as plain strings, so renaming a call means changing its senders as well.
// The chain after each call describes its arguments in the handler's order, and a closing CallInfo
// is not listed there.
void NetRPCManager::Describe(Type<NetRPCManager>& type) {
    type.Field("userID", &NetRPCManager::userID).InspectOnly();
    type.Field("characterName", &NetRPCManager::characterName).InspectOnly();
    type.Field("tapIndicators", &NetRPCManager::tapIndicators).Required();
    type.RemoteCall("SendDolls", &NetRPCManager::SendDolls).ByAnyone().Texts(256, 64);
    type.RemoteCall("SetDollhouse", &NetRPCManager::SetDollhouse)
        .ByMaster()
        .Text(8192)
        .Text(16384)
        .Text(8192)
        .Text(8192)
        .Bool();
    type.RemoteCall("SendDollsAppearance", &NetRPCManager::SendDollsAppearance)
        .ByAnyone()
        .Nested(256, 64, -1, 9999)
        .Texts(256, 64)
        .Ints(256, -1, 9999)
        .Ints(256, 0, 1);
    type.RemoteCall("SendDollAppearance", &NetRPCManager::SendDollAppearance)
        .ByAnyone()
        .Ints(16, -1, 9999)
        .Text(64)
        .Int(-1, 9999)
        .Bool()
        .View();
    type.RemoteCall("OnPressActionRPC", &NetRPCManager::OnPressActionRPC).ByAnyone().Int(0, 4095).Bool();
    type.RemoteCall("DayNightSwitchRPC", &NetRPCManager::DayNightSwitchRPC).ByAnyone().Bool();
    // The range for the last argument is wider than what the handler accepts: SceneChangeRequest
    // goes on only with 0 or 1.
    type.RemoteCall("SceneChangeRequest", &NetRPCManager::SceneChangeRequest).ByAnyone().Text(64).Text(64).Int(-1, 255);
    type.RemoteCall("SceneChangeRequestAnswer", &NetRPCManager::SceneChangeRequestAnswer)
        .ByAnyone()
        .Bool()
        .Text(64)
        .Text(64)
        .Int(-1, 255);
    type.RemoteCall("SendActiveScene", &NetRPCManager::SendActiveScene).ByMaster().Text(64);
    type.RemoteCall("Chat", &NetRPCManager::Chat).ByAnyone().Text(256);
    // The unary plus turns the lambda, which captures nothing, into a plain function pointer.
    type.RemoteCall(
            "SetUIForOthers", +[](NetRPCManager&) { ShowCompany(true, "Player is in your house."); })
        .ByAnyone();
    type.RemoteCall(
            "SetBackUIForOthers", +[](NetRPCManager&) { ShowCompany(false, "Waiting for player..."); })
        .ByAnyone();
}

Ref<NetworkView> NetRPCManager::View() const { return object->Find<NetworkView>(); }

void NetRPCManager::SendDolls(const std::vector<std::string>& ids) {
    std::vector<std::string>& theirs = NetSystem::Instance()->otherPlayerDolls;
    for (const std::string& id : ids) {
        // Dolls that this player already has stay out of the list, because RemoveOtherPlayersDolls
        // later takes away whatever is in it. An id repeated within one call is added once, as the
        // list is searched again for each.
        const bool isNew = !Includes(dollmenu::Instance()->dollList, id) && !Includes(theirs, id);
        if (isNew && LocalItemData::Instance()->GetDollTierDescriptor(id)) theirs.push_back(id);
    }
    dollmenu::Instance()->SetDollist();
}

void NetRPCManager::SetDollhouse(const std::string& redDots, const std::string& actions,
                                 const std::string& actionsActive, const std::string& actionsState, bool isNight,
                                 const CallInfo& info) {
    const std::vector<std::string> names = ListOf(actions), flags = ListOf(actionsActive),
                                   states = ListOf(actionsState);
    // The three lists describe the same hotspots position by position. Names "a,b" with flags
    // "True,False" and states "3,0" give {a, true, 3} and {b, false, 0}.
    if (info.sender != Rooms::Master() || flags.size() != names.size() || states.size() != names.size()) return;
    std::vector<HotspotState> hotspots;
    for (int i = 0; i < Count(names); ++i) {
        const std::optional<int> state = ParseInt(states[i]);
        // One unreadable state rejects the whole call. Nothing has been changed by then, since the
        // decorations and the stored state come after this loop.
        if (!state) return;
        hotspots.push_back({names[i], flags[i] == "True", *state});
    }
    ShowHostDecorations(ListOf(redDots));
    // This records a difference, not the host's time of day: night there and day here gives true,
    // night on both sides gives false.
    NetSystem::Instance()->multiStartNight = isNight != gin::isNight;
    // Stored on this player's own hub, whose Update applies it later. A newer state replaces one
    // still waiting.
    OwnHub().hostHotspots = std::move(hotspots);
    OwnHub().bSet = true;
}

void NetRPCManager::ApplyHotspotStates() {
    const NetworkRoomManager& scene = *NetworkRoomManager::Instance();
    // Time is added only in frames with no pending loads, because the first test cuts off the
    // second. Frames of 0.4 seconds reach 1.2 on the third and go on. If loading starts again, the
    // count pauses but is not reset.
    if (scene.PendingLoads() > 0 || (timer += Time::Delta()) < 1) return;
    timer = 0;
    std::vector<Ref<Pressable>>& shared = NetSystem::Instance()->actionIcons;
    // The old list is taken out whole, so that `shared` can be rebuilt from empty in the host's
    // order while the twins' hotspots can still be searched.
    const std::vector<Ref<Pressable>> ofTwins = std::exchange(shared, {});
    // Emptying the optional stops Update from coming back here every frame. Update has checked
    // that it holds a value.
    const std::vector<HotspotState> states = *std::exchange(hostHotspots, std::nullopt);
    for (const HotspotState& state : states) {
        const Ref<Pressable> hotspot = FindSharedHotspot(state.name, ofTwins);
        // One that is not found keeps its place, so that the numbers of the rest still agree with the host's.
        shared.push_back(hotspot);
        if (!hotspot || hotspot->isActive == state.isActive) continue;
        hotspot->OnPress({}, false, false);
        // Played after the press, so that the host's animator state is the last one set here.
        if (const auto animator = hotspot->object->Find<Animator>()) animator->Play(state.animatorState);
    }
}

void NetRPCManager::SendDollsAppearance(const std::map<std::string, std::vector<int>>& parts,
                                        const std::vector<std::string>& hairIds, const std::vector<int>& hairColors,
                                        const std::vector<bool>& hairReplaceds) {
    if (hairIds.size() != parts.size() || hairColors.size() != parts.size() || hairReplaceds.size() != parts.size())
        return;
    // All looks are checked before the first is applied, so a bad entry does not leave some dolls
    // changed and others not.
    if (!std::ranges::all_of(parts, [](const auto& entry) { return IsWholeLook(entry.second); })) return;
    int i = 0;
    // The map runs in ascending order of id, and the hair lists must follow that order: for dolls
    // "b" and "a", hairIds[0] belongs to "a".
    for (const auto& [id, look] : parts) {
        const Ref<Object> doll = dollmenu::Instance()->GetDoll(id);
        if (const auto renderer = doll ? doll->Find<CharacterRenderer>() : nullptr)
            renderer->SetMultiState(look, hairIds[i], hairColors[i], hairReplaceds[i]);
        // Counts on even when the doll was not found, or the next dolls would get their
        // neighbour's hair.
        ++i;
    }
}

void NetRPCManager::SendDollAppearance(const std::vector<int>& part, const std::string& hairId, int hairColor,
                                       bool hairReplaced, int viewID) {
    const Ref<CharacterRenderer> doll = Rooms::Find<CharacterRenderer>(viewID);
    if (doll && IsWholeLook(part)) doll->SetMultiState(part, hairId, hairColor, hairReplaced);
}

void NetRPCManager::OnPressActionRPC(int index, bool bActive) {
    const std::vector<Ref<Pressable>>& shared = NetSystem::Instance()->actionIcons;
    // The index refers to the order that ApplyHotspotStates built, where places may be null. A
    // hotspot already in the wanted state is not pressed.
    if (HasIndex(shared, index) && shared[index] && shared[index]->isActive != bActive)
        shared[index]->OnPress({}, false, true);
}

void NetRPCManager::DayNightSwitchRPC(bool isNight) {
    // The HUD is asked to switch only when the two devices differ, so a repeated call does not
    // flip it back.
    if (gin::isNight != isNight) main_ui::Instance()->DayNightSwitch(false);
}

void NetRPCManager::Move::Make() const {
    // Leaving by the exit button uses neither `scene` nor `startPos`; the other two kinds of move
    // need the scene.
    if (req == kIntoMinigame) return NetSystem::Instance()->PlayMinigameTogether(scene);
    req == kThroughDoor ? loadingscreen::Instance()->ActionIconSceneLoad(true, scene, startPos)
                        : main_ui::Instance()->onExitPressed(true);
}

void NetRPCManager::RequestMinigame(const std::string& scene) {
    if (!IsOfferedMinigame(scene)) return;
    asked = {scene, std::string(kIntoMinigame), 0};
    View()->Call(To::Others, "SceneChangeRequest", scene, std::string(kIntoMinigame), 0);
    SharedPlayPopup::Instance()->OpenVotePopup(false, "");
}

void NetRPCManager::RequestSceneChange(const std::string& scene, const std::string& req, int startPos) {
    if (!IsSharedScene(scene)) return;
    // Kept so that the answer can be compared with it. A second request overwrites the first, and
    // a late answer to the first then no longer matches.
    asked = {scene, req, startPos};
    View()->Call(To::Others, "SceneChangeRequest", scene, req, startPos);
    SharedPlayPopup::Instance()->OpenVotePopup(false, "");
}

void NetRPCManager::SceneChangeRequest(const std::string& sceneName, const std::string& req, int startPos) {
    const bool isGame = req == kIntoMinigame;
    // The receiver tests the scene against its own data and panels, whatever the sender has
    // already checked.
    if (isGame ? !IsOfferedMinigame(sceneName) : !IsSharedScene(sceneName)) return;
    if ((!isGame && req != kThroughDoor && req != kByExitButton) || (startPos != 0 && startPos != 1)) return;
    // When both ask at once, the master's request stands.
    if (OwnHub().asked && Rooms::IsMaster()) return;
    // The player who is not master gives up its own request here, so an answer to it would be
    // ignored.
    OwnHub().asked.reset();
    OwnHub().offered = {sceneName, req, startPos};
    SharedPlayPopup::Instance()->OpenVotePopup(
        true, isGame ? MinigameTitle(sceneName) : SceneTraits::Of(sceneName).roomTitle);
}

void NetRPCManager::AnswerSceneChange(bool agreed) {
    // Taking the offer out means that a second answer finds nothing and sends nothing.
    const std::optional<Move> move = std::exchange(offered, std::nullopt);
    if (!move) return;
    // Sent before the move is made, because the move may lead out of this scene.
    View()->Call(To::Others, "SceneChangeRequestAnswer", agreed, move->req, move->scene, move->startPos);
    if (agreed) move->Make();
}

void NetRPCManager::SceneChangeRequestAnswer(bool bChange, const std::string& req, const std::string& sceneL,
                                             int startPos) {
    const Move answered{sceneL, req, startPos};
    // An empty `asked` equals no move, so unrequested answers end here, as do those that differ in
    // scene, kind or start position.
    if (OwnHub().asked != answered) return;
    OwnHub().asked.reset();
    if (bChange) answered.Make();
    SharedPlayPopup::Instance()->CloseVotePopup();
}

void NetRPCManager::SendActiveScene(const std::string& scene, const CallInfo& info) {
    if (info.sender != Rooms::Master() || !IsSharedScene(scene)) return;
    // Noted even when this scene is already active; only the loading is skipped then.
    NetSystem::Instance()->sceneName = scene;
    if (scene != Scenes::ActiveName()) loadingscreen::Instance()->Load(scene);
}

void NetRPCManager::Chat(const std::string& line, const CallInfo& info) {
    const SharedPlayPopup& popup = *SharedPlayPopup::Instance();
    (info.sender == Rooms::LocalPlayer() ? popup.ownBubble : popup.otherBubble)->ReceiveMessage(line);
}

void NetRPCManager::Update() {
    // The own hub records local touches for WriteStream, while the other player's copy shows what
    // ReadStream received.
    View()->IsMine() ? FollowOwnFingers() : ShowIndicators();
    if (hostHotspots) ApplyHotspotStates();
}

void NetRPCManager::FollowOwnFingers() {
    const Ref<PlayerControlMain> player = PlayerControlMain::Local();
    if (!player || SceneState::IsSinglePlay()) return;
    for (const TouchData& touch : player->touchData) {
        // A finger whose id has no indicator, such as a sixth one with id 5, is ignored.
        if (!HasIndex(tapIndicators, touch.fingerid)) continue;
        bActiveIndicators[touch.fingerid] = touch.IsDown();
        if (touch.IsDown()) tapIndicators[touch.fingerid]->SetPosition(touch.WorldPoint());
    }
}

void NetRPCManager::ShowIndicators() {
    for (int i = 0; i < kIndicatorCount; ++i) {
        Object& indicator = *tapIndicators[i];
        // A hidden indicator jumps straight to its new place, instead of sliding in from the last
        // touch. A visible one covers part of the distance each frame: at 60 frames a second,
        // 10/60 or a sixth. It is moved before being shown.
        indicator.SetPosition(Lerp(indicator.Position(), receivedTapIndicators[i],
                                   indicator.IsActive() ? kIndicatorRate * Time::Delta() : 1));
        indicator.SetActive(bReceivedActiveIndicators[i]);
    }
}

void NetRPCManager::WriteStream(NetworkValues& stream) {
    // ReadStream must read the same pairs in the same order.
    for (int i = 0; i < kIndicatorCount; ++i) stream.Write(bActiveIndicators[i], tapIndicators[i]->Position());
}

void NetRPCManager::ReadStream(NetworkValues& stream) {
    // Stops at the first pair that cannot be read; that reading's successors keep their earlier
    // values.
    for (int i = 0; i < kIndicatorCount && stream.Read(bReceivedActiveIndicators[i], receivedTapIndicators[i]); ++i) {
    }
}

}  // namespace roam
