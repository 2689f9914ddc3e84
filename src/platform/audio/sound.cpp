/*
 * Loads a clip by measuring its header alone, and reads the compressed bytes again only when
 * playback first asks for them.
 */
#include "platform/audio/sound.h"

#include "platform/audio/decoder.h"
#include "platform/resources/content.h"

namespace roam {

std::shared_ptr<Sound> Sound::Load(const std::string& path) {
    std::string file = "sounds/" + path + ".ogg";
    const std::optional<std::string> read = Content::Read(file);
    if (!read) return nullptr;
    const std::optional<ClipHeader> header = ReadClipHeader(*read);
    if (!header || header->channels != 1) throw ContentError(file + ": not a mono sound clip");
    return std::shared_ptr<Sound>(new Sound(std::move(file), header->Seconds()));
}

std::shared_ptr<const std::string> Sound::Bytes() const {
    const std::lock_guard lock(reading);
    // Filled by the first caller and shared by later ones; the lock keeps two threads from filling
    // it at once.
    if (!bytes) bytes = std::make_shared<const std::string>(Content::Read(file).value_or(""));
    return bytes;
}

}  // namespace roam
