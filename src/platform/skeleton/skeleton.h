#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>

#include "platform/render/renderer.h"
#include "platform/scene/signal.h"
#include "platform/skeleton/skeleton_data.h"

namespace roam {

class Material;

/// Poses a rig and holds the skin that it wears. A SkeletonRenderer on the same object draws it.
class Skeleton : public Component {
public:
    /// A bone's pose, local to its parent.
    struct Bone {
        Vec2 position;
        float angle = 0;
        Vec2 scale{1, 1};
    };

    static void Describe(Type<Skeleton>& type);

    /// Where the pictures of a page come from when the game manages that page's loading: from a material, which shows
    /// the page while it is loaded. Null leaves the page to the skeleton, which loads its sprites as it wears them.
    using PageBinder = std::function<std::shared_ptr<const Material>(std::string_view page)>;
    /// For every skeleton, from its next SetSkin on. An empty binder binds nothing.
    static void BindPages(PageBinder binder);

    float timeScale = 1;
    /// Emitted each frame once the animation has posed the bones afresh, for offsets to be added without drift.
    Signal<> localPoseReady;

    const Asset<SkeletonData>& Data() const { return data; }

    const Skin& GetSkin() const { return skin; }
    /// Loads its sprites and lets go of the last skin's; it shows from the next frame that is drawn.
    void SetSkin(Skin value);
    /// Unknown slots are ignored, and read as white. The whole figure's colour is its renderer's.
    void SetSlotColor(std::string_view slot, Color color);
    Color SlotColor(std::string_view slot) const;
    void ResetSlotColors();

    /// The bone that carries a slot; null when there is none. Changes last for one frame: make them from
    /// `localPoseReady`.
    Bone* BoneOfSlot(std::string_view slot);
    /// From a bone's space to the world; nothing when there is no such bone.
    std::optional<Affine> BoneToWorld(std::string_view name) const;

    /// Replaces what plays and what is queued. An animation that does not loop holds its last pose. An unknown name is
    /// a logged error.
    void Play(std::string_view animation, bool loop);
    /// Plays after the last one queued has run once, or `delay` seconds after that one began.
    void Queue(std::string_view animation, bool loop, float delay = 0);
    /// Back to the standing pose.
    void Stop();
    /// "" when none plays.
    const std::string& Animation() const;
    float AnimationTime() const { return time; }
    float AnimationLength() const { return playing.animation ? playing.animation->length : 0; }
    /// It has run to its end at least once, or none plays.
    bool IsComplete() const { return time >= AnimationLength(); }

    void OnBuilt() override;
    void Pose() override;
    void Validate(ContentReport& report) override;

private:
    friend class SkeletonRenderer;

    struct Entry {
        const Rig::Animation* animation = nullptr;
        bool loop = false;
        float delay = 0;
    };
    struct WornPicture {
        /// What it shows now, if anything.
        const Sprite* Shown() const;

        Asset<Sprite> sprite;  ///< Unless it is bound to a material,
        std::shared_ptr<const Material> material;
        std::string path;  ///< which shows this sprite of its page.
        Affine inBone;
        Color tint;
        mutable int seenSerial = -1;  ///< Of the material, when `seen` was looked up.
        mutable const Sprite* seen = nullptr;
    };
    struct WornAttachment {
        std::string name;
        std::vector<WornPicture> pictures;
    };
    struct Slot {
        Color color;
        const std::string* shown = nullptr;  ///< The attachment's name; null while hidden.
        std::vector<WornAttachment> attachments;
    };
    /// A bone's departure from the standing figure, by Rig::Animation::Property.
    using Offsets = std::array<float, 5>;

    Entry EntryFor(std::string_view animation, bool loop, float delay) const;
    void Begin(const Entry& entry);
    void AdvanceTime(float seconds);
    void Sample();
    void PlaceBones();

    Asset<SkeletonData> data;
    std::vector<std::string> startSkins;
    std::string startAnimation;

    Skin skin;
    std::vector<Slot> slots;
    std::vector<Bone> bones;
    std::vector<Affine> boneToFigure;

    Entry playing;
    std::deque<Entry> queue;
    float time = 0;
    std::vector<Offsets> offsets;
    std::vector<Offsets> fadingFrom;  ///< Empty once the fade is over.
};

/// Draws the Skeleton of its object.
class SkeletonRenderer : public Renderer {
public:
    static void Describe(Type<SkeletonRenderer>& type);

    void OnBuilt() override { skeleton = object->Find<Skeleton>(); }
    void Validate(ContentReport& report) override;
    Rect Bounds() const override;
    void Draw(DrawList& list) override;

private:
    template <class Visit>
    void ForEachPicture(const Visit& visit) const;

    Ref<Skeleton> skeleton;
};

}  // namespace roam
