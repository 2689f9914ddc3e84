/*
 * Keeps a text component's layout in step with its public fields. Drawing and measuring both go
 * through `LaidOut`, which hands the current fields to the cached layout, so a changed field needs
 * no notice.
 */
#include "platform/render/text_renderer.h"

#include "platform/render/draw_list.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(TextRenderer);

void TextRenderer::Describe(Type<TextRenderer>& type) {
    type.Extends<Renderer>();
    type.Field("text", &TextRenderer::text);
    type.Field("term", &TextRenderer::term);
    type.Field("fontSize", &TextRenderer::fontSize);
    type.Field("box", &TextRenderer::box);
    type.Field("outline", &TextRenderer::outline);
    type.Field("outlineColor", &TextRenderer::outlineColor);
    type.Field("tags", &TextRenderer::tags);
}

void TextRenderer::SetText(std::string value) {
    // A term that stayed set would be shown instead of the new text.
    term = {};
    text = std::move(value);
}

const TextLayout& TextRenderer::LaidOut() const {
    constexpr float kSmallestShare = 0.2f;
    // Text may shrink to a fifth of its size: 0.6 stops at 0.12. Without a box there is no limit
    // to shrink for.
    const TextStyle style{.size = fontSize,
                          .minSize = fontSize * kSmallestShare,
                          .tags = tags,
                          .outline = outline,
                          .outlineColor = outlineColor};
    layout.Set(term.Empty() ? text : term.Text(), style, Rect::Around({}, box));
    return layout;
}

void TextRenderer::Draw(DrawList& list) { list.DrawText(LaidOut(), object->WorldTransform(), color); }

}  // namespace roam
