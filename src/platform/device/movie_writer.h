#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/graphics.h"

namespace roam {

/// Writes an MP4 file of H.264 video and AAC sound. Encoding runs on a thread of its own: a commit only hands over its
/// data, so that the game's frame never waits for the encoder.
class MovieWriter {
public:
    struct Format {
        int width = 1280;
        int height = 720;
        float frameRate = 30;
        int sampleRate = 48000;
        int channels = 2;
        int videoBitrate = 5'909'760;  ///< Bits a second.
        float keyframeSeconds = 3;
        /// A frame that finds the encoder behind is dropped, as a player would rather lose one in the file than see
        /// the game stutter; with this set the commit waits instead, for a game that runs on its own clock.
        bool keepEveryFrame = false;
    };

    enum class State {
        Writing,
        Finishing,
        Done,    ///< The file is complete.
        Failed,  ///< The file is gone; `Error` says why.
    };

    /// Opens the file and starts writing. A file that cannot be made leaves the writer Failed.
    MovieWriter(std::string path, const Format& format);
    /// Finishes what was committed and waits for it.
    ~MovieWriter();
    MovieWriter(const MovieWriter&) = delete;
    MovieWriter& operator=(const MovieWriter&) = delete;

    /// A frame of any size, scaled to the format's, shown from `seconds` after the start. A frame that falls on the
    /// same frame of the movie as the one before is left out. Moves the pixels away.
    void CommitFrame(FrameGrab&& frame, double seconds);
    /// Interleaved samples at the format's rate and channel count, heard from `seconds` after the start: a gap since
    /// the samples before is filled with silence. Safe from any thread.
    void CommitSamples(const float* samples, size_t frames, double seconds);
    /// Ends the file after what has been committed; the state says when it is written. Later commits are ignored.
    void Finish();

    State GetState() const;
    /// Why writing failed, for the log.
    std::string Error() const;
    /// Whether it failed because the disk was full.
    bool IsDiskFull() const;
    const std::string& Path() const { return path; }
    const Format& GetFormat() const { return format; }
    /// Frames that were dropped because the encoder was behind.
    int DroppedFrames() const;

private:
    struct Encoder;

    std::string path;
    Format format;
    std::unique_ptr<Encoder> encoder;
};

}  // namespace roam
