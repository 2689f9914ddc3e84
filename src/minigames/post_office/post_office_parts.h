#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Image;
class InputField;
class Label;
class LineRenderer;
class Sound;
class Template;
class TextRenderer;

namespace post_office {
/// A step of `distance` toward `target`; true once it stands there.
bool MoveToward(Object& thing, Vec3 target, float distance);
/// Where `item` stands in `list`; -1 when it is not there.
int IndexOf(const std::vector<Ref<Object>>& list, const Ref<Object>& item);
}  // namespace post_office

/// Marks a card to choose, for the game's touch.
class PostOfficeCard : public Component {
public:
    static void Describe(Type<PostOfficeCard>&) {}
};

/// Marks a part of a card that takes a colour.
class PostOfficeColor : public Component {
public:
    static void Describe(Type<PostOfficeColor>&) {}
};

/// The palette of 13 colours in 7 shades each. A colour code is row × 7 + shade.
class PostOfficeColorPalette : public Singleton<PostOfficeColorPalette> {
public:
    static void Describe(Type<PostOfficeColorPalette>& type);

    std::vector<Ref<Image>> colorButtons;  ///< One for each row.
    std::vector<Ref<Image>> shadeButtons;  ///< Show the shades of the present row.
    std::vector<Color> shades;             ///< Row by row, seven to a row.
    Color selectedShade;
    int currentShade = 0;
    int currentColor = 0;
    int currentColorCode = 0;
    std::vector<Asset<Sound>> sfx;  ///< 0 a choice on the palette, 1 a part coloured.
    bool playSfx = true;

    void Start() override;
    void SelectColor(int color);
    void SelectShade(int shade);
    /// Selects the code on the palette and gives its colour.
    Color ReturnColor(int colorCode);
    /// The colour of a code without touching the selection, for a card that arrives.
    Color ColorOf(int colorCode) const;
    void PlaySound(int index) const;

private:
    void Scale(const std::vector<Ref<Image>>& buttons, int chosen) const;
};

/// One of the boxes to choose, and the parcel that it becomes.
class PostOfficeBox : public Component {
public:
    static void Describe(Type<PostOfficeBox>& type);

    Ref<Object> front, top, topper, tag, stamp, stampFront;
    Ref<TextRenderer> tagName;
    std::vector<Asset<Sprite>> bottomWraps, topWraps, frontWraps;
    Ref<Object> card, gift;

    void SetDefaultLayer();
    void DisableAnimator();
    void Kill();
    void SetWrap(int wrap);
};

/// A card's colourable parts and its message. Part i takes entry i of the game's colours.
class PostOfficeMessage : public Component {
public:
    static void Describe(Type<PostOfficeMessage>& type);

    Ref<TextRenderer> messageObject;
    std::vector<Ref<Object>> parts;

    void Update() override;
    void ActivateChatInput();
    /// Part `index` in the colour of `code`, for a card that arrives.
    void Paint(int index, Color color);
};

/// Drawing by finger on a card: each stroke on its drawing area stays as a line. The lines are the card's own picture
/// and do not travel with the parcel.
class PostOfficeDraw : public Component {
public:
    static void Describe(Type<PostOfficeDraw>& type);

    static constexpr float kShortestStep = 0.07f;  ///< World units; a smaller move adds no point.
    static constexpr float kLongestStep = 0.4f;    ///< A larger jump adds none until the finger comes back.

    Asset<Template> drawRenderer;  ///< A line.
    Color drawColor;
    Ref<LineRenderer> currentDrawRenderer;
    int index = 0;  ///< Points in the line being drawn.
    Vec3 lastPos;
    bool drawing = false;

    void Update() override;

private:
    bool Touched(Vec2 point) const;
    static bool OnAPart(Vec2 point);
};

/// Where the player picks a tag's design and sees whom it is for.
class PostOfficeTagPanel : public Component {
public:
    static void Describe(Type<PostOfficeTagPanel>& type);

    std::vector<Asset<Sprite>> tagType;
    Ref<Image> tagCard;
    Ref<Label> friendName;
    int currentType = 0;

    static constexpr int kDesigns = 3;

    void OnScrollLeft();
    void OnScrollRight();
    void Accept();

private:
    void Show();
};

/// The box of a parcel that arrived, filled from its text.
class PostOfficeReceiveBox : public Component {
public:
    static void Describe(Type<PostOfficeReceiveBox>& type);

    std::vector<Asset<Sprite>> bottomSprites, frontSprites, topSprites;  ///< By box × 6 + wrap.
    std::vector<Asset<Sprite>> topperSprites;
    std::vector<Asset<Template>> cardPrefabs;
    Ref<Object> front, top, topper;
    Ref<Object> cardPosition;
    Ref<Object> card;
    bool bSpawned = false;
    bool bCardOutFromBox = false;
    bool bCardExit = false;

    static constexpr float kRise = 3;  ///< World units that the card rises out of the box.
    static constexpr float kFlight = 20;
    static constexpr float kExitSpeed = 12;

    void Update() override;
    /// Fills the box; false, and nothing shown, for a parcel that the scene cannot show.
    bool SetBox(const std::string& boxData);
    void SetCardState();
    void SpawnScratchCard();
};

}  // namespace roam
