#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz/fuzz_target.h"
#include "platform/rooms/protocol.h"

namespace roam::fuzz {

/// What the game unpacks from a payload that a peer sent: unpacked again after packing, it is the same.
inline void CheckPayload(const wire::Payload& payload) {
    const auto values = wire::Unpack(payload);
    if (!values) return;
    const auto again = wire::Unpack(wire::Pack(*values));
    Expect(again && *again == *values, "a payload changes when it is packed again");
}

inline void CheckPayloads(const auto& message) {
    std::visit(
        [](const auto& each) {
            using Kind = std::decay_t<decltype(each)>;
            if constexpr (std::is_same_v<Kind, wire::Instantiate>) CheckPayload(each.data);
            if constexpr (std::is_same_v<Kind, wire::RemoteCall>) CheckPayload(each.arguments);
            if constexpr (std::is_same_v<Kind, wire::Streams>) {
                for (const auto& entry : each.entries) CheckPayload(entry.values);
            }
        },
        message);
}

/// A message that decodes encodes again, and decodes from that to the very same bytes.
template <class Message>
void CheckMessage(std::string_view bytes, std::optional<Message> (*decode)(std::string_view),
                  std::optional<std::string> (*encode)(Message)) {
    const std::optional<Message> message = decode(bytes);
    if (!message) return;
    const std::optional<std::string> encoded = encode(*message);
    Expect(encoded.has_value(), "a message that was read cannot be written");
    const std::optional<Message> again = decode(*encoded);
    Expect(again.has_value(), "a message that was written cannot be read");
    Expect(encode(*again) == encoded, "a message changes when it is written again");
    CheckPayloads(*message);
}

}  // namespace roam::fuzz
