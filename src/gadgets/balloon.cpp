#include "gadgets/balloon.h"

#include "items/item/dollhouse_item.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(Dollhouse_balloon);

void Dollhouse_balloon::Describe(Type<Dollhouse_balloon>& type) { type.Field("balloon", &Dollhouse_balloon::balloon); }

void Dollhouse_balloon::Start() {
    if (balloon) balloonDefaultTransform = balloon->Position();
}

void Dollhouse_balloon::PutBack() {
    if (balloon) balloon->SetPosition(balloonDefaultTransform);
}

void Dollhouse_balloon::OnItemReturned(DollhouseItem& item) {
    if (item.object == object) PutBack();
}

}  // namespace roam
