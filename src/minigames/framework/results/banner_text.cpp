/*
 * Draws a text along an arch, with a text object of its own for each character. `SetText` replaces
 * all letters and then has `Bend` measure and place them. The style fields are copied into a
 * letter as it is made, so a change to them shows only after the next `SetText`.
 */
#include "minigames/framework/results/banner_text.h"

#include <cmath>
#include <numbers>

#include "platform/render/text_renderer.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

/// One piece for each character, so that a letter of more than one byte stays whole.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> pieces;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The first byte of a UTF-8 character tells its length: "é" starts with 0xC3 and takes 2
        // bytes, "€" starts with 0xE2 and takes 3.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        pieces.push_back(text.substr(i, length));
        i += length;
    }
    return pieces;
}

}  // namespace

ROAM_COMPONENT(BannerText);

void BannerText::Describe(Type<BannerText>& type) {
    type.Field("fontSize", &BannerText::fontSize);
    type.Field("radius", &BannerText::radius);
    type.Field("spacing", &BannerText::spacing);
    type.Field("color", &BannerText::color);
    type.Field("outline", &BannerText::outline);
    type.Field("outlineColor", &BannerText::outlineColor);
    type.Field("sortingLayer", &BannerText::sortingLayer);
    type.Field("order", &BannerText::order);
    type.Field("text", &BannerText::text).InspectOnly();
}

void BannerText::SetText(const std::string& value) {
    text = value;
    for (const Ref<TextRenderer>& letter : letters) {
        if (letter) letter->object->Destroy();
    }
    letters.clear();
    for (const std::string& character : Characters(text)) {
        const Ref<Object> holder = Object::Create("letter", object);
        const Ref<TextRenderer> letter = holder->Add<TextRenderer>();
        letter->SetText(character);
        letter->tags = false;
        letter->fontSize = fontSize;
        letter->color = color;
        letter->outline = outline;
        letter->outlineColor = outlineColor;
        letter->sortingLayer = sortingLayer;
        letter->order = order;
        letters.push_back(letter);
    }
    Bend();
}

void BannerText::Bend() {
    // A space is as wide as a third of the font; the arch is centred on the object.
    std::vector<float> widths;
    float total = 0;
    for (const Ref<TextRenderer>& letter : letters) {
        const float width = letter->TextSize().x > 0 ? letter->TextSize().x : fontSize / 3;
        widths.push_back(width);
        total += width + spacing;
    }
    // Spacing belongs between letters only, so the one after the last is taken off. Two letters of
    // width 2 with spacing 1 make 5, start at -2.5 and have their middles at -1.5 and 1.5.
    total -= spacing;
    float along = -total / 2;
    for (size_t i = 0; i < letters.size(); ++i) {
        const float middle = along + widths[i] / 2;
        const float angle = middle / radius;  // Radians along the arch.
        // Subtracting 1 puts the top of the circle at the object's origin, so letters sink towards
        // both ends. At radius 10 a middle of 1.5 gives an angle of 0.15, a position of about
        // (1.49, -0.11) and a tilt of about -8.6 degrees. The radius must not be 0.
        letters[i]->object->SetLocalPosition({radius * std::sin(angle), radius * (std::cos(angle) - 1), 0});
        letters[i]->object->SetLocalAngle(-angle * 180 / std::numbers::pi_v<float>);
        along += widths[i] + spacing;
    }
}

}  // namespace roam
