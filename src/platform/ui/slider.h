#pragma once

#include "platform/ui/control.h"

namespace roam {

class Image;

/// A value from 0 to 1 that a finger sets along the element's longer side, rising to the right or upward.
/// The calls of `onChange` are offered the new value.
class Slider : public Control {
public:
    static void Describe(Type<Slider>& type);

    Signal<float> changed;

    float Value() const { return value; }
    /// Clamped. Tells nobody: only the player's finger does.
    void SetValue(float newValue) { value = Clamp01(newValue); }

    void LateUpdate() override;
    void OnPointerDown(const PointerEvent& event) override { Follow(event); }
    bool TakesDrag(Vec2) const override { return true; }
    void OnDragMove(const PointerEvent& event) override { Follow(event); }

private:
    /// Where the handle stands at 0 and at 1, in the slider's space.
    struct Track {
        Vec2 from;
        Vec2 to;
    };

    Track HandleTrack() const;
    void Follow(const PointerEvent& event);

    float value = 0;
    bool reversed = false;
    Ref<Object> handle;  ///< A child with the default anchor.
    Ref<Image> fill;     ///< Its fill amount is the value.
    std::vector<Call> onChange;
};

}  // namespace roam
