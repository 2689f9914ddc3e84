// What the room service reads from a client.

#include <algorithm>
#include <vector>

#include "fuzz/room_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace roam;
    const std::string_view bytes = fuzz::Bytes(data, size);
    fuzz::CheckMessage<wire::Request>(bytes, wire::DecodeRequest, wire::EncodeRequest);
    // The service reads the views of streams without decoding them, and must take no bytes that decoding refuses.
    std::vector<int> views;
    if (wire::ReadStreamViews(bytes, views)) {
        const auto request = wire::DecodeRequest(bytes);
        const auto* streams = request ? std::get_if<wire::Streams>(&*request) : nullptr;
        fuzz::Expect(streams && std::ranges::equal(views, streams->entries, {}, {}, &wire::Streams::Entry::view),
                     "streams are read otherwise than they decode");
    }
    return 0;
}
