#pragma once

#include <string>

#include "platform/scene/component.h"

// Finds objects and their places. Screen points are the platform's: pixels from the bottom left.

namespace roam::play {

class Words;

Rect WholeScreen();
/// Between the platform's pixels and a script's, which count from the top; the same in both directions.
Vec2 Flipped(Vec2 point);
/// "(12, 34)"
std::string PointText(Vec2 point);

/// By name or the end of a path. Of several, active ones win, then visible ones, then the first. May be null.
Ref<Object> FindObject(const std::string& name);
/// The same, but throws `Failure` when there is none.
Ref<Object> RequireObject(const std::string& name);

/// The box around its own or its children's enabled colliders, else around its renderers, else its position.
Rect PlaceInWorld(Ref<Object> object);
/// Its interface rectangle, else the box around its own or its children's colliders, else around its renderers, else
/// its position.
Rect PlaceOnScreen(Ref<Object> object);
/// Where a finger aims for it: the middle of its place or, if that is off the screen, of the part that shows.
Vec2 AimAt(Ref<Object> object);
/// Active and on the screen, with something drawn if it has anything to draw.
bool IsVisible(Ref<Object> object);

/// Reads `X Y`, `@X,Y`, `OBJECT` or `OBJECT+X,Y`. Throws `Failure` for what a finger could not reach.
Vec2 TakeTarget(Words& words);

}  // namespace roam::play
