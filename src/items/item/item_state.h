#pragma once

#include <string>

#include "items/item/item_types.h"
#include "platform/resources/asset.h"
#include "platform/scene/ref.h"

namespace roam {

class DollhouseItem;
class DollhouseSurface;
class Object;
class Sprite;

/// What the rest of the game asks of the item on an object, for a file that needs no more of the item than this: a
/// change to `DollhouseItem` (items/item/dollhouse_item.h) does not rebuild it.
namespace item_state {

/// The object is an item.
bool IsItem(const Object& object);
/// The object is an item or lies in one.
bool IsInItem(const Object& object);
/// The object of the item that the object is or lies in; null outside items.
Ref<Object> ItemOf(const Object& object);
/// A finger holds the object's item, on this device or the other, or it waits on the doll bar.
bool IsHeldOrOnBar(const Object& object);
/// The object is an item that is a doll; babies are dolls too.
bool IsDoll(const Object& object);
/// The object is a doll, a baby or a pet.
bool IsLiving(const Object& object);
/// The object is an item that is a baby.
bool IsBaby(const Object& object);
/// The catalogue id of the doll that the object's item is; "" for an object that is no item.
std::string CurrentDollId(const Object& object);
/// Its look's id for a grown doll, else as `CurrentDollId`.
std::string DollId(const Object& object);
/// The object is an item that is put back when the doll that holds it leaves.
bool CannotLeaveRoom(const Object& object);
/// What the object's item rests on; null for none, and outside items.
Ref<DollhouseSurface> PlacedOnSurface(const Object& object);
/// The object's item takes where it stands now as its place and its target.
void SetHomeHere(const Object& object);
/// The object's item is put back as a scene reset does it.
void Reset(const Object& object);
/// A doll falls asleep, or wakes.
void SetSleep(const Object& doll, bool sleep);
/// The object is an item that waits on the doll bar.
bool IsOnMenuBar(const Object& object);
/// A doll steps out of sight for a while, or back: a baby by its character, which then shows no more.
void HideForNow(const Object& doll, bool hidden);
/// A doll takes up what it holds when it comes into a scene.
void LoadDefaultItems(const Object& doll);
/// The object's item takes its last release for a tap, as a remote's drone does when the remote is taken up.
void MarkTapped(const Object& object);
/// A doll comes to rest where it stands, as after a drop, and leaves off skating and any special animation.
void DropWhereItStands(const Object& doll);
/// The object is a doll that is hidden in the scene, to be dropped into it later.
bool IsDollHidden(const Object& object);
/// A hidden doll shows that far above its target, and falls.
void DropDollFromHeight(const Object& doll, float height);
/// A doll in the scene moves to the doll bar, and stays there: no return to the scene is due.
void ParkOnMenuBar(const Object& doll);
/// The catalogue id of the garment that the object's item is, or the colour number of a dye; "" for no item.
std::string ClothingItemName(const Object& object);
/// The object's item turns into the garment of that catalogue id.
void Dress(const Object& object, const std::string& clothingItemName);
/// What the object's item shows when it is not held, and is put back to.
void SetOriginalSprite(const Object& object, const Asset<Sprite>& sprite);
// For a listener that is handed the item itself.

Ref<Object> ObjectOf(const DollhouseItem& item);
DollhouseItemCategory CategoryOf(const DollhouseItem& item);
/// One of a doll's hands holds it.
bool IsInDollsHand(const DollhouseItem& item);
/// It stands elsewhere than when its movement was last measured.
bool HasMoved(const DollhouseItem& item);
/// What the item shows where it is special, such as the paint of a spray can.
const Asset<Sprite>& SpecialSpriteOf(const DollhouseItem& item);
/// A doll that waits in limbo, such as one just placed on the doll bar, comes out of it.
void ForceOutOfLimbo(const Object& doll);
/// A twin of the other player's item takes the surface that it lies on.
void SetNetItemSurface(const Object& twin);

}  // namespace item_state

}  // namespace roam
