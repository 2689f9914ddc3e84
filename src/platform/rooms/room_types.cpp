/*
 * Gives the enumerators of both enums their own names as text. The strings are literals, so
 * callers need not free or copy them, and a value outside the enum yields an empty string rather
 * than null.
 */
#include "platform/rooms/room_types.h"

namespace roam {

const char* ToText(JoinFailure failure) {
    switch (failure) {
        case JoinFailure::NoSuchRoom: return "NoSuchRoom";
        case JoinFailure::NameTaken: return "NameTaken";
        case JoinFailure::Full: return "Full";
        case JoinFailure::Closed: return "Closed";
    }
    return "";
}

const char* ToText(DisconnectCause cause) {
    switch (cause) {
        case DisconnectCause::Requested: return "Requested";
        case DisconnectCause::Unreachable: return "Unreachable";
        case DisconnectCause::TimedOut: return "TimedOut";
        case DisconnectCause::ClosedByServer: return "ClosedByServer";
    }
    return "";
}

}  // namespace roam
