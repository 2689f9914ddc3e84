/*
 * Passes an address to the device and tells the player if it did not open.
 */
#include "backend/open_address.h"

#include "backend/backend_hub.h"
#include "platform/device/device.h"
#include "platform/device/terms.h"
#include "platform/text.h"

namespace roam {

void OpenAddressOrSay(const std::string& address) {
    Device::OpenAddress(address, [address](bool opened) {
        // Looked up when the answer comes, as the hub may be gone by then.
        const auto hub = BackendHub::Instance();
        if (opened || !hub) return;
        hub->SetSystemMessage(Terms::Get("GUI_UNOPENED_TITLE"), Concat(Terms::Get("GUI_UNOPENED"), "\n", address),
                              true);
    });
}

}  // namespace roam
