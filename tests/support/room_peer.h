#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rooms/link.h"

namespace roam {

/// A client of a room service on this machine that speaks the protocol by hand, with no engine behind it.
class RoomPeer {
public:
    using Lines = std::vector<std::string>;

    /// Connects, and waits for the welcome.
    explicit RoomPeer(int port, const std::string& region = "");

    void Send(wire::Request request);
    /// These wait for the service's answer and leave it to be heard.
    void Create(const std::string& room, const RoomOptions& options = {}, const std::string& lobby = "");
    void Join(const std::string& room);
    /// Waits until the service has dealt with all that this peer sent, or has dropped it.
    void Settle();
    /// Settles, and gives a line for each notice since the last call, with "dropped" last if the connection has ended.
    Lines Heard();
    /// Says goodbye, and waits until the service has had it.
    void Quit() { link.reset(); }

private:
    std::unique_ptr<wire::Link> link;
    Lines lines;
};

}  // namespace roam
