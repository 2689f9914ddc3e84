#pragma once

#include "platform/physics/outline.h"
#include "platform/scene/component.h"

namespace roam {

class Body;
struct ColliderEntry;

/// An area of an object that queries find, triggers notice and bodies bump into. It follows its object's position,
/// angle and scale, and counts only while it is active and enabled.
class Collider : public Component {
public:
    static void Describe(Type<Collider>& type);

    /// A trigger stops nothing; it reports what overlaps it to a CollisionListener.
    bool isTrigger = false;
    float bounce = 0;  ///< Share of its speed that a body keeps; of two colliders the higher counts.
    float friction = 0.4f;

    /// In the object's space.
    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 value);

    /// In the world. These two also answer for a collider that is switched off.
    Rect Bounds() const;
    bool Contains(Vec2 worldPoint) const;

    /// Between being enabled and being disabled or destroyed.
    bool IsOn() const { return entry != nullptr; }
    /// The body that carries it: the nearest on its object or above. May be null.
    Ref<Body> AttachedBody() const;
    /// Its form in the object's space, with the offset.
    Outline LocalOutline() const;

    void OnEnable() override;
    void OnDisable() override;
    void End() override;
    void OnMoved() override;

protected:
    /// Its form without the offset.
    virtual Outline Form() const = 0;
    /// To be called whenever Form would answer differently.
    void Reshaped();

private:
    Vec2 offset;
    ColliderEntry* entry = nullptr;  ///< Set while enabled.
};

/// A rectangle around the offset. With no size given it fits the sprite of its object, and the offset shifts that.
class BoxCollider : public Collider {
public:
    static void Describe(Type<BoxCollider>& type);

    /// In the object's space.
    Vec2 Size() const;
    /// From now on it no longer fits the sprite.
    void SetSize(Vec2 value);

    void Wake() override;
    void Validate(ContentReport& report) override;

private:
    Outline Form() const override;
    Rect Box() const;
    bool FitsSprite() const { return size.x < 0; }

    Vec2 size{-1, -1};  ///< Negative while none is given.
    float padding = 0;  ///< Added on each side of the sprite.
    Vec2 minSize;       ///< The least that fitting gives, so that a small finger finds a small thing.
};

/// A disc around the offset. Under uneven scale it stays round and takes the larger factor.
class CircleCollider : public Collider {
public:
    static void Describe(Type<CircleCollider>& type);

    float Radius() const { return radius; }
    void SetRadius(float value);

private:
    Outline Form() const override;

    float radius = 0.5f;
};

/// A filled polygon. It may be concave, but its sides must not cross.
class PolygonCollider : public Collider {
public:
    static void Describe(Type<PolygonCollider>& type);

    /// Its corners in the object's space, in either order.
    const std::vector<Vec2>& Points() const { return points; }
    void SetPoints(std::vector<Vec2> value);

    void Validate(ContentReport& report) override;

private:
    Outline Form() const override;

    std::vector<Vec2> points;
};

/// An open line through points. It has no inside: rays, overlaps and bodies meet it, point queries do not.
class EdgeCollider : public Collider {
public:
    static void Describe(Type<EdgeCollider>& type);

    void Validate(ContentReport& report) override;

private:
    Outline Form() const override;

    std::vector<Vec2> points;
};

}  // namespace roam
