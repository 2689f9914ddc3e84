#pragma once

#include <span>

#include "platform/rooms/endpoint.h"
#include "platform/rooms/protocol.h"

namespace roam::server {

/// Sends notices to connected clients, known by their peer numbers.
class Postbox {
public:
    explicit Postbox(wire::Endpoint& endpoint) : endpoint(endpoint) {}

    void Send(int client, wire::Notice notice);
    void Send(std::span<const int> clients, wire::Notice notice);

private:
    wire::Endpoint& endpoint;
};

}  // namespace roam::server
