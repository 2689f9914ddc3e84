#pragma once

#include <optional>
#include <vector>

#include "platform/math/affine.h"
#include "platform/math/color.h"
#include "platform/resources/asset.h"

namespace roam {

class Picture;
struct Bitmap;

/// A picture with a size in world units and its pivot at the origin. It is painted when first drawn, at the density
/// that it is drawn at, so loading one needs no graphics context.
class Sprite {
public:
    static constexpr const char* kKind = "sprite";
    static constexpr float kPixelsPerUnit = 100;

    /// One of the pictures of a composed sprite.
    struct Layer {
        Asset<Sprite> sprite;
        Affine place;
        Color color;
        bool erases = false;  ///< It cuts its shape out of the layers before it.
    };

    /// "a/b/id" is the group `id` of art/a/b.svg, or the entry of art/a/b.yaml; "emoji:name" is from the emoji set.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    /// Layers over each other, back to front. Null when there are none.
    static std::shared_ptr<Sprite> Compose(const std::vector<Layer>& layers);

    explicit Sprite(std::shared_ptr<const Picture> picture, std::optional<Rect> middle = {});

    const Rect& Bounds() const;
    bool IsSliced() const { return middle.has_value(); }
    /// What stretches when it is sliced.
    const Rect& Middle() const { return middle ? *middle : Bounds(); }
    const std::shared_ptr<const Picture>& GetPicture() const { return picture; }
    /// Its picture stretched over a bitmap of that many pixels, the bounds' bottom left at pixel (0, 0).
    std::shared_ptr<Bitmap> Paint(int width, int height) const;

private:
    std::shared_ptr<const Picture> picture;
    std::optional<Rect> middle;
};

/// Lets code supply the sprites that no sheet has, at namespace scope in a .cpp file. It answers null for other paths.
struct SpriteSource {
    explicit SpriteSource(std::shared_ptr<Sprite> (*make)(const std::string& path));
};

}  // namespace roam
