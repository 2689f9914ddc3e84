/*
 * Runs the timed event that a room's players share and passes it between them. On the owner,
 * RoomEventProgramme::Update sees the event run out, BeginNext picks the following one and
 * InstanceEvents::Begin sets its four values, which WriteStream sends. Elsewhere ReadStream checks
 * those values and takes them over. The stream carries an end time on the room's clock, not a
 * countdown, so GetTimeLeft works out the seconds left locally wherever it is called.
 */
#include "sharedplay/instance_events.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "core/catalogue/catalogue.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/rooms/network_view.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

int64_t RoomSeconds() { return static_cast<int64_t>(std::trunc(Rooms::Now())); }

}  // namespace

ROAM_COMPONENT(InstanceEvents);
ROAM_COMPONENT(RoomEventProgramme);

void InstanceEvents::Describe(Type<InstanceEvents>& type) {
    type.Field("currentEvent", &InstanceEvents::currentEvent).InspectOnly();
    type.Field("eventEndTimeStamp", &InstanceEvents::eventEndTimeStamp).InspectOnly();
    type.Field("eventParameterInt", &InstanceEvents::eventParameterInt).InspectOnly();
    type.Field("eventParameter", &InstanceEvents::eventParameter).InspectOnly();
    type.Field("doNotClear", &InstanceEvents::doNotClear).InspectOnly();
    type.Property(
        "timeLeft", +[](InstanceEvents& events) { return events.GetTimeLeft(); });
}

bool InstanceEvents::IsItemId(std::string_view parameter) {
    if (parameter.empty() || parameter.size() > kLongestParameter) return false;
    if (parameter.find('/') != std::string_view::npos || parameter.find('\\') != std::string_view::npos ||
        parameter.find("..") != std::string_view::npos) {
        return false;
    }
    // Without a catalogue no id can be confirmed, so each one is refused and Begin stores "none"
    // instead.
    const Ref<LocalItemData> catalogue = LocalItemData::Instance();
    return catalogue && catalogue->GetItemDescriptor(parameter);
}

// An end time of -2147483648 at room second 100 differs by -2147483748, which is held at INT_MIN
// instead of wrapping round to a large positive time.
int InstanceEvents::GetTimeLeft() const {
    // A peer's end time may be any number: the difference is taken wide and kept within an int.
    return static_cast<int>(std::clamp<int64_t>(eventEndTimeStamp - RoomSeconds(), INT_MIN, INT_MAX));
}

void InstanceEvents::Start() {
    if (instance && instance.Get() != this) {
        doNotClear = true;
        object->Destroy();
        return;
    }
    instance = this;
    currentEvent = EventType::NONE;
    eventEndTimeStamp = 0;
    eventParameter = "none";
    eventParameterInt = 0;
    object->KeepAcrossScenes();
}

void InstanceEvents::End() {
    if (doNotClear) {
        doNotClear = false;
    } else if (instance.Get() == this) {
        instance = nullptr;
    }
}

void InstanceEvents::Begin(EventType event, int seconds, const std::string& parameter, int parameterInt) {
    currentEvent = event;
    // With the room at second 1000 and 45 seconds asked for, the end is 1045; from that second on
    // GetTimeLeft is 0 or less and the programme moves on.
    eventEndTimeStamp = static_cast<int>(RoomSeconds() + seconds);
    eventParameter = IsItemId(parameter) ? parameter : "none";
    eventParameterInt = parameterInt;
}

void InstanceEvents::WriteStream(NetworkValues& stream) {
    // ReadStream takes the values in this same order, so the two must change together.
    stream.Write(static_cast<int>(currentEvent), eventEndTimeStamp, eventParameterInt, eventParameter);
}

void InstanceEvents::ReadStream(NetworkValues& stream) {
    int event = 0, endTime = 0, parameterInt = 0;
    std::string parameter;
    if (!stream.Read(event, endTime, parameterInt, parameter)) return;
    // The number must lie within 0 to 3 before it is cast to the enum. "none" is let through by
    // itself, since waits and competitions carry it and it need not be in the catalogue.
    if (event < 0 || event > kLastEventType || (parameter != "none" && !IsItemId(parameter))) {
        Log::Warn("A room event that does not fit was passed over");
        return;
    }
    currentEvent = static_cast<EventType>(event);
    eventEndTimeStamp = endTime;
    eventParameterInt = parameterInt;
    eventParameter = parameter;
}

void RoomEventProgramme::Describe(Type<RoomEventProgramme>& type) {
    type.Field("waitSeconds", &RoomEventProgramme::waitSeconds);
    type.Field("danceSeconds", &RoomEventProgramme::danceSeconds);
    type.Field("competitionSeconds", &RoomEventProgramme::competitionSeconds);
    type.Field("danceItems", &RoomEventProgramme::danceItems).Required();
}

void RoomEventProgramme::Update() {
    const Ref<InstanceEvents> events = object->Find<InstanceEvents>();
    if (!events || events != InstanceEvents::Instance()) return;
    // Only the owner runs the programme; the others follow its stream.
    if (const Ref<NetworkView> view = object->Find<NetworkView>(); view && !view->IsMine()) return;
    if (events->currentEvent != InstanceEvents::EventType::NONE && events->GetTimeLeft() > 0) return;
    BeginNext(*events);
}

void RoomEventProgramme::BeginNext(InstanceEvents& events) {
    using EventType = InstanceEvents::EventType;
    // From NONE the turn is wait, dance, wait, competition, then round again: any event but a wait
    // is followed by a wait, and danceNext remembers which comes after it. With no dance items,
    // each wait leads to a competition.
    if (events.currentEvent != EventType::WAITFORNEXT) {
        events.Begin(EventType::WAITFORNEXT, waitSeconds);
    } else if (danceNext && !danceItems.empty()) {
        events.Begin(EventType::CLOTHINGDANCE, danceSeconds, Random::Pick(danceItems));
        danceNext = false;
    } else {
        events.Begin(EventType::MINIGAMECOMPETITION, competitionSeconds);
        danceNext = true;
    }
}

}  // namespace roam
