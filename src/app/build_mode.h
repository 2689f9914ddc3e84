#pragma once

#include "core/singleton.h"

namespace roam {

class Animator;
class RedDot;

/// Build mode: the paintbrush turns the scene's decoration slots into markers, a tap on one opens the decoration
/// picker on it, and the close button ends it. Its panel (`panel`, a `HudPanel` with no cover) holds the close button,
/// and the back key closes it as it closes any panel. Whether it is on is the HUD's `bBuildMode`, which the rest of the
/// game reads.
class BuildMode : public Singleton<BuildMode> {
public:
    static void Describe(Type<BuildMode>& type);

    /// The paintbrush and the close button: on or off, when the scene's tutorial and the town's mission allow.
    void Switch();
    /// Ends it, as the close button would, for what opens over the scene.
    static void Stop();
    /// A tap on a decoration slot's marker opens the picker on it.
    void OpenSlot(Ref<RedDot> slot);

    Ref<Object> Button() const { return button; }
    Ref<Object> CloseButton() const { return closeButton; }
    Ref<Object> Picker() const { return picker; }

    void Update() override;

private:
    /// The panel's `onOpen` and `onClose`.
    void Entered();
    void Left();
    void PutDollMenuAway();
    /// The paintbrush gives way, with a sound and a shake, while the scene's tutorial has not come to it.
    void Refuse();

    Ref<Object> panel;
    Ref<Object> button;
    Ref<Object> closeButton;
    Ref<Animator> newMark;
    Ref<Object> picker;  ///< The decoration picker.
};

}  // namespace roam
