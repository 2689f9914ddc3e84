#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/storage/json.h"

namespace roam {

struct event_item {
    std::string userID;  ///< The sender.
    std::string userName;
    std::string eventName;
    std::string eventParam;
};

struct BackendEvents {
    std::vector<event_item> event_list;

    void ResetToDefault() { event_list.clear(); }
};

/// Short messages that players and operators leave in the database: at most one from each sender in each class.
/// It does nothing until `SetEventListener` is called.
class EventInbox : public Singleton<EventInbox> {
public:
    struct sEventClass {
        std::string eventClass;
        BackendEvents events;
        bool bNewData = false;
    };

    static void Describe(Type<EventInbox>&) {}

    /// The class of the parcels that friends send through the post office, and the name of each.
    static constexpr const char* kParcels = "post_office";
    static constexpr const char* kParcel = "package";

    void SetEventListener(const std::string& userID);
    void RemoveEventListener(const std::string& userID);
    void AddEventClass(const std::string& eventClass) { eventClasses.push_back({.eventClass = eventClass}); }
    /// Replaces the local copy by the signed-in user's inbox.
    void DatabaseReadEventList();
    void ClearEventList();

    /// Null for an unknown class.
    sEventClass* GetEventsByClassName(const std::string& eventClass);
    /// Null also when the class holds nothing.
    BackendEvents* GetEvents(const std::string& eventClass);
    /// The events of a class that only friends may send, once the friend list is known: an event from anyone but an
    /// active friend or the player themself is dropped from the inbox and logged. Null also until the list is known.
    BackendEvents* GetEventsFromFriends(const std::string& eventClass);
    /// Whether an event of that name waits from a friend.
    bool HasEventFromFriend(const std::string& eventClass, const std::string& eventName);
    /// True once after each read that delivered the class.
    bool IsEventsDataChanged(const std::string& eventClass);

    void SendEvent(const std::string& userID, const std::string& eventClass, const std::string& eventName,
                   const std::string& eventParam);
    void DeleteEventsByUserID(const std::string& userID_Owner, const std::string& userID_Sender,
                              const std::string& eventClass);

private:
    bool IsReady() const;
    void TakeInbox(const Json& inbox);

    std::vector<sEventClass> eventClasses;
};

}  // namespace roam
