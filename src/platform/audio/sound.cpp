#include "platform/audio/sound.h"

#include "platform/audio/decoder.h"
#include "platform/resources/content.h"

namespace roam {

std::shared_ptr<Sound> Sound::Load(const std::string& path) {
    const std::string file = "sounds/" + path + ".ogg";
    std::optional<std::string> read = Content::Read(file);
    if (!read) return nullptr;
    const auto bytes = std::make_shared<const std::string>(std::move(*read));
    const std::optional<ClipHeader> header = ReadClipHeader(*bytes);
    if (!header || header->channels != 1) throw ContentError(file + ": not a mono sound clip");
    return std::make_shared<Sound>(bytes, header->Seconds());
}

}  // namespace roam
