// What a game reads from the room service.

#include "fuzz/room_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace roam;
    fuzz::CheckMessage<wire::Notice>(fuzz::Bytes(data, size), wire::DecodeNotice, wire::EncodeNotice);
    return 0;
}
