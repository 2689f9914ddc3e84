#pragma once

#include <memory>
#include <string>

namespace roam {

struct Bitmap;

/// Shows the pictures of a movie file, decoded as far as they are asked for. The sound is not played.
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

private:
    struct Decoder;
    std::unique_ptr<Decoder> decoder;
};

}  // namespace roam
