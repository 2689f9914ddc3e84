#pragma once

#include "platform/animation/curve.h"
#include "platform/resources/asset.h"
#include "platform/skeleton/skin.h"

namespace roam {

/// Bones, slots and animations. Files of further skins share one, so a slot has the same index in all of them.
struct Rig {
    struct Bone {
        std::string name;
        int parent = -1;
        Affine standing;  ///< In the standing figure.
        Vec2 position;    ///< These two are local to the parent.
        float angle = 0;
    };
    struct Slot {
        /// Which sprite of a drawing the slot takes, and where it puts it.
        struct Part {
            std::string suffix;
            Affine placement;
        };

        std::string name;  ///< Also that of its setup attachment.
        int bone = 0;
        std::vector<Part> parts;
        Color color;
        bool hidden = false;
    };
    struct Animation {
        enum class Property { X, Y, Angle, ScaleX, ScaleY };
        struct BoneTrack {
            int bone = 0;
            Property property = Property::X;
            Curve curve;
        };
        struct SlotTrack {
            int slot = 0;
            std::vector<std::string> attachments;  ///< The curve steps through these; "" hides the slot.
            Curve curve;
        };

        std::string name;
        float length = 0;
        std::vector<BoneTrack> bones;
        std::vector<SlotTrack> slots;
    };

    /// -1 when there is none.
    int BoneIndex(std::string_view name) const;
    int SlotIndex(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;

    std::vector<Bone> bones;  ///< Parents first.
    std::vector<Slot> slots;  ///< Back to front.
    std::vector<Animation> animations;
    float fade = 0;  ///< Seconds over which one animation gives way to the next.
};

/// A file of content/skeletons: a rig and named skins. Skins name their sprites, which are loaded only while worn.
class SkeletonData {
public:
    static constexpr const char* kKind = "skeleton";
    static std::shared_ptr<SkeletonData> Load(const std::string& path);

    /// Null when there is none.
    const Skin* FindSkin(std::string_view name) const;

    std::shared_ptr<const Rig> rig;
    std::vector<Skin> skins;  ///< In written order.
};

}  // namespace roam
