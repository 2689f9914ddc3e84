// Small companions of an animator, which only content refers to.

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/physics/collision_listener.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/rooms/listeners.h"
#include "platform/rooms/network_view.h"
#include "platform/scene/type.h"

namespace roam {

/// Shows the one of its sprites that an event chooses.
class AnimSequence : public Component {
public:
    static void Describe(Type<AnimSequence>& type) {
        type.Field("frames", &AnimSequence::frames);
        type.Method("SetFrame", &AnimSequence::SetFrame);
    }

    void SetFrame(int wanted) {
        if (frames.empty()) return;
        frame = std::clamp(wanted, 0, Count(frames) - 1);
        object->Find<SpriteRenderer>()->SetSprite(frames[frame]);
    }
    int GetFrame() const { return frame; }

private:
    std::vector<Asset<Sprite>> frames;
    int frame = 0;
};
ROAM_COMPONENT(AnimSequence);

/// Fires "enter" and "exit" for whatever passes through its trigger.
class AnimTrigger : public Component, public CollisionListener {
public:
    static void Describe(Type<AnimTrigger>& type) {
        type.Field("linkedAnimator", &AnimTrigger::linkedAnimator).Required();
    }

    void OnTriggerEnter(Ref<Collider>) override { linkedAnimator->SetTrigger("enter"); }
    void OnTriggerExit(Ref<Collider>) override { linkedAnimator->SetTrigger("exit"); }

private:
    Ref<Animator> linkedAnimator;
};
ROAM_COMPONENT(AnimTrigger);

/// Keeps some bools of its animator equal in a shared room: the view's owner streams them, the other player reports.
class AnimationSyncer : public Component, public StreamListener {
public:
    static void Describe(Type<AnimationSyncer>& type) {
        type.Field("boolsToSync", &AnimationSyncer::boolsToSync);
        type.RemoteCall("SyncBool", &AnimationSyncer::SyncBool).ByAnyone().Int(0, 255).Bool();
    }

    void Wake() override { boolStates = Flags(); }

    void Update() override {
        const Ref<NetworkView> view = object->Find<NetworkView>();
        if (!view || view->IsMine()) return;
        const std::vector<bool> known = std::exchange(boolStates, Flags());
        for (int number = 0; number < Count(known); ++number) {
            const bool value = boolStates[number];
            if (value != known[number]) view->Call(To::Others, "SyncBool", number, value);
        }
    }

    void SyncBool(int number, bool value) {
        if (!HasIndex(boolStates, number)) return;
        boolStates[number] = value;
        object->Find<Animator>()->SetBool(boolsToSync[number], value);
    }

    void WriteStream(NetworkValues& stream) override {
        for (const bool value : Flags()) stream.Write(value);
    }

    void ReadStream(NetworkValues& stream) override {
        if (stream.Items().size() < boolStates.size()) return;
        bool value = false;
        for (int number = 0; number < Count(boolStates) && stream.Read(value); ++number) {
            if (value != boolStates[number]) SyncBool(number, value);
        }
    }

private:
    std::vector<bool> Flags() const {
        std::vector<bool> flags;
        for (const std::string& name : boolsToSync) flags.push_back(object->Find<Animator>()->GetBool(name));
        return flags;
    }

    std::vector<std::string> boolsToSync;
    std::vector<bool> boolStates;  ///< As both devices last knew them.
};
ROAM_COMPONENT(AnimationSyncer);

/// Lets an animator go on where it was when its object is switched off and on again.
class PreserveAnimatorOnDisable : public Component {
public:
    static void Describe(Type<PreserveAnimatorOnDisable>& type) {
        type.Order(kPlatformOrder - 1);  // Before the animator rewinds.
    }

    void OnDisable() override {
        const Ref<Animator> animator = object->Find<Animator>();
        for (const AnimatorParameter& parameter : animator->Parameters()) {
            if (parameter.kind == AnimatorParameter::Kind::Trigger) continue;
            parms.push_back({parameter.name, animator->GetInt(parameter.name)});
        }
        for (int layer = 0; layer < animator->LayerCount(); ++layer) {
            animCLs.push_back({animator->StateHash(layer), animator->NormalizedTime(layer)});
        }
    }

    void OnEnable() override {
        const Ref<Animator> animator = object->Find<Animator>();
        for (const auto& [name, value] : std::exchange(parms, {})) animator->SetInt(name, value);
        if (animCLs.empty()) return;
        int layer = 0;
        for (const auto& [state, time] : std::exchange(animCLs, {})) animator->Play(state, layer++, time);
        animator->Advance(0);
    }

private:
    struct AnimParam {
        std::string paramName;
        int data = 0;
    };
    struct animControlLayer {
        int nameHash = 0;
        float time = 0;
    };

    std::vector<AnimParam> parms;
    std::vector<animControlLayer> animCLs;
};
ROAM_COMPONENT(PreserveAnimatorOnDisable);

/// Holds a number from an animation's event, for a reader that takes each new one once.
class animEvent : public Component {
public:
    static void Describe(Type<animEvent>& type) { type.Method("SetAnimState", &animEvent::SetAnimState); }

    void SetAnimState(int iState) { iAnimState = iState; }
    int GetAnimState() const { return iAnimState; }
    /// -1 when there is nothing new.
    int GetStateTrigger() { return std::exchange(iLastReportedState, iAnimState) == iAnimState ? -1 : iAnimState; }

private:
    int iAnimState = 0;
    int iLastReportedState = -1;
};
ROAM_COMPONENT(animEvent);

}  // namespace roam
