/*
 * Reads the planets' switches every frame and passes them on to the glows, the compartment's
 * collider and its animator. `opened` remembers that the opening was already triggered, so
 * `OpenSecret` runs once each time the puzzle becomes solved.
 */
#include "gadgets/puzzles/planets_puzzle.h"

#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/scene/type.h"
#include "player/hotspot.h"

namespace roam {
namespace {

constexpr int kPlanets = 8;

}  // namespace

ROAM_COMPONENT(planetsPuzzle);

void planetsPuzzle::Describe(Type<planetsPuzzle>& type) {
    type.Field("planets", &planetsPuzzle::planets);
    type.Field("glows", &planetsPuzzle::glows);
    type.Field("linkedCollider", &planetsPuzzle::linkedCollider);
    type.Field("linkedAnimator", &planetsPuzzle::linkedAnimator);
    type.Field("opened", &planetsPuzzle::opened).InspectOnly();
    type.Method("OpenSecret", &planetsPuzzle::OpenSecret);
}

int planetsPuzzle::LitInARow(const std::vector<bool>& on) {
    int lit = 0;
    while (lit < static_cast<int>(on.size()) && on[lit]) ++lit;
    return lit;
}

void planetsPuzzle::OpenSecret() {
    opened = true;
    if (linkedAnimator) linkedAnimator->SetBool("click", true);
}

void planetsPuzzle::Update() {
    if (planets.empty()) return;
    std::vector<bool> on;
    // A missing planet counts as off, which keeps the puzzle unsolved.
    for (const Ref<ActionIcon>& planet : planets) on.push_back(planet && planet->isActive);
    for (size_t k = 0; k < glows.size(); ++k) {
        if (glows[k]) glows[k]->SetActive(k < on.size() && on[k]);
    }
    // The count must be exactly eight, so a list of nine lit planets does not solve it either.
    const bool solved = LitInARow(on) == kPlanets;
    if (linkedCollider) linkedCollider->SetEnabled(solved);
    if (solved && !opened) OpenSecret();
    // Switching a planet off lets the next solution trigger the opening again.
    if (!solved) opened = false;
}

}  // namespace roam
