#include "backend/backend_hub.h"
#include "backend/event_inbox.h"
#include "core/backend_log.h"
#include "core/character_part.h"
#include "platform/backend/database.h"
#include "platform/backend/player_names.h"

namespace roam {
namespace {

constexpr char kFriendClass[] = "friend";
constexpr char kRequest[] = "friendRequest";
constexpr char kAccept[] = "friendAccept";
constexpr char kDecline[] = "friendDecline";
constexpr char kRemove[] = "friendRemove";

constexpr char kActive[] = "active";
constexpr char kAsked[] = "pending";      ///< This player asked, and waits.
constexpr char kAsking[] = "requesting";  ///< The other player asks.
constexpr char kAccepted[] = "accepted";  ///< The other player said yes, not yet shown.
constexpr char kDeclined[] = "declined";  ///< The other player said no, not yet shown.
constexpr float kPresenceSeconds = 30;    ///< Others see a player as online for a minute after a write.

/// A part of the player's look as the player's record holds it, which another player's game reads back.
std::string Saved(CharacterPart part) { return gin::GetCustomization(gin::GetCharacterIndex(), PartNumber(part)); }

std::string FriendsOf(const std::string& userID) { return "users/" + userID + "/friends"; }

bool MaySend(const std::string& userID) {
    return Auth::CurrentUser() && Database::IsUserId(userID) && userID != Auth::CurrentUser()->id;
}

Request::Callback WarnOnFailure(const char* text) {
    return [text](const Reply& reply) {
        if (!reply) BackendLog::Warn(text, reply.error);
    };
}

}  // namespace

void BackendHub::WatchFriends(const std::string& userID) {
    if (!gin::userID.empty()) Database::Unwatch(FriendsOf(gin::userID), this);
    friends.ResetToDefault();
    bFriendsRead = false;
    FriendsChanged();
    if (Database::IsUserId(userID)) Database::Watch(FriendsOf(userID), this, [this] { ReadFriends(); });
}

void BackendHub::ReadFriends() {
    if (!Auth::CurrentUser()) return;
    const std::string owner = Auth::CurrentUser()->id;
    Database::Read(FriendsOf(owner)).Then(this, [this, owner](const Reply& reply) {
        if (!reply) return BackendLog::Warn("Can not read the friend list! ", reply.error);
        if (!Auth::CurrentUser() || Auth::CurrentUser()->id != owner) return;
        friends.ResetToDefault();
        for (const auto& [id, entry] : reply.value.Members()) {
            if (!Database::IsUserId(id)) continue;
            friends.friend_list.push_back({id, entry["status"].AsText(), entry["username"].AsText()});
        }
        bFriendsRead = true;
        FriendsChanged();
    });
}

void BackendHub::SetFriendStatus(const std::string& userID, const std::string& status, bool bLocalOnly) {
    if (!MaySend(userID)) return;
    auto& list = friends.friend_list;
    const auto entry = std::ranges::find(list, userID, &friend_item::userID);
    if (status.empty()) {
        if (entry != list.end()) list.erase(entry);
    } else if (entry != list.end()) {
        entry->status = status;
    }
    if (bLocalOnly) return;
    const std::string path = FriendsOf(Auth::CurrentUser()->id) + "/" + userID;
    const Request write =
        status.empty() ? Database::Remove(path) : Database::Update(path, Json::Object({{"status", status}}));
    write.Then(this, WarnOnFailure("Can not write the friend list! "));
}

void BackendHub::SendFriendRequest(const std::string& userID, const std::string& userName) {
    if (!MaySend(userID) || !IsUserRegistered()) return;
    if (GetFriendStatus(userID) == kAsking) return AnswerFriendRequest(userID, true);
    if (GetFriendStatus(userID) == "notfriend") friends.friend_list.push_back({userID, kAsked, userName});
    Database::Replace(FriendsOf(Auth::CurrentUser()->id) + "/" + userID,
                      Json::Object({{"status", kAsked}, {"username", userName}}))
        .Then(this, WarnOnFailure("Can not write the friend list! "));
    EventInbox::Instance()->SendEvent(userID, kFriendClass, kRequest, "");
    FriendsChanged();
}

void BackendHub::AnswerFriendRequest(const std::string& userID, bool bAccept) {
    if (!MaySend(userID)) return;
    SetFriendStatus(userID, bAccept ? kActive : "");
    EventInbox::Instance()->SendEvent(userID, kFriendClass, bAccept ? kAccept : kDecline, "");
    FriendsChanged();
}

void BackendHub::RemoveFriend(const std::string& userID) {
    if (!MaySend(userID)) return;
    SetFriendStatus(userID, "");
    EventInbox::Instance()->SendEvent(userID, kFriendClass, kRemove, "");
    FriendsChanged();
}

void BackendHub::TakeFriendEvents() {
    const Ref<EventInbox> inbox = EventInbox::Instance();
    if (!inbox || !inbox->IsEventsDataChanged(kFriendClass)) return;
    BackendEvents* events = inbox->GetEvents(kFriendClass);
    if (!events) return;
    for (event_item& event : events->event_list) {
        if (event.eventName == "processed") continue;
        TakeFriendEvent(event);
        event.eventName = "processed";
        inbox->DeleteEventsByUserID(gin::userID, event.userID, kFriendClass);
    }
}

/// What another player says changes only this player's entry for them, and only as far as this player agreed.
void BackendHub::TakeFriendEvent(const event_item& event) {
    const std::string status = GetFriendStatus(event.userID);
    BackendLog::Debug("Friend event ", event.eventName, " from ", event.userID);
    if (event.eventName == kRequest) {
        if (!IsUserRegistered()) return;
        // Already friends, or both asked at once: the request is its own answer.
        if (status == kActive || status == kAsked) return AnswerFriendRequest(event.userID, true);
        if (status != "notfriend") return;
        friends.friend_list.push_back({event.userID, kAsking, event.userName});
        Database::Replace(FriendsOf(gin::userID) + "/" + event.userID,
                          Json::Object({{"status", kAsking}, {"username", event.userName}}))
            .Then(this, WarnOnFailure("Can not write the friend list! "));
    } else if (event.eventName == kAccept || event.eventName == kDecline) {
        if (status != kAsked) return;  // An answer to nothing that was asked.
        SetFriendStatus(event.userID, event.eventName == kAccept ? kAccepted : kDeclined);
    } else if (event.eventName == kRemove) {
        if (status == "notfriend") return;
        SetFriendStatus(event.userID, "");
    } else {
        return;
    }
    FriendsChanged();
}

void BackendHub::PublishCharacter() {
    // An account's save is written only once its cloud copy has been read; a guest's holds nothing but this look.
    const std::optional<AuthUser> account = Auth::CurrentUser();
    if (!account || (!account->IsAnonymous() && !bCloudProcessed)) return;
    fPresenceTimer = kPresenceSeconds;
    // Others see a doll's name only if the game could have made it, and the server keeps no other.
    const Json look = Json::Object({{"name", player_names::IsDollName(character.name) ? character.name : ""},
                                    {"body", Saved(CharacterPart::BODY)},
                                    {"face", Saved(CharacterPart::FACE)},
                                    {"hair", Saved(CharacterPart::HAIR)},
                                    {"clothing", Saved(CharacterPart::CLOTHING)},
                                    {"hat", Saved(CharacterPart::HAT)},
                                    {"shoes", Saved(CharacterPart::SHOE)},
                                    {"accessory", Saved(CharacterPart::ACCESSORY)},
                                    {"necklace", Saved(CharacterPart::NECKLACE)}});
    Database::Replace("registered_users/" + account->id + "/characters/character0", look)
        .Then(this, WarnOnFailure("Can not write the character! "));
}

}  // namespace roam
