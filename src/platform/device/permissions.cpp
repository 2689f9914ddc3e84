#include "platform/device/permissions.h"

#include <algorithm>
#include <vector>

#include "platform/audio/microphone.h"
#include "platform/device/device.h"

namespace roam {
namespace {

std::vector<std::string> granted;

}  // namespace

bool Permissions::HasUserAuthorizedPermission(std::string_view permission) {
    return std::ranges::find(granted, permission) != granted.end();
}

void Permissions::RequestUserPermission(std::string_view permission) {
    if (HasUserAuthorizedPermission(permission)) return;
    // A nominal device has no microphone, so that a scripted game is the same on every machine.
    const bool hasMicrophone = Device::IsRealMachine() && Microphone::CanHearAny();
    if (permission == kMicrophone && hasMicrophone) granted.emplace_back(permission);
}

void Permissions::Reset() { granted.clear(); }

}  // namespace roam
