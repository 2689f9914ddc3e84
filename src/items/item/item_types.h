#pragma once

namespace roam {

/// The kind of an item, which decides how it is saved, returned, placed and used.
enum class DollhouseItemCategory {
    GENERAL,
    FOOD,
    DRINK,
    FRUIT,
    POT_PAN,
    DISH,
    BOWL,
    CAN,
    CUP,
    SPICE,
    STICKYNOTES,
    BUBBLYSTUFF,
    FIRE,
    FORK,
    CLOTHING,
    DYE,
    SPRAY,
    BALLOON,
    SCISSOR,
    VINYL,
    INSTRUMENT,
    NOTHING,
    FIRE_HOSE,
    WELDER,
    BADMINTON,
    BABY_CLOTHING,
    BALL,
    SEED,
    CASETTE,
    PETFOOD,
    PEN,
    STAMP,
    MIXERBOWL,
    BAKETIN
};

enum class SeedType { CABBAGE, CORN, ONION, PUMPKIN, WATER, NONE };
enum class CasetteType { RED, BLUE, YELLOW, NONE };
enum class ClothingType { NONE, CLOTHING, SHOE, HAT, EYEGLASSES, ACCESSORY };

/// Free dragging, or along a line or within a box.
enum class DragType { DEFAULT, HORIZONTAL, VERTICAL, BOX };
/// How the object that is linked to a handle follows it.
enum class LinkedDragType { HORIZONTAL, VERTICAL, CURTAIN, CURTAINLEFT };

/// Where an item is, as far as its picture is concerned.
enum class SpriteState { DEFAULT, DRAGGED, FLOOR, SHELF, TABLE, ORIGINAL, ATTACHED, SPECIAL, BROKEN, TRASH, HEAD };

/// The places in a doll's `itemsAttached`.
inline constexpr int kLeftHandSlot = 0;
inline constexpr int kRightHandSlot = 1;
inline constexpr int kFaceSlot = 2;
inline constexpr int kHeldSlots = 3;

/// The `currentSprite` of an item that nobody has eaten from, filled or cooked.
inline constexpr int kUntouched = -1;

/// The tilt of a container that is pouring, in degrees.
inline constexpr float kPourAngle = -30;
/// The `fadeTimer` of an item that has just begun to fade.
inline constexpr float kFadeStart = 0.01f;
/// What a thrown item gains in elevation for each unit above its target.
inline constexpr float kThrownElevation = 5;
/// The `rpcDontGetTimer` after this player has changed a shared item.
inline constexpr float kOwnChangeSeconds = 0.5f;

/// The size of things in the town, as a share of their size indoors.
inline constexpr float kTownScale = 0.65f;
inline constexpr float kTownToIndoorScale = 1.5384616f;

}  // namespace roam
