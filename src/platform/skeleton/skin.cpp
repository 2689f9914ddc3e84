/*
 * Keeps a skin as a flat list with at most one entry for each slot and name, where adding another
 * skin copies pointers, not attachments.
 */
#include "platform/skeleton/skin.h"

namespace roam {

const Attachment* Skin::Find(int slot, std::string_view attachmentName) const {
    for (const Entry& entry : entries) {
        if (entry.slot == slot && entry.name == attachmentName) return entry.attachment.get();
    }
    return nullptr;
}

void Skin::Set(Entry entry) {
    for (Entry& known : entries) {
        if (known.slot != entry.slot || known.name != entry.name) continue;
        // Replacing in place keeps the entry's position in the list.
        known.attachment = std::move(entry.attachment);
        return;
    }
    entries.push_back(std::move(entry));
}

void Skin::Add(const Skin& other) {
    for (const Entry& entry : other.entries) Set(entry);
}

}  // namespace roam
