// Small behaviours that only content refers to.

#include "platform/animation/animator.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "platform/ui/label.h"
#include "platform/ui/pointer.h"
#include "platform/ui/scroll_view.h"

namespace roam {

/// Opens and closes a panel by one of three pairs of parameters: the bool "on" and the trigger "off", "on2" and "off2",
/// or "on3" and "off3".
class uitransition : public Component {
public:
    static void Describe(Type<uitransition>& type) {
        type.Field("first", &uitransition::first);
        type.Field("second", &uitransition::second);
        type.Field("third", &uitransition::third);
        type.Field("open", &uitransition::open);
        type.Field("panelAnimator", &uitransition::panelAnimator).Required();
        type.Method("Test", &uitransition::Open);
        type.Method("Close", &uitransition::Close);
    }

    void Open() {
        if (!std::exchange(open, true)) Raise("on");
    }

    void Close() {
        if (!std::exchange(open, false)) return;
        Raise("off");
        for (const char* name : {"on", "on2", "on3"}) panelAnimator->SetBool(name, false);
    }

private:
    void Raise(const char* name) {
        if (first || second || third) panelAnimator->SetTrigger(Concat(name, first ? "" : second ? "2" : "3"));
    }

    bool first = false;
    bool second = false;
    bool third = false;
    bool open = false;
    Ref<Animator> panelAnimator;
};

ROAM_COMPONENT(uitransition);

/// Replaces a piece of a label's text, once.
class TextReplacer : public Component {
public:
    static void Describe(Type<TextReplacer>& type) {
        type.Field("textToReplace", &TextReplacer::textToReplace);
        type.Field("newText", &TextReplacer::newText);
        type.Field("textMesh", &TextReplacer::textMesh);
    }

    void Start() override {
        if (textToReplace.empty() || newText.empty() || !textMesh) return;
        textMesh->SetText(Replace(textMesh->Text(), textToReplace, newText));
    }

private:
    std::string textToReplace;
    std::string newText;
    Ref<Label> textMesh;
};

ROAM_COMPONENT(TextReplacer);

/// Shows which ways the scroll view beside it can still go.
class scrollarrows : public Component {
public:
    static void Describe(Type<scrollarrows>& type) {
        type.Field("scrollDown", &scrollarrows::scrollDown).Required();
        type.Field("scrollUp", &scrollarrows::scrollUp).Required();
        type.Method("Scroll", &scrollarrows::Scroll);
    }

    void Scroll(float amount) {
        Vec2& velocity = object->Find<ScrollView>()->velocity;
        velocity = {0, velocity.y + amount};
    }

    void Update() override {
        const float height = object->Find<ScrollView>()->NormalizedPosition().y;
        scrollDown->SetActive(height >= kEndMargin);
        scrollUp->SetActive(height <= 1 - kEndMargin);
    }

private:
    static constexpr float kEndMargin = 0.05f;

    Ref<Object> scrollDown;
    Ref<Object> scrollUp;
};

ROAM_COMPONENT(scrollarrows);

/// Keeps an animator's "click" set.
class setClick : public Component {
public:
    static void Describe(Type<setClick>& type) { type.Field("alarm", &setClick::alarm).Required(); }

    void Update() override { alarm->SetBool("click", true); }

private:
    Ref<Animator> alarm;
};

ROAM_COMPONENT(setClick);

/// Spins its object. The world is flat, so only the z of the direction counts.
class ObjectRotator : public Component {
public:
    static void Describe(Type<ObjectRotator>& type) {
        type.Field("direction", &ObjectRotator::direction);
        type.Field("speed", &ObjectRotator::speed);
    }

    void Update() override {
        if (speed == 0) return;
        object->SetLocalAngle(object->LocalAngle() + direction.z * speed * kDegreesPerUnit * Time::Delta());
    }

private:
    static constexpr float kDegreesPerUnit = 100;

    Vec3 direction{0, 0, 1};
    float speed = 0;
};

ROAM_COMPONENT(ObjectRotator);

/// Lets touches through its element while that is inactive.
class IgnoreUiRaycastWhenInactive : public Component, public HitFilter {
public:
    bool AcceptsHit(Vec2) const override { return object->IsActiveInHierarchy(); }
};

ROAM_COMPONENT(IgnoreUiRaycastWhenInactive);

}  // namespace roam
