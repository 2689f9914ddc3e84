/*
 * Turns an outline and a transform into Box2D shapes in world coordinates, then answers point,
 * overlap and ray questions on them. The constructor places the points, sets the bounds and hands
 * over to one of the Add methods, where polygons are cut into convex pieces small enough for
 * Box2D. Queries go through the pieces, and those for points and overlaps try the bounds first. An
 * outline that is flattened or not finite ends up without pieces, which callers must expect.
 */
#include "platform/physics/figure.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace roam {
namespace {

/// Twice the area below which a piece is left out: Box2D cannot weigh it.
constexpr float kLeastDoubleArea = 1e-5f;
/// A point this close to a piece is in it, so that none slips through the seam between two.
constexpr float kSeam = 1e-5f;

b2Vec2 ToBox2d(Vec2 vector) { return {vector.x, vector.y}; }

// Pieces already hold world coordinates, so Box2D is given a transform that changes nothing.
b2Transform Identity() { return {b2Vec2(0, 0), b2Rot(0)}; }

/// Positive where the way from a over b to c turns left.
float Turn(Vec2 a, Vec2 b, Vec2 c) { return Cross(b - a, c - a); }

/// Positive for counter-clockwise corners.
float DoubleArea(const std::vector<Vec2>& corners) {
    // Sums a fan of triangles from the first corner, in which the parts outside a concave polygon
    // cancel out. A unit square gives 1 + 1 = 2, and fewer than three corners give 0.
    float area = 0;
    for (size_t i = 2; i < corners.size(); ++i) area += Turn(corners[0], corners[i - 1], corners[i]);
    return area;
}

bool IsConvex(const std::vector<Vec2>& corners) {
    const size_t count = corners.size();
    for (size_t i = 0; i < count; ++i) {
        // A straight or repeated corner counts as not convex too, so AddPolygon has it cut away
        // instead of passing it on with a side of no length.
        if (Turn(corners[i], corners[(i + 1) % count], corners[(i + 2) % count]) <= 0) return false;
    }
    return true;
}

/// Cuts a triangle with no other corner in it off a counter-clockwise polygon. Finds none if the sides cross.
std::vector<Vec2> CutEar(std::vector<Vec2>& corners) {
    const size_t count = corners.size();
    for (size_t i = 0; i < count; ++i) {
        const Vec2 a = corners[(i + count - 1) % count], b = corners[i], c = corners[(i + 1) % count];
        const auto inside = [&](Vec2 p) {
            // Corners are compared by value, so a repeat of a, b or c does not block the ear. One
            // on the rim does.
            return p != a && p != b && p != c && Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
        };
        const float turn = Turn(a, b, c);
        // An almost straight corner is taken whatever lies around it: its triangle is a sliver
        // that AddConvex drops, and the polygon gets simpler.
        if (std::abs(turn) < kLeastDoubleArea || (turn > 0 && std::ranges::none_of(corners, inside))) {
            corners.erase(corners.begin() + static_cast<long>(i));
            return {a, b, c};
        }
    }
    return {};
}

bool PieceContains(const b2Shape& piece, b2Vec2 point) {
    // Circles and edges use Box2D's own test, and for an edge that is always false, so a line
    // holds no point.
    if (piece.GetType() != b2Shape::e_polygon) return piece.TestPoint(Identity(), point);
    const auto& polygon = static_cast<const b2PolygonShape&>(piece);
    for (int i = 0; i < polygon.m_count; ++i) {
        // Normals have unit length, so this is the distance outside the side. With a seam at x =
        // 1, a point at 1.000005 is in the pieces on both sides.
        if (b2Dot(polygon.m_normals[i], point - polygon.m_vertices[i]) > kSeam) return false;
    }
    return true;
}

}  // namespace

Figure::Figure() = default;
Figure::Figure(Figure&&) noexcept = default;
Figure& Figure::operator=(Figure&&) noexcept = default;
Figure::~Figure() = default;

Figure::Figure(const Outline& outline, const Affine& transform) : bounds{transform.origin, transform.origin} {
    std::vector<Vec2> points = outline.points;
    for (Vec2& point : points) point = transform.Point(point);
    const auto finite = [](Vec2 point) { return std::isfinite(point.SquaredLength()); };
    // The bounds stay a single point at the transform's origin here, as no sound box can be made
    // from such points.
    if (points.empty() || !std::ranges::all_of(points, finite)) return;

    bounds = {points[0], points[0]};
    for (Vec2 point : points) bounds = bounds.Including(point);
    // Comes after the bounds, so a flattened outline still tells where it is, though it has no
    // pieces.
    if (transform.Determinant() == 0) return;
    switch (outline.kind) {
        case Outline::Kind::Circle:
            // With axes of length 2 and 3, a radius of 0.5 becomes 1.5.
            AddCircle(points[0], outline.radius * std::max(transform.xAxis.Length(), transform.yAxis.Length()));
            break;
        case Outline::Kind::Polygon: AddPolygon(std::move(points)); break;
        case Outline::Kind::Line: AddLine(points); break;
    }
}

