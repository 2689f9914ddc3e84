/*
 * Checks the shape of database paths, their keys and user ids by length and permitted characters.
 * A path is checked key by key.
 */
#include "platform/backend/protocol.h"

#include <algorithm>

namespace roam::backend_protocol {
namespace {

constexpr size_t kMaxKeyLength = 128;
constexpr size_t kMaxUserIdLength = 64;
constexpr int kMaxPathDepth = 12;

}  // namespace

bool IsKey(std::string_view text) {
    const auto allowed = [](char c) { return c >= ' ' && c <= '~' && c != '/' && c != '\\'; };
    // Looking for a character other than a dot also refuses the empty text, along with "." and
    // "..".
    return text.size() <= kMaxKeyLength && text.find_first_not_of('.') != std::string_view::npos &&
           std::all_of(text.begin(), text.end(), allowed);
}

bool IsPath(std::string_view text) {
    // Each pass cuts one key off the front. "a/b" passes on the second; "a//b" and "a/" fail on an
    // empty key, and a thirteenth key is refused.
    for (int depth = 0; depth < kMaxPathDepth; ++depth) {
        const size_t slash = text.find('/');
        if (!IsKey(text.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        text.remove_prefix(slash + 1);
    }
    return false;
}

bool IsUserId(std::string_view text) {
    const auto allowed = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    };
    return !text.empty() && text.size() <= kMaxUserIdLength && std::all_of(text.begin(), text.end(), allowed);
}

}  // namespace roam::backend_protocol
