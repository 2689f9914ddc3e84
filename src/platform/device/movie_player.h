#pragma once

#include <memory>
#include <optional>
#include <string>

namespace roam {

struct Bitmap;

/// Shows the pictures of a movie file, decoded as far as they are asked for, and plays its sound through the game's
/// mix. The sound is decoded ahead on a thread of its own from the start.
class MoviePlayer {
public:
    /// Pictures come out at this size. A file that cannot be read gives none.
    MoviePlayer(const std::string& path, int width, int height);
    ~MoviePlayer();
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    bool IsOpen() const;
    /// Seconds.
    double Length() const;
    /// Paints the picture shown at `seconds` into `picture`, decoding from the last one asked for; an earlier time
    /// starts again from the beginning. False when there was no picture to paint.
    bool PaintAt(double seconds, Bitmap& picture);

    /// The sound starts paused, at the beginning. A movie without sound plays silently.
    void SetSoundPlaying(bool playing);
    /// Back to the beginning of the sound, paused.
    void RewindSound();
    /// Call it every frame.
    void UpdateSound();
    /// Seconds into the movie that its sound has been heard, while it is: the clock that its pictures keep to.
    std::optional<double> SoundSeconds() const;

private:
    struct Decoder;
    struct Sound;
    std::unique_ptr<Decoder> decoder;
    std::string path;
    std::unique_ptr<Sound> sound;
};

}  // namespace roam
