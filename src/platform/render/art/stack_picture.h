#pragma once

#include <memory>
#include <optional>

#include "platform/math/color.h"
#include "platform/render/art/picture.h"

namespace roam {

/// Other pictures laid over each other, then cut, then moved as one.
class StackPicture : public Picture {
public:
    /// A round piece that is missing.
    struct Bite {
        Vec2 center;
        float radius = 0;
    };

    /// The steps are taken in this order; `Add` at least once.
    void Add(std::shared_ptr<const Picture> picture);
    void Cut(std::optional<Rect> keep, std::vector<Bite> missing);
    void Erase(std::shared_ptr<const Picture> shape) { eraser = std::move(shape); }
    void Tint(Color color) { tint = color; }
    void Move(const Affine& by);

    void Paint(Bitmap& target, const Affine& toPixels) const override;
    bool PaintsOnAnyThread() const override;

private:
    void PaintCuts(Bitmap& layer, const Affine& toPixels) const;

    std::vector<std::shared_ptr<const Picture>> layers;
    std::optional<Rect> crop;
    std::vector<Bite> bites;
    std::shared_ptr<const Picture> eraser;
    Color tint;
    Affine place;
};

}  // namespace roam
