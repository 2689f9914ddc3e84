#include "platform/device/permissions.h"

#include <algorithm>
#include <vector>

#include "platform/audio/microphone.h"

namespace roam {
namespace {

std::vector<std::string> granted;

}  // namespace

bool Permissions::HasUserAuthorizedPermission(std::string_view permission) {
    return std::ranges::find(granted, permission) != granted.end();
}

void Permissions::RequestUserPermission(std::string_view permission) {
    if (HasUserAuthorizedPermission(permission)) return;
    if (permission == kMicrophone && !Microphone::Devices().empty()) granted.emplace_back(permission);
}

void Permissions::Reset() { granted.clear(); }

}  // namespace roam
