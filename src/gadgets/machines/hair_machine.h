#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace roam {

class ActionIcon;
class DollhouseSurface;
struct ItemDescriptor;
class SpriteRenderer;

/// A salon chair with a picker of hair styles. Its animation calls `ChangeHair`, which gives the seated doll the style
/// that the icon shows.
class DollhouseHairMachine : public Component {
public:
    static void Describe(Type<DollhouseHairMachine>& type);

    Ref<SpriteRenderer> iconObject;
    Ref<ActionIcon> buttonLeft;
    Ref<ActionIcon> buttonRight;
    Ref<DollhouseSurface> sittingSurface;

    int currentStyle = 0;  ///< Into `hairList`; kept when the doll changes.
    std::vector<const ItemDescriptor*> hairList;

    /// The styles offered: the catalogue's, then the owned ones, each not of the beauty store and not unavailable.
    static std::vector<const ItemDescriptor*> StylesOffered();
    /// The picture of a style: its own, or, unless it is a special one, that of its id without the last "_" part.
    static std::string PicturePathOf(const ItemDescriptor& style);

    void ChangeHair();

    void Start() override;
    void Update() override;

private:
    Ref<Object> SeatedDoll() const;
    void Rebuild();
    void ShowIcon();

    Ref<Object> prevOccupy;
};

}  // namespace roam
