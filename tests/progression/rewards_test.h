#pragma once

#include "app/loading_screen.h"
#include "backend/backend_hub.h"
#include "core/inventory_store.h"
#include "platform/device/clock.h"
#include "platform/input/input.h"
#include "platform/scene/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/ui/interface.h"
#include "progression/gifts/daily_gift.h"
#include "progression/gifts/reveal.h"
#include "support/engine_test.h"

namespace roam {

/// The whole game after its tutorial, started from the title, in a bare room that stands in for the town.
class RewardsTest : public EngineTest {
protected:
    /// While the friendship pass still gives tokens.
    RewardsTest() { Clock::Simulate(DateTime::ParseIso("2022-06-01T10:00:00Z").value()); }

    /// `things` are further objects of the scene. The day's calendar has not come yet.
    void StartGame(const std::string& things = "") {
        AddContent("scenes/dollhouse_town.yaml",
                   "- scene: {roomTitle: Town}\n"
                   "- {use: indoors/scene, set: {room_manager/NetworkRoomManager.isOutside: true}}\n"
                   "- {use: indoors/room, children: [{use: indoors/entrance, at: [5, -5]}]}\n" +
                       things);
        Preferences::SetInt("needs", 1);
        gin::IndicateFirstInstall();  // The reminder to make an account has been seen.
        LoadScene("main");
        RunFor(2);
        gin::SetTutorialState(TutorialState::FINISHED);
        Tap("play_button/play");
        ASSERT_TRUE(RunUntil(
            [] {
                return Scenes::ActiveName() == "dollhouse_town" &&
                       loadingscreen::Instance()->IsLoadingScreenDisappeared();
            },
            30));
    }

    /// Waits for the calendar, and closes it and the reveal of its doll. False when none comes.
    bool TakeDailyGift() {
        if (!RunUntil([] { return static_cast<bool>(dailygift::Instance()); })) return false;
        RunFor(1);
        Tap("close_calendar");
        RunFor(3);
        Tap("next_page");
        return RunUntil([] { return !reveal::IsRevealActive(); });
    }

    void Tap(Ref<Object> element) {
        const Vec2 place = Interface::ScreenRect(element).value().Center();
        InputFeed::FingerDown(0, place);
        InputFeed::FingerUp(0, place);
        Step(3);
    }
    void Tap(const char* name) { Tap(Scenes::FindByName(name)); }

    static BackendUser& User() { return BackendHub::Instance()->user; }
    static size_t OwnedCount() { return InventoryStore::Instance()->inventory.items.size(); }
};

}  // namespace roam
