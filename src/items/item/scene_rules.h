#pragma once

#include <string_view>

#include "platform/scene/component.h"

namespace roam {

class CharacterRenderer;
class DollhouseSurface;
struct RayHit;

// What the item's searches, drops and resets ask of the scene around it.

/// Indoors nothing comes to rest below the floor line, and the strip under that belongs to the doll menu.
inline constexpr float kFloorLine = -7.2f;
inline constexpr float kTreehouseFloorLine = -5.13f;
inline constexpr float kMenuStripTop = -8;
/// Outdoors a doll is on the bar this far below it: see IsBelowMenuBar.
inline constexpr float kMenuEntryDepth = 3;

inline constexpr Vec2 kStraightDown{0, -1};

/// The scene that the game state remembers for a doll in the menu bar.
inline constexpr std::string_view kMenuScene = "dollmenu";

/// The pictures of a garment are these followed by its id.
inline constexpr const char* kFoldedGarments = "packages/folded/";
inline constexpr const char* kUnfoldedGarments = "packages/images/";

inline constexpr std::string_view kJumpAnimation = "balloon castle jump";
/// What the names of all skates begin with.
inline constexpr std::string_view kSkateSkins = "SKT: S";

bool InDollhouseScene();
bool InTreehouse();
/// The tutorial is waiting for a doll to be put on the slide.
bool InSlideLesson();
/// Outdoors, whether `y` lies at least `depth` below the doll menu, as measured at the closest zoom.
bool IsBelowMenuBar(float y, float depth);

/// A container hides what is in it while its sprite renderer is off. Null is no container.
bool IsClosed(Ref<Object> container);
/// Whether one of the hits is a curtain that is drawn in front of the surface.
bool IsBehindCurtain(const DollhouseSurface& surface, const std::vector<RayHit>& hits);
bool SuitsAge(const DollhouseSurface& surface, const CharacterRenderer& look);
bool IsSeatOrBed(const DollhouseSurface& surface);
bool IsBodyPart(const DollhouseSurface& surface);
/// Whether dolls jump, dance or skate on it.
bool KeepsDollsBusy(const DollhouseSurface& floor);
/// Whether a doll on this seat is seen from the side.
bool SeatsSideways(const DollhouseSurface& surface);

}  // namespace roam
