/*
 * Registers what graphics share; alpha is a property because it is stored inside the colour.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/type.h"

namespace roam {

void Graphic::Describe(Type<Graphic>& type) {
    type.Field("color", &Graphic::color);
    type.Property(
        "alpha", +[](Graphic& self) { return self.color.a; }, &Graphic::SetAlpha);
    type.Field("catchesTouches", &Graphic::catchesTouches);
}

}  // namespace roam
