#pragma once

#include <span>
#include <string_view>

#include "platform/rooms/endpoint.h"
#include "platform/rooms/protocol.h"

namespace roam::server {

/// Sends notices to connected clients, known by their peer numbers.
class Postbox {
public:
    explicit Postbox(wire::Endpoint& endpoint) : endpoint(endpoint) {}

    void Send(int client, wire::Notice notice);
    void Send(std::span<const int> clients, wire::Notice notice);
    /// Passes on streams that a client sent, as `wire::StreamsNotice` made them.
    void SendStreams(std::span<const int> clients, std::string_view notice);

private:
    wire::Endpoint& endpoint;
};

}  // namespace roam::server
