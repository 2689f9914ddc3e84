/*
 * Brings the platform's modules up in the constructor, runs one frame of them in Step() and takes
 * them down in the destructor. Much of their state is global, so the constructor resets it before
 * the clients are made. Within a frame, input comes first, then the services and loading, then
 * physics and the component phases, and last sending, destroying, layout and sound.
 */
#include "platform/engine.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio.h"
#include "platform/backend/backend_client.h"
#include "platform/device/clock.h"
#include "platform/device/device.h"
#include "platform/device/large_pages.h"
#include "platform/device/notifications.h"
#include "platform/device/permissions.h"
#include "platform/device/terms.h"
#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/physics/physics.h"
#include "platform/render/art/art_library.h"
#include "platform/resources/asset.h"
#include "platform/resources/content.h"
#include "platform/rooms/room_client.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/ui/interface.h"

namespace roam {

Engine::Engine(const EngineSettings& settings) : world(std::make_unique<World>()) {
    Device::ShareHeaps();
    std::vector<std::string> roots = settings.extraContent;
    // Appended after the extra roots, which keeps those ahead in the search.
    for (std::string& packaged : Content::PackagedRoots()) roots.push_back(std::move(packaged));
    Content::SetRoots(std::move(roots));

    Time::Reset();
    Random::Seed(settings.seed);
    Device::Reset();
    Notifications::Reset();
    Terms::Reset();
    Permissions::Reset();
    Physics::Start();

    Files::Open(settings.dataFolder);
    // Follows Files::Open(), which sets the data folder.
    Preferences::Load();
    backend = std::make_unique<BackendClient>(settings.backend);
    rooms = std::make_unique<RoomClient>(settings.roomsAddress, settings.roomsRegion);
}

Engine::~Engine() {
    // Sent while physics, sound and both clients still exist, so that a component can use them as
    // it quits.
    world->Broadcast("OnQuit", [](Component& component) { component.OnQuit(); });
    world->Clear();
    Physics::Stop();
    Audio::Stop();

    rooms.reset();
    backend.reset();
    Preferences::Flush();
    InputFeed::Reset();
    Interface::Reset();

    world.reset();
    Assets::Clear();
    ArtLibrary::Reset();
    Content::StopParsingAhead();
}

void Engine::Step(float seconds) {
    KeepHeapOnLargePages();
    Time::BeginFrame(seconds);
    Clock::Advance(seconds);
    InputFeed::BeginFrame();
    Interface::RouteInput();

    backend->Pump(seconds);
    rooms->Pump();
    Device::ServeAnswers();
    Assets::ServeRequests();
    world->ServeSceneLoads();
    world->RunStarts();

    // Runs as often as the frame's time calls for, which may be not at all or several times.
    while (Time::NextFixedStep()) {
        world->Run(Phase::FixedUpdate);
        Physics::Step();
    }

    world->Run(Phase::Update);
    world->scheduler.RunDue();
    world->Run(Phase::Animate);
    // A second round, for components that came up during Update, the scheduler or Animate: they
    // start before this frame's Pose and LateUpdate.
    world->RunStarts();
    Animator::ShowFirstPoses();
    world->Run(Phase::Pose);
    world->Run(Phase::LateUpdate);

    rooms->objects.SendStreams();
    // Waits until the phases are over, so that none of them loses an object midway.
    world->DestroyPending();
    Interface::UpdateLayout();
    Audio::Step(seconds);
}

void Engine::SetPaused(bool paused) {
    Audio::SetPaused(paused);
    world->Broadcast("OnPause", [&](Component& component) { component.OnPause(paused); });
}

void Engine::SetFocused(bool focused) {
    world->Broadcast("OnFocus", [&](Component& component) { component.OnFocus(focused); });
}

void Engine::ReportLowMemory() {
    world->Broadcast("OnLowMemory", [](Component& component) { component.OnLowMemory(); });
}

}  // namespace roam
