#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace roam {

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
