/*
 * Encodes a notice once and gives the same bytes to the endpoint for each client, streams by the
 * latest-only way and everything else reliably.
 */
#include "server/rooms/postbox.h"

#include <utility>

namespace roam::server {

void Postbox::Send(int client, wire::Notice notice) { Send({&client, 1}, std::move(notice)); }

void Postbox::Send(std::span<const int> clients, wire::Notice notice) {
    using Delivery = wire::Endpoint::Delivery;
    if (clients.empty()) return;
    const auto delivery = std::holds_alternative<wire::Streams>(notice) ? Delivery::Latest : Delivery::Reliable;
    const auto bytes = wire::EncodeNotice(std::move(notice));
    // A notice that cannot be encoded reaches nobody, and the caller is not told.
    if (!bytes) return;
    for (const int client : clients) endpoint.Send(client, *bytes, delivery);
}

void Postbox::SendStreams(std::span<const int> clients, std::string_view notice) {
    for (const int client : clients) endpoint.Send(client, notice, wire::Endpoint::Delivery::Latest);
}

}  // namespace roam::server
