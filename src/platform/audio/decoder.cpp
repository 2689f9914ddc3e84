/*
 * Measures and decodes Ogg Vorbis clips held in memory. ReadClipHeader takes format and length
 * straight from the page bytes, without libsndfile, while Decoder hands such bytes to libsndfile
 * through the callbacks of File and pulls samples out piece by piece. The read position lives in
 * File and in the library's handle, so one Decoder serves one playback at a time.
 */
#include "platform/audio/decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>

namespace roam {
namespace {

// An Ogg page: "OggS", version, flags, granule position (int64), serial, sequence, checksum, segment count, the
// segments' sizes, then the packets. The first page holds the identification packet: 1, "vorbis", version (uint32),
// channels (uint8), sample rate (uint32). The granule position of the last page is the stream's length in samples.
constexpr std::string_view kPageMark = "OggS";
constexpr size_t kGranuleAt = 6;
constexpr size_t kSegmentCountAt = 26;
constexpr size_t kPageHeaderSize = 27;
constexpr std::string_view kIdentification("\x01vorbis", 7);
// Counted from the start of the packet, not of the page: 7 bytes of mark and 4 of version make 11.
constexpr size_t kChannelsAt = 11;
constexpr size_t kSampleRateAt = 12;
constexpr size_t kIdentificationSize = 30;

uint64_t LittleEndian(std::string_view bytes, size_t at, int size) {
    uint64_t value = 0;
    // Goes from the highest byte down: 80 BB 00 00 gives 0, 0, 187, then 187 * 256 + 128 = 48000.
    // The cast keeps a byte above 127 from turning negative where char is signed.
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

/// Where the packets of the page at `at` begin, if the whole page is there.
std::optional<size_t> PayloadOf(std::string_view bytes, size_t at) {
    if (bytes.size() < at + kPageHeaderSize || bytes.substr(at, kPageMark.size()) != kPageMark) return std::nullopt;
    const size_t segments = static_cast<uint8_t>(bytes[at + kSegmentCountAt]);
    // A page with one segment of 30 bytes has its payload at 27 + 1 = 28 and needs 58 bytes in
    // all.
    const size_t payload = at + kPageHeaderSize + segments;
    if (bytes.size() < payload) return std::nullopt;
    size_t size = 0;
    for (size_t i = 0; i < segments; ++i) size += static_cast<uint8_t>(bytes[at + kPageHeaderSize + i]);
    if (bytes.size() < payload + size) return std::nullopt;
    return payload;
}

}  // namespace

std::optional<ClipHeader> ReadClipHeader(std::string_view bytes) {
    const std::optional<size_t> first = PayloadOf(bytes, 0);
    if (!first || bytes.size() < *first + kIdentificationSize) return std::nullopt;
    const std::string_view identification = bytes.substr(*first, kIdentificationSize);
    if (!identification.starts_with(kIdentification)) return std::nullopt;
    ClipHeader header{
        .channels = static_cast<uint8_t>(identification[kChannelsAt]),
        .sampleRate = static_cast<int>(LittleEndian(identification, kSampleRateAt, 4)),
    };
    // The mark may also occur inside a packet.
    size_t last = bytes.rfind(kPageMark);
    // Steps back from the end until a mark heads a whole page, so a last page cut short is passed
    // over as well. With none found, frames stays 0 and the clip is refused below.
    while (last != bytes.npos && !PayloadOf(bytes, last))
        last = last == 0 ? bytes.npos : bytes.rfind(kPageMark, last - 1);
    if (last != bytes.npos) header.frames = static_cast<int64_t>(LittleEndian(bytes, last + kGranuleAt, 8));
    if (header.channels <= 0 || header.sampleRate <= 0 || header.frames <= 0) return std::nullopt;
    return header;
}

/// The bytes, dressed as a file.
struct Decoder::File {
    std::shared_ptr<const std::string> bytes;
    sf_count_t offset = 0;
    SF_INFO info{};
    // Declared after the bytes so that it is closed before they go.
    std::unique_ptr<SNDFILE, decltype(&sf_close)> handle{nullptr, sf_close};

    static File& Of(void* self) { return *static_cast<File*>(self); }
    static sf_count_t Size(void* self) { return static_cast<sf_count_t>(Of(self).bytes->size()); }
    static sf_count_t Tell(void* self) { return Of(self).offset; }
    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        const sf_count_t base = whence == SEEK_CUR ? Tell(self) : whence == SEEK_END ? Size(self) : 0;
        // The clamp keeps the offset within the string: copy, in Read, throws when it starts
        // beyond the end, and at the end itself gives 0.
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
    // The library keeps the File's address for its callbacks, so the File must not move while the
    // handle is open.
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
    // A clip of 3000 samples fills 8000 as 3000, 3000 and 2000. A pass that yields nothing has to
    // end the loop, which would otherwise go on forever.
    while (loop && count < samples.size()) {
        Seek(0);
        const size_t more = read(samples.subspan(count));
        if (more == 0) break;
        count += more;
    }
    return count;
}

}  // namespace roam
