#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/rooms/listeners.h"
#include "platform/scene/component.h"

namespace roam {

/// The one timed event of a room, which every player of it sees alike: a clothing dance, a minigame competition, or the
/// wait for the next. Its owner streams it; it lives across scenes, and a second copy removes itself.
class InstanceEvents : public Component, public StreamListener {
public:
    enum class EventType { NONE, WAITFORNEXT, CLOTHINGDANCE, MINIGAMECOMPETITION };
    static constexpr int kLastEventType = static_cast<int>(EventType::MINIGAMECOMPETITION);
    static constexpr size_t kLongestParameter = 64;

    static void Describe(Type<InstanceEvents>& type);
    /// Null while none has started.
    static Ref<InstanceEvents> Instance() { return instance; }

    /// A dance event's item is named by its catalogue id, which also names its picture: an id that could reach
    /// outside the pictures' folder, or that the catalogue does not know, is refused.
    static bool IsItemId(std::string_view parameter);

    EventType currentEvent = EventType::NONE;
    int eventEndTimeStamp = 0;  ///< Whole seconds of room time.
    int eventParameterInt = 0;
    std::string eventParameter = "none";
    bool doNotClear = false;  ///< Set on a duplicate, which removes itself.

    EventType GetCurrentEvent() const { return currentEvent; }
    /// Seconds; negative once the event has ended.
    int GetTimeLeft() const;
    const std::string& GetEventParameter() const { return eventParameter; }

    /// For the owner: starts an event that lasts so many seconds from now. A parameter that is not an item id is
    /// taken as "none".
    void Begin(EventType event, int seconds, const std::string& parameter = "none", int parameterInt = 0);

    void Start() override;
    void End() override;
    void WriteStream(NetworkValues& stream) override;
    /// A peer's values are taken whole or not at all.
    void ReadStream(NetworkValues& stream) override;

private:
    static inline Ref<InstanceEvents> instance;
};

/// What the owner of the room's events runs: waits and events in turn, a dance with one of `danceItems`, then a
/// competition, each for its number of seconds.
class RoomEventProgramme : public Component {
public:
    static void Describe(Type<RoomEventProgramme>& type);

    int waitSeconds = 45;
    int danceSeconds = 90;
    int competitionSeconds = 90;
    std::vector<std::string> danceItems;  ///< Catalogue ids.

    void Update() override;

private:
    void BeginNext(InstanceEvents& events);

    bool danceNext = true;
};

}  // namespace roam
