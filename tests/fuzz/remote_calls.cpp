// What the game does with the remote calls that reach it through a room: those of the items, the dolls, the hub and the
// player in the home, of the machines of the school and the cafe, of the lobby and the dice race, of basketball, of
// connect four, of the dance game and the lane race, and of the museum, the dance school and the mall. Each call
// arrives as the room client passes it on, through the view's own gate that checks the declared sender and ranges; the
// call must judge what is left. The streams that the views carry, such as those of the lab's flasks, the blackboard and
// the room's timed event, arrive in the same way, with nothing but their reader to check them.
//
// An input is a scene byte (the dice race, basketball, the home, the school, the cafe or connect four) and a start byte
// (a minigame begins, and so many frames run); then a count of objects that a peer makes, each a template byte and its
// data; then calls, each of five parts: a view of the scene, one of that view's calls or streams, a sender (the master,
// the view's owner, this player or any number), a frame byte (1 for a frame, any other byte for none), and the
// arguments. Data and arguments are MessagePack arrays behind a byte of their length. The scene is loaded again only
// when an input asks for another, and what a peer made goes with the input, started as a frame would start it and gone
// before the next input begins, so that a run tries a thousand inputs a second. For the same reason an input runs at
// most one frame, asked for by one value of a call's frame byte: under the sanitizers a frame costs as much as a
// hundred calls, and the scene lives on into the next input, whose frames see what these calls began. In a game the
// frame runs after the first call that asks, and the calls after it find what it made of the peer's objects. In a
// furnished house all the furniture runs in a frame, which costs four times a game's, and there only the last call
// of an input may ask, for a frame after all its calls: when any call could, libFuzzer kept and varied so many inputs
// that did that half of a house's inputs ran a frame, two thirds of its time, and with a frame in a tenth of them a
// run of as many inputs reaches as much of the house.

#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/engine.h"
#include "platform/rooms/network_view.h"
#include "platform/rooms/protocol.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scene_search.h"
#include "platform/scene/type_info.h"
#include "platform/scene/world.h"
#include "support/temp_folder.h"

namespace roam::fuzz {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kMostFramesToLoad = 600;
constexpr int kFramesPerStartStep = 30;
constexpr int kMostObjects = 4;
constexpr uint8_t kFrameAsked = 1;  ///< The byte after a call's sender that asks for a frame.

/// A scene, and what peers make in it.
struct Place {
    const char* scene;
    std::vector<const char*> templates;
    bool furnished = false;  ///< A house, where only the last call of an input asks for a frame.
};
const Place kPlaces[] = {{"click_and_jump", {"dice_race/player"}},
                         {"basketball", {"players/basketball_player", "players/basketball"}},
                         {"dollhouse_home", {"toys/disk_red"}, true},
                         {"dollhouse_school", {"food/pizza"}, true},
                         {"store_coffee", {"food/cocoa"}, true},
                         {"match4", {"match4/player"}},
                         {"tictactoe", {"tictactoe/player"}},
                         {"snap", {"snap/player"}},
                         {"dance", {"players/dance_player"}},
                         {"crossroad", {"players/crossroad_player"}},
                         {"dollhouse_police", {"photo/photo"}, true},
                         {"dollhouse_discovery", {"museum/ticket", "flight/toy_rocket"}, true},
                         {"dollhouse_dance", {"toys/tape_blue"}, true},
                         {"dollhouse_mall", {"toys/penguin"}, true}};

/// A headless game with the packaged content, for the whole run.
class Game {
public:
    Game() {
        engine = std::make_unique<Engine>(EngineSettings{.dataFolder = data.Path()});
        FailOnLoggedErrors();
        // The title brings what lives for the whole run, such as the catalogue that dresses the players.
        Enter("main");
    }

    void Enter(const std::string& scene) {
        const auto load = Scenes::Load(scene);
        for (int frame = 0; !load->isDone; ++frame) {
            Expect(frame < kMostFramesToLoad, "the scene does not load");
            Run(1);
        }
        Run(2);
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine->Step(kFrame);
    }

    TempFolder data;
    std::unique_ptr<Engine> engine;
};

/// Takes the input from the front, a byte at a time; past its end every byte reads as 0.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest(bytes) {}

    bool AtEnd() const { return rest.empty(); }
    uint8_t Byte() {
        if (rest.empty()) return 0;
        const auto byte = static_cast<uint8_t>(rest.front());
        rest.remove_prefix(1);
        return byte;
    }
    /// A length byte, and so many bytes.
    std::string Piece() {
        const size_t count = Byte();
        const std::string taken(rest.substr(0, count));
        rest.remove_prefix(taken.size());
        return taken;
    }

private:
    std::string_view rest;
};

/// A remote call, or, without a method, the stream of a component that reads one.
struct Call {
    Ref<Component> component;
    const MethodInfo* method;
};

/// Every remote call on the object of a view, in a stable order, then every stream that the view carries.
std::vector<Call> CallsOn(const NetworkView& view) {
    std::vector<Call> calls;
    const std::vector<Ref<Component>> components = view.object->FindAll<Component>();
    for (const Ref<Component>& component : components) {
        for (const MethodInfo& method : component->GetType().remoteCalls) calls.push_back({component, &method});
    }
    for (const Ref<Component>& component : components) {
        if (component.As<StreamListener>()) calls.push_back({component, nullptr});
    }
    return calls;
}

