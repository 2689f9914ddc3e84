#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace roam {

class LineRenderer;

/// A hose, tube or string drawn from its own object to `targetPoint`, laid out anew late in every frame so that it
/// follows both ends: slack, it sags in the middle; nearly stretched, it straightens. Each end may leave or arrive
/// along the direction of an object.
class TubeSystem : public Component {
public:
    static void Describe(Type<TubeSystem>& type);

    Ref<Object> directionObject;     ///< The tube leaves its start toward it.
    Ref<Object> endDirectionObject;  ///< The tube arrives at the target coming from it.
    Ref<Object> targetPoint;
    float tubeLength = 10;
    float noFlexPoint = 10;  ///< From this distance between the ends on, the tube is straight.
    int segmentCount = 20;
    bool floatingAnimal = false;  ///< Drawn behind its parent's sprite, not in front.
    bool useTint = true;

    /// The line's points, in the world, for ends at `start` and `target`, with the unit directions along which it
    /// leaves and arrives (zero for none).
    static std::vector<Vec2> Lay(Vec2 start, Vec2 target, Vec2 startDirection, Vec2 endDirection, float tubeLength,
                                 float noFlexPoint, int segmentCount);

    void Start() override;
    void LateUpdate() override;

private:
    Ref<LineRenderer> line;
    Color ownColor;  ///< As content gave it; the night's tint multiplies it.
};

}  // namespace roam