void Figure::AddCircle(Vec2 center, float radius) {
    // Written as a negation so that NaN is turned away as well.
    if (!(radius > 0) || !std::isfinite(radius)) return;
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_p = ToBox2d(center);
    circle->m_radius = radius;
    pieces.push_back(std::move(circle));
    // Until here the bounds hold only the centre.
    bounds = bounds.Grown(radius);
}

void Figure::AddLine(const std::vector<Vec2>& joints) {
    for (size_t i = 1; i < joints.size(); ++i) {
        // An edge between equal joints would have no direction.
        if (joints[i - 1] == joints[i]) continue;
        auto edge = std::make_unique<b2EdgeShape>();
        edge->SetTwoSided(ToBox2d(joints[i - 1]), ToBox2d(joints[i]));
        pieces.push_back(std::move(edge));
    }
}

void Figure::AddPolygon(std::vector<Vec2> corners) {
    // Cutting and the outward normals need counter-clockwise corners. Outlines may come in either
    // order, and a mirroring transform turns the order round.
    if (DoubleArea(corners) < 0) std::ranges::reverse(corners);
    // Each cut takes one corner, so this ends. (0,0), (4,0), (4,4), (3,1) bends inwards at the
    // last corner: the ear (3,1), (0,0), (4,0) comes off and a triangle is left. A regular polygon
    // of ten corners loses two ears to get down to Box2D's limit of eight.
    while (corners.size() > b2_maxPolygonVertices || (corners.size() > 3 && !IsConvex(corners))) {
        const std::vector<Vec2> ear = CutEar(corners);
        if (ear.empty()) return;
        AddConvex(ear);
    }
    AddConvex(corners);
}

// Filled in by hand, since b2PolygonShape::Set aborts on slivers, and anything that scales up from nothing is one.
void Figure::AddConvex(const std::vector<Vec2>& corners) {
    if (DoubleArea(corners) < kLeastDoubleArea) return;
    auto polygon = std::make_unique<b2PolygonShape>();
    polygon->m_count = static_cast<int>(corners.size());
    // Takes away the skin that Box2D gives polygons by default, so overlaps are judged by the bare
    // corners.
    polygon->m_radius = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec2 side = corners[(i + 1) % corners.size()] - corners[i];
        polygon->m_vertices[i] = ToBox2d(corners[i]);
        // The right-hand side of the way round, which is outwards for counter-clockwise corners: a
        // bottom side along (1,0) gives (0,-1). No side has length 0 here, since such a triangle
        // has no area and a larger polygon has passed IsConvex.
        polygon->m_normals[i] = ToBox2d(Vec2{side.y, -side.x} / side.Length());
        polygon->m_centroid += ToBox2d(corners[i] / static_cast<float>(corners.size()));
    }
    pieces.push_back(std::move(polygon));
}

bool Figure::Contains(Vec2 point) const {
    return bounds.Contains(point) &&
           std::ranges::any_of(pieces, [&](const auto& piece) { return PieceContains(*piece, ToBox2d(point)); });
}

bool Figure::Overlaps(const Figure& other) const {
    if (!bounds.Overlaps(other.bounds)) return false;
    for (const auto& piece : pieces) {
        for (const auto& otherPiece : other.pieces) {
            if (b2TestOverlap(piece.get(), 0, otherPiece.get(), 0, Identity(), Identity())) return true;
        }
    }
    return false;
}

std::optional<Figure::Entry> Figure::Cast(Vec2 origin, Vec2 direction, float length) const {
    // Box2D reports no hit for a ray that starts inside a shape, so this case is answered first,
    // with a normal that faces back along the ray.
    if (Contains(origin)) return Entry{0, -direction};
    if (direction == Vec2{}) return std::nullopt;
    // With a step of one unit the fraction is the distance, and is as precise for a long ray as for a short one.
    b2RayCastInput ray{ToBox2d(origin), ToBox2d(origin + direction), length};
    std::optional<Entry> nearest;
    for (const auto& piece : pieces) {
        b2RayCastOutput hit;
        if (!piece->RayCast(&hit, ray, Identity(), 0)) continue;
        // Shortening the ray to the hit lets a later piece replace it only if it is no farther
        // away. After a hit at 4, a piece at 6 is missed and one at 3 wins.
        ray.maxFraction = hit.fraction;
        nearest = Entry{hit.fraction, {hit.normal.x, hit.normal.y}};
    }
    return nearest;
}

bool CrossesItself(const std::vector<Vec2>& corners) {
    const size_t count = corners.size();
    for (size_t i = 0; i < count; ++i) {
        // Starts two sides on, as neighbours share a corner. The last side also meets the first,
        // but the shared corner makes a product 0, which is no crossing.
        for (size_t j = i + 2; j < count; ++j) {
            const Vec2 a = corners[i], b = corners[i + 1], c = corners[j], d = corners[(j + 1) % count];
            // Sides cross when each has the other's ends on opposite sides of it. For (0,0),
            // (2,2), (2,0), (0,2) the first and third sides give -4 · 4 and 4 · -4, both negative.
            if (Turn(a, b, c) * Turn(a, b, d) < 0 && Turn(c, d, a) * Turn(c, d, b) < 0) return true;
        }
    }
    return false;
}

}  // namespace roam
