/*
 * Checks how the event of a shared room changes through a peer's stream, a local Begin and a
 * programme on the same object. The fixture spawns one InstanceEvents, and the tests set and read
 * its fields directly, so no second player is needed. An event's end is kept as a stamp on the
 * room's clock, and GetTimeLeft gives that stamp less Rooms::Now(). The scene "main" is loaded
 * first because item names are checked against the catalogue it brings.
 */
#include "sharedplay/instance_events.h"

#include <climits>

#include "core/catalogue/catalogue.h"
#include "platform/rooms/rooms.h"
#include "support/engine_test.h"

namespace roam {
namespace {

class InstanceEventsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene("main");  // For the catalogue.
        LoadScene("empty");
        events = Spawn("{name: events, InstanceEvents: {}}")->Find<InstanceEvents>();
        Step();
    }

    Ref<InstanceEvents> events;
};

TEST_F(InstanceEventsTest, APeersStreamIsTakenOnlyWholeAndOnlyWithAnEventThatExistsAndAnItemOfTheCatalogue) {
    ASSERT_TRUE(LocalItemData::Instance()->GetItemDescriptor("ballerina"));
    struct Case {
        const char* what;
        NetworkValues stream;
        bool taken;
    };
    // The values stand in the order event, end, number, item name. Events 1 to 3 exist, so 4 and
    // -1 lie just outside the range.
    const Case cases[] = {
        {"a dance with a catalogue item", NetworkValues::Of(2, 900, 1, std::string("ballerina")), true},
        {"a wait, with no item", NetworkValues::Of(1, 900, 0, std::string("none")), true},
        {"a competition", NetworkValues::Of(3, 900, 0, std::string("none")), true},
        {"an event that does not exist", NetworkValues::Of(4, 900, 0, std::string("none")), false},
        {"a negative event", NetworkValues::Of(-1, 900, 0, std::string("none")), false},
        {"a path out of the pictures", NetworkValues::Of(2, 900, 0, std::string("../../config/secret")), false},
        {"a path into another folder", NetworkValues::Of(2, 900, 0, std::string("characters/kidbro")), false},
        {"a backslash", NetworkValues::Of(2, 900, 0, std::string("a\\b")), false},
        {"an id the catalogue does not know", NetworkValues::Of(2, 900, 0, std::string("no_such_item")), false},
        {"an empty id", NetworkValues::Of(2, 900, 0, std::string()), false},
        {"too few values", NetworkValues::Of(2, 900), false},
        {"an end long past", NetworkValues::Of(1, INT_MIN, 0, std::string("none")), true},
        {"values of other types", NetworkValues::Of(std::string("2"), 900, 0, std::string("none")), false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        events->currentEvent = InstanceEvents::EventType::NONE;
        // A marker that no case sends: a stamp other than 7 afterwards means that the stream was
        // taken.
        events->eventEndTimeStamp = 7;
        NetworkValues stream = each.stream;
        events->ReadStream(stream);
        EXPECT_EQ(events->eventEndTimeStamp != 7, each.taken);
        // INT_MIN less the room's time does not fit in an int and could come out as a huge time
        // left, hence an upper bound.
        EXPECT_LE(events->GetTimeLeft(), 900);
        if (!each.taken) {
            EXPECT_EQ(events->currentEvent, InstanceEvents::EventType::NONE);
            EXPECT_EQ(events->eventEndTimeStamp, 7);
        }
    }
}

TEST_F(InstanceEventsTest, WhatTheOwnerWritesAPeerReadsBack) {
    events->Begin(InstanceEvents::EventType::CLOTHINGDANCE, 60, "ballerina", 3);
    NetworkValues stream;
    events->WriteStream(stream);
    // Wiped so that the event and item expected below can only have come out of the stream.
    events->currentEvent = InstanceEvents::EventType::NONE;
    events->eventParameter = "none";
    NetworkValues received(stream.Items());
    events->ReadStream(received);
    EXPECT_EQ(events->currentEvent, InstanceEvents::EventType::CLOTHINGDANCE);
    EXPECT_EQ(events->eventParameter, "ballerina");
    EXPECT_EQ(events->eventParameterInt, 3);
    // Time left is in whole seconds, so the room's clock may tick between Begin and here and turn
    // 60 into 59.
    EXPECT_NEAR(events->GetTimeLeft(), 60, 1);

    // Begin replaces a bad item name with "none", whereas ReadStream drops the whole stream.
    events->Begin(InstanceEvents::EventType::CLOTHINGDANCE, 60, "../ballerina");
    EXPECT_EQ(events->eventParameter, "none") << "the owner names no path either";
}

TEST_F(InstanceEventsTest, ASecondCopyRemovesItselfAndLeavesTheFirstInPlace) {
    const Ref<Object> second = Spawn("{name: again, InstanceEvents: {}}");
    Step(2);
    // A Ref tests false once its object is gone.
    EXPECT_FALSE(second);
    EXPECT_EQ(InstanceEvents::Instance(), events);
    EXPECT_EQ(events->currentEvent, InstanceEvents::EventType::NONE);
    EXPECT_EQ(events->GetTimeLeft(), -static_cast<int>(Rooms::Now())) << "with no event, 0 less the room's time";
}

TEST_F(InstanceEventsTest, TheProgrammeWaitsThenDancesThenHoldsACompetition) {
    const Ref<Object> host = events->object;
    RoomEventProgramme& programme = *host->Add<RoomEventProgramme>();
    programme.danceItems = {"ballerina"};
    programme.waitSeconds = 2;
    programme.danceSeconds = 3;
    programme.competitionSeconds = 2;
    std::vector<InstanceEvents::EventType> seen;
    // Twelve seconds of frames. The fourth event is due after 2 + 3 + 2 = 7 seconds, so there is
    // time to spare.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Step();
        // Keeps changes, not frames. The wait has to begin within the first frame, or NONE would
        // head the list.
        if (seen.empty() || seen.back() != events->currentEvent) seen.push_back(events->currentEvent);
    }
    using E = InstanceEvents::EventType;
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(std::vector(seen.begin(), seen.begin() + 4),
              (std::vector{E::WAITFORNEXT, E::CLOTHINGDANCE, E::WAITFORNEXT, E::MINIGAMECOMPETITION}));
}

}  // namespace
}  // namespace roam
