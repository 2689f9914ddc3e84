#include "platform/audio/decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>

namespace roam {

/// The bytes, dressed as a file.
struct Decoder::File {
    std::shared_ptr<const std::string> bytes;
    sf_count_t offset = 0;
    SF_INFO info{};
    std::unique_ptr<SNDFILE, decltype(&sf_close)> handle{nullptr, sf_close};

    static File& Of(void* self) { return *static_cast<File*>(self); }
    static sf_count_t Size(void* self) { return static_cast<sf_count_t>(Of(self).bytes->size()); }
    static sf_count_t Tell(void* self) { return Of(self).offset; }
    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        const sf_count_t base = whence == SEEK_CUR ? Tell(self) : whence == SEEK_END ? Size(self) : 0;
        return Of(self).offset = std::clamp<sf_count_t>(base + offset, 0, Size(self));
    }
    static sf_count_t Read(void* target, sf_count_t count, void* self) {
        File& file = Of(self);
        const auto copied = static_cast<sf_count_t>(file.bytes->copy(static_cast<char*>(target), count, file.offset));
        file.offset += copied;
        return copied;
    }
};

Decoder::Decoder(std::shared_ptr<const std::string> bytes) : file(std::make_unique<File>()) {
    SF_VIRTUAL_IO io{File::Size, File::Seek, File::Read, nullptr, File::Tell};
    file->bytes = std::move(bytes);
    file->handle.reset(sf_open_virtual(&io, SFM_READ, &file->info, file.get()));
}

Decoder::~Decoder() = default;

bool Decoder::IsValid() const { return file->handle && file->info.channels == 1 && file->info.frames > 0; }

int Decoder::SampleRate() const { return file->info.samplerate; }

float Decoder::Seconds() const { return static_cast<float>(file->info.frames) / static_cast<float>(SampleRate()); }

void Decoder::Seek(double seconds) {
    sf_seek(file->handle.get(), static_cast<sf_count_t>(seconds * SampleRate()), SEEK_SET);
}

size_t Decoder::Read(std::span<int16_t> samples, bool loop) {
    const auto read = [this](std::span<int16_t> into) {
        return static_cast<size_t>(sf_read_short(file->handle.get(), into.data(), std::ssize(into)));
    };
    size_t count = read(samples);
    while (loop && count < samples.size()) {
        Seek(0);
        const size_t more = read(samples.subspan(count));
        if (more == 0) break;
        count += more;
    }
    return count;
}

}  // namespace roam
