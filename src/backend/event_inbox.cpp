/*
 * Keeps a local copy of the player's database inbox, grouped by event class, and sends or deletes
 * single events. SetEventListener registers the classes and watches the inbox; the watch callback
 * reads the whole inbox again, and TakeInbox rebuilds the local lists from the reply. Callers then
 * ask IsEventsDataChanged whether a class was delivered and fetch its events through the getters.
 * Sending and deleting touch only the database, so the local lists follow with a later read.
 */
#include "backend/event_inbox.h"

#include <algorithm>

#include "backend/backend_hub.h"
#include "core/backend_log.h"
#include "platform/backend/database.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

// Below this path come the class and then the sender's id, which is why a sender has one slot in
// each class.
std::string InboxOf(const std::string& userID) { return "users/" + userID + "/events"; }

// The callback keeps only the pointer, so `text` must outlive the request, as a string literal
// does.
Request::Callback WarnOnFailure(const char* text) {
    return [text](const Reply& reply) {
        if (!reply) BackendLog::Warn(text, reply.error);
    };
}

}  // namespace

ROAM_COMPONENT(EventInbox);

// The other methods test this before they dereference Auth::CurrentUser().
bool EventInbox::IsReady() const { return !eventClasses.empty() && Auth::CurrentUser(); }

void EventInbox::SetEventListener(const std::string& userID) {
    // Clearing first keeps a repeated call from registering a class twice. The classes must be
    // added before the test below, because IsReady is false while the list is empty.
    eventClasses.clear();
    for (const char* name : {"invite", kParcels, "server", "client", "friend"}) AddEventClass(name);
    if (!IsReady() || !Database::IsUserId(userID)) return;
    Database::Watch(InboxOf(userID), this, [this] { DatabaseReadEventList(); });
}

// Path and owner must match those given to Watch, so pass the same user id. The registered classes
// and their events stay.
void EventInbox::RemoveEventListener(const std::string& userID) { Database::Unwatch(InboxOf(userID), this); }

// Reads the inbox of whoever is signed in now, not of an id remembered from SetEventListener. A
// failed read leaves the earlier events in place.
void EventInbox::DatabaseReadEventList() {
    if (!IsReady()) return;
    Database::Read(InboxOf(Auth::CurrentUser()->id)).Then(this, [this](const Reply& reply) {
        if (!reply) return BackendLog::Warn("Can not read event list! ", reply.error);
        TakeInbox(reply.value);
    });
}

void EventInbox::TakeInbox(const Json& inbox) {
    // Emptying everything first also clears a class that is absent from the reply because its last
    // event was removed.
    ClearEventList();
    for (const auto& [className, entries] : inbox.Members()) {
        sEventClass* known = GetEventsByClassName(className);
        // Classes that were not registered are ignored, as are senders whose key is not a user id.
        if (!known) continue;
        for (const auto& [sender, entry] : entries.Members()) {
            if (!Database::IsUserId(sender)) continue;
            known->events.event_list.push_back(
                {sender, entry["userName"].AsText(), entry["eventName"].AsText(), entry["eventParam"].AsText()});
        }
        // Set even if every entry was skipped: it says that the class arrived, not that it holds
        // events.
        known->bNewData = true;
    }
}

// Keeps the class names and resets both the events and the new-data flag, so an unread change is
// forgotten too.
void EventInbox::ClearEventList() {
    for (sEventClass& known : eventClasses) known = {.eventClass = known.eventClass};
}

// The pointer leads into the vector, so adding or clearing classes can invalidate it. Do not keep
// it.
EventInbox::sEventClass* EventInbox::GetEventsByClassName(const std::string& eventClass) {
    const auto known = std::ranges::find(eventClasses, eventClass, &sEventClass::eventClass);
    return known == eventClasses.end() ? nullptr : &*known;
}

BackendEvents* EventInbox::GetEvents(const std::string& eventClass) {
    sEventClass* known = GetEventsByClassName(eventClass);
    return known && !known->events.event_list.empty() ? &known->events : nullptr;
}

BackendEvents* EventInbox::GetEventsFromFriends(const std::string& eventClass) {
    const Ref<BackendHub> hub = BackendHub::Instance();
    sEventClass* known = GetEventsByClassName(eventClass);
    // Until the friend list has been read, real friends would look like strangers and their events
    // would be deleted for good.
    if (!known || !IsReady() || !hub || !hub->bFriendsRead) return nullptr;
    const std::string self = Auth::CurrentUser()->id;
    std::erase_if(known->events.event_list, [&](const event_item& event) {
        if (event.userID == self || hub->IsFriend(event.userID)) return false;
        BackendLog::Warn("Dropped ", eventClass, " event ", event.eventName, " from ", event.userID,
                         ", who is not a friend");
        // Erasing the local entry alone would not last, since the next read would bring the event
        // back from the database.
        DeleteEventsByUserID(self, event.userID, eventClass);
        return true;
    });
    return GetEvents(eventClass);
}

// Shares the filtering above, so asking can also delete events from strangers.
bool EventInbox::HasEventFromFriend(const std::string& eventClass, const std::string& eventName) {
    const BackendEvents* events = GetEventsFromFriends(eventClass);
    return events && std::ranges::count(events->event_list, eventName, &event_item::eventName) > 0;
}

// Reading the flag clears it, so with two callers for one class only the first sees the change.
bool EventInbox::IsEventsDataChanged(const std::string& eventClass) {
    sEventClass* known = GetEventsByClassName(eventClass);
    return known && std::exchange(known->bNewData, false);
}

// The slot is keyed by the signed-in sender, so a second event of the same class to the same user
// overwrites the name, event and parameter of the first.
void EventInbox::SendEvent(const std::string& userID, const std::string& eventClass, const std::string& eventName,
                           const std::string& eventParam) {
    if (!IsReady() || !Database::IsUserId(userID)) return;
    const Json entry = Json::Object({{"userName", BackendHub::Instance()->GetCurrentUserName()},
                                     {"eventName", eventName},
                                     {"eventParam", eventParam}});
    Database::Update(Concat(InboxOf(userID), "/", eventClass, "/", Auth::CurrentUser()->id), entry)
        .Then(this, WarnOnFailure("Can not write others event record! "));
}

// Both ids become parts of the path, so both are checked before it is built.
void EventInbox::DeleteEventsByUserID(const std::string& userID_Owner, const std::string& userID_Sender,
                                      const std::string& eventClass) {
    if (!IsReady() || !Database::IsUserId(userID_Owner) || !Database::IsUserId(userID_Sender)) return;
    Database::Remove(Concat(InboxOf(userID_Owner), "/", eventClass, "/", userID_Sender))
        .Then(this, WarnOnFailure("Can not remove event! "));
}

}  // namespace roam