/// The scene's views and the calls on each, as searching the scene would find them, searched again only below what
/// has changed: a search of the whole scene for every call took most of a run's time, and what a peer makes comes and
/// goes with every input.
class Views {
public:
    const std::vector<Ref<NetworkView>>& All() {
        if (const uint64_t now = Scenes::Revision(); now != revision) {
            revision = now;
            calls.assign(views.All().size(), std::nullopt);
        }
        return views.All();
    }

    /// Of `All()[index]`, with the hierarchy as it was when `All` was called.
    const std::vector<Call>& CallsOf(size_t index) {
        if (!calls[index]) calls[index] = CallsOn(*views.All()[index]);
        return *calls[index];
    }

private:
    std::optional<uint64_t> revision;
    SceneSearch<NetworkView> views;
    std::vector<std::optional<std::vector<Call>>> calls;
};

int Sender(uint8_t byte, const NetworkView& view) {
    switch (byte % 4) {
        case 0: return Rooms::Master();
        case 1: return view.Owner();
        case 2: return Rooms::LocalPlayer();
        default: return byte / 4;
    }
}

/// As the room client delivers a call: dropped unless its arguments fit, else run as the engine runs a callback.
/// False when the scene has no view left to call; `frameAsked` tells whether the call's frame byte asks for a frame.
/// What the peer made is in the room whatever its object is doing, so one that the game has set aside, such as a
/// race's runner in a run alone, is called too.
bool Deliver(Reader& input, const std::vector<Ref<Object>>& made, bool& frameAsked) {
    static Views found;
    const std::vector<Ref<NetworkView>>& inScene = found.All();
    std::vector<Ref<NetworkView>> setAside;
    for (const Ref<Object>& object : made) {
        const Ref<NetworkView> view = object ? object->Find<NetworkView>() : nullptr;
        if (view && !object->IsActiveInHierarchy()) setAside.push_back(view);
    }
    const size_t count = inScene.size() + setAside.size();
    if (count == 0) return false;
    const size_t index = input.Byte() % count;
    const bool asideView = index >= inScene.size();
    NetworkView& view = asideView ? *setAside[index - inScene.size()] : *inScene[index];
    std::vector<Call> asideCalls;
    if (asideView) asideCalls = CallsOn(view);
    const std::vector<Call>& calls = asideView ? asideCalls : found.CallsOf(index);
    const uint8_t which = input.Byte();
    const CallInfo info{.sender = Sender(input.Byte(), view), .sentAt = Rooms::Now()};
    frameAsked = input.Byte() == kFrameAsked;
    const auto arguments = wire::Unpack(input.Piece());
    if (calls.empty() || !arguments) {
    } else if (const Call& call = calls[which % calls.size()]; call.method) {
        view.Receive(call.method->name, *arguments, info);
    } else {
        // As the room client hands a stream to its reader: the values as they came, whatever the owner is.
        call.component->RunGuarded("ReadStream", [&] {
            NetworkValues stream(*arguments);
            if (!stream.IsEmpty()) call.component.As<StreamListener>()->ReadStream(stream);
        });
    }
    return true;
}

}  // namespace
}  // namespace roam::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace roam;
    // Never ended: the engine's ending would reach type tables that the exit has already freed.
    static fuzz::Game& game = *new fuzz::Game;
    fuzz::Reader input(fuzz::Bytes(data, size));
    // ROAM_FUZZ_PLACE (a scene's name) keeps a run in one place, where it need never load a scene again.
    static const char* pinned = std::getenv("ROAM_FUZZ_PLACE");
    size_t placeNumber = input.Byte() % std::size(fuzz::kPlaces);
    for (size_t i = 0; pinned && i < std::size(fuzz::kPlaces); ++i) {
        if (std::string_view(fuzz::kPlaces[i].scene) == pinned) placeNumber = i;
    }
    const fuzz::Place& place = fuzz::kPlaces[placeNumber];
    // The scene and how far its minigame has begun; calls of earlier inputs in the same one may have changed it since.
    const int stage = static_cast<int>(placeNumber) * 8 + (pinned ? 1 : input.Byte() % 8);
    if (pinned) input.Byte();
    static int loadedStage = -1;
    if (stage != std::exchange(loadedStage, stage)) {
        game.Enter(place.scene);
        if (stage % 8 > 0) {
            if (const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance()) lobby->StartButton();
            game.Run(stage % 8 * fuzz::kFramesPerStartStep);
        }
    }
    std::vector<Ref<Object>> made;
    for (int count = input.Byte() % (fuzz::kMostObjects + 1); count > 0; --count) {
        const char* source = place.templates[input.Byte() % place.templates.size()];
        if (auto values = wire::Unpack(input.Piece()))
            made.push_back(Rooms::Instantiate(source, {}, NetworkValues(std::move(*values))));
    }
    // As a frame runs the starts of what arrived in it, before its updates.
    if (!made.empty()) World::Current().RunStarts();
    bool frameAsked = false;
    bool framed = false;
    while (!input.AtEnd() && fuzz::Deliver(input, made, frameAsked)) {
        if (frameAsked && !place.furnished && !std::exchange(framed, true)) game.Run(1);
    }
    if (frameAsked && place.furnished) game.Run(1);
    for (const Ref<Object>& object : made) {
        if (object) Rooms::Destroy(object);
    }
    // Gone now, as at the end of a frame, though the input may have run none.
    World::Current().DestroyPending();
    return 0;
}
