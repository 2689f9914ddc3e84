#pragma once

#include <string>

#include "platform/scene/ref.h"

namespace roam {

class Object;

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
/// The catalogue id of the doll that the object's item is; "" for an object that is no item.
std::string CurrentDollId(const Object& object);
/// A doll that waits in limbo, such as one just placed on the doll bar, comes out of it.
void ForceOutOfLimbo(const Object& doll);
/// A twin of the other player's item takes the surface that it lies on.
void SetNetItemSurface(const Object& twin);

}  // namespace item_state

}  // namespace roam
