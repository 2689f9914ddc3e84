// What the room service reads from a client.

#include "fuzz/room_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace roam;
    fuzz::CheckMessage<wire::Request>(fuzz::Bytes(data, size), wire::DecodeRequest, wire::EncodeRequest);
    return 0;
}
