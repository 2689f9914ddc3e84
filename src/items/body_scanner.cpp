/*
 * Turns the surface that a scanner is dragged over into flags on the monitor's animator. Update
 * picks one of three outcomes in a fixed order: show a reading, leave the monitor to another
 * scanner, or clear it.
 */
#include "items/body_scanner.h"

#include "items/item/dollhouse_item.h"
#include "platform/animation/animator.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(dollhouse_bodyscanner);

void dollhouse_bodyscanner::Describe(Type<dollhouse_bodyscanner>& type) {
    type.Field("monitor", &dollhouse_bodyscanner::monitor);
    type.Field("bHospital", &dollhouse_bodyscanner::bHospital);
    type.Field("bHealth", &dollhouse_bodyscanner::bHealth);
    type.Field("bSonogram", &dollhouse_bodyscanner::bSonogram);
    type.Field("otherScanners", &dollhouse_bodyscanner::otherScanners);
}

void dollhouse_bodyscanner::Update() {
    const Ref<DollhouseItem> tool = object->Find<DollhouseItem>();
    if (!tool || !monitor) return;
    if (tool->draggedOnSurface) return ShowScan(tool->draggedOnSurface->surfaceType);
    // Scanners can share a monitor. While another one is locked by someone, clearing here would
    // wipe its reading in every frame, so the monitor is left alone.
    for (const Ref<DollhouseItem>& other : otherScanners) {
        if (other && other->lockedByOther) return;
    }
    ClearMonitor();
}

// Outside the hospital mode everything may be read. In it, a scanner with only bHealth raises
// "torso" and "bHealth" over the torso and nothing over a leg, and the hands are not read at all.
void dollhouse_bodyscanner::ShowScan(SurfaceType part) {
    const bool readsAll = !bHospital;
    const bool sonogram = readsAll || bSonogram;
    const bool health = readsAll || bHealth;
    const auto raise = [&](const char* flag, bool allowed) {
        if (allowed) monitor->SetBool(flag, true);
    };
    switch (part) {
        case SurfaceType::FACE: return raise("face", sonogram);
        case SurfaceType::L_HAND: return raise("lhand", readsAll);
        case SurfaceType::R_HAND: return raise("rhand", readsAll);
        case SurfaceType::L_LEG: return raise("lleg", sonogram);
        case SurfaceType::R_LEG: return raise("rleg", sonogram);
        case SurfaceType::TORSO:
            raise("torso", health || sonogram);
            raise("bHealth", health);
            return raise("bSono", sonogram);
        default: return;
    }
}

void dollhouse_bodyscanner::ClearMonitor() {
    for (const char* flag : {"lleg", "rleg", "lhand", "rhand", "face", "torso"}) monitor->SetBool(flag, false);
    if (bHospital && bHealth) monitor->SetBool("bHealth", false);
    if (bHospital && bSonogram) monitor->SetBool("bSono", false);
}

}  // namespace roam
