#pragma once

#include <string>
#include <vector>

#include "items/hooks.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"

namespace roam {

class DollhouseItem;
class TubeSystem;
class depthsortobject;

/// A stack of cups, one above the other, of which only the bottom one (or the top one) can be taken. A cup taken
/// leaves the stack and the others close up; a cup that comes back to its place rejoins it. The cups start empty.
class DollhouseCupDispenser : public Component, public ItemListener {
public:
    static void Describe(Type<DollhouseCupDispenser>& type);

    std::vector<Ref<DollhouseItem>> cups;          ///< Bottom first.
    std::vector<Ref<depthsortobject>> cupInsides;  ///< The inside of cup i, in front of the cup above; may be shorter.
    std::vector<bool> pickedUp;                    ///< For each cup: out of the stack.
    float yOffset = 0.1f;                          ///< Between stacked cups.
    float startingElevation = 0;
    bool topPick = false;       ///< The top cup is the one to take.
    bool reverseOrder = false;  ///< Each cup up the stack sorts further forward rather than further back.

    /// The elevation of the cup at stack place `k`.
    float ElevationAt(int k) const;
    /// The order offset of the inside of the cup at stack place `k`.
    int InsideOffsetAt(int k) const;

    /// Notes that the cup of that unique name has left the stack.
    void MarkPickedUp(const std::string& cupName);

    void Start() override;
    void Update() override;
    /// A dish of the stack that was saved away from it has left it.
    void OnItemLoaded(DollhouseItem& item) override;

private:
    void Restack();
};

/// On a stethoscope: hung on a doll, it puts its end piece into the doll's other hand, on a tube, and the end can be
/// held to anyone within reach. Taken off, the end piece and the tube go.
class DollhouseStetoscope : public Component {
public:
    static void Describe(Type<DollhouseStetoscope>& type);

    Ref<DollhouseItem> stetoscopeEnd;
    Asset<Template> stetoscopeEndPref;
    Ref<TubeSystem> tube;
    Ref<DollhouseItem> dollhouseItem;

    void Start() override;
    void Update() override;

private:
    void Attach();
    void Detach();
    void KeepInHand();
};

}  // namespace roam
