#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/backend_settings.h"

namespace roam {

class BackendClient;
class RoomClient;
class World;

/// All that a game is handed from outside. The same settings and the same input give the same run.
struct EngineSettings {
    std::string dataFolder;
    uint64_t seed = 0;
    /// Looked in before the packaged content.
    std::vector<std::string> extraContent;
    BackendSettings backend;
    /// The room service, as HOST:PORT. Empty for none.
    std::string roomsAddress;
    /// Where a connection that asks for no region goes, as for a player in another part of the world. Empty for the
    /// service's own choice.
    std::string roomsRegion;
};

/// Starts the platform's modules, runs their frames and stops them. There is at most one at a time.
class Engine {
public:
    explicit Engine(const EngineSettings& settings);
    /// Tells the components that the game quits, and ends them.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// One frame of that many seconds, all but its drawing.
    void Step(float seconds);

    /// What the window or the system reports; each is passed on to the components.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    void ReportLowMemory();

private:
    std::unique_ptr<World> world;
    std::unique_ptr<BackendClient> backend;
    std::unique_ptr<RoomClient> rooms;
};

}  // namespace roam
