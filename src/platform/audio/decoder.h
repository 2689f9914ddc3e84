#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace roam {

/// What the container of a compressed clip says of it.
struct ClipHeader {
    int channels = 0;
    int sampleRate = 0;
    int64_t frames = 0;  ///< Samples of each channel.

    float Seconds() const { return static_cast<float>(frames) / static_cast<float>(sampleRate); }
};

/// Reads the first and the last page of a clip: a scene's clips are measured at every load, and readying a decoder
/// costs about a millisecond each. Empty when the bytes are no such clip.
std::optional<ClipHeader> ReadClipHeader(std::string_view bytes);

/// Turns a compressed mono clip into samples, a little at a time. Internal to audio.
class Decoder {
public:
    explicit Decoder(std::shared_ptr<const std::string> bytes);
    ~Decoder();

    /// False if the bytes are no mono clip with samples in it; nothing else may be called then.
    bool IsValid() const;
    int SampleRate() const;
    float Seconds() const;

    void Seek(double seconds);
    /// Fills `samples` and tells how many there were: fewer only at the end of a clip that does not loop.
    size_t Read(std::span<int16_t> samples, bool loop);

private:
    struct File;
    std::unique_ptr<File> file;
};

}  // namespace roam
