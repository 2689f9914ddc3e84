#pragma once

#include "items/item/dollhouse_item.h"

// What an item does in every frame. DollhouseItem::Update and LateUpdate give the order.

namespace roam {

struct DollTierDescriptor;

/// An item this close to its target is on it. Easing alone would never get there, and a parent's pose adds rounding.
inline constexpr float kOnTargetWithin = 0.001f;

// Shared by the steps

/// At the item; an empty sound is passed over.
void PlayAt(const DollhouseItem& item, const Asset<Sound>& sound, float volume = 1);
/// Null for a doll that the catalogue does not know.
DollTierDescriptor* CatalogueRecordOf(const DollhouseItem& doll);
/// Makes the HUD's preview character look like that doll.
void ShowInPreview(Ref<Object> doll);
/// How far the camera is zoomed out: 1 at its closest, and without a HUD.
float ViewZoom();

// motion.cpp

void MeasureVelocity(DollhouseItem& item);
void ApplyScale(DollhouseItem& item);
void EaseScale(DollhouseItem& item);
void EaseAngle(DollhouseItem& item);
void FollowPin(DollhouseItem& item);
/// Falls, flies or eases.
void MoveTowardTarget(DollhouseItem& item);
void ApplyElevation(DollhouseItem& item);

// effects.cpp

void SettleKinds(DollhouseItem& item);
void FollowCarrier(DollhouseItem& item);
void OpenBinLid(DollhouseItem& item);
void Skate(DollhouseItem& item);
void RunTool(DollhouseItem& item);
void SenseFloor(DollhouseItem& item);
void ShowFluidLevel(DollhouseItem& item);
void ShowFoodPiece(DollhouseItem& item);
void BeEaten(DollhouseItem& item);
void SwitchDragCollider(DollhouseItem& item);
void StretchCurtain(DollhouseItem& item);
void ReturnToPool(DollhouseItem& item);

// limbo.cpp

/// Notes where a twin is, for when the room ends.
void WriteRoomSnapshot(const DollhouseItem& item);
/// Hides a doll that is out of sight, and brings one back that is in sight or has waited in limbo.
void CullDoll(DollhouseItem& doll);
void RideAutomatron(DollhouseItem& doll);

// hands.cpp

void CarryHeldItems(DollhouseItem& doll);

// placing.cpp

/// A sleeping doll lies along what it sleeps on, and wakes once it lies on nothing.
void LieOnBed(DollhouseItem& doll);

}  // namespace roam
