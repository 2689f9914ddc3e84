#pragma once

#include <memory>
#include <optional>

#include "platform/math/affine.h"
#include "platform/physics/outline.h"

class b2Shape;

namespace roam {

/// An outline put in its place and cut into convex pieces. Internal to physics.
class Figure {
public:
    struct Entry {
        float distance = 0;
        Vec2 normal;
    };

    Figure();
    /// A transform that flattens the outline leaves no pieces. A circle stays round, scaled by the longer axis.
    Figure(const Outline& outline, const Affine& transform);
    Figure(Figure&&) noexcept;
    Figure& operator=(Figure&&) noexcept;
    ~Figure();

    const std::vector<std::unique_ptr<b2Shape>>& Pieces() const { return pieces; }
    const Rect& Bounds() const { return bounds; }

    bool Contains(Vec2 point) const;
    bool Overlaps(const Figure& other) const;
    /// Where a ray of unit `direction` first is in the figure: at once, if it starts there.
    std::optional<Entry> Cast(Vec2 origin, Vec2 direction, float length) const;

private:
    void AddCircle(Vec2 center, float radius);
    void AddLine(const std::vector<Vec2>& joints);
    void AddPolygon(std::vector<Vec2> corners);
    void AddConvex(const std::vector<Vec2>& corners);

    std::vector<std::unique_ptr<b2Shape>> pieces;
    Rect bounds;
};

/// Whether two sides of a polygon cross.
bool CrossesItself(const std::vector<Vec2>& corners);

}  // namespace roam
