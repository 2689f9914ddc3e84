#pragma once

namespace roam {

class DrawList;
class Object;

/// Draws a canvas's elements in world units, back to front, leaving out the canvases inside it.
void PaintElements(DrawList& list, const Object& canvas);

}  // namespace roam
