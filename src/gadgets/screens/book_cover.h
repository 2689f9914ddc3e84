#pragma once

#include "platform/scene/component.h"

namespace roam {

class Collider;

/// What the two close-up books of a room share: while one is open the closed books in the room take no touch and the
/// room's doors are hidden, so that the reader stays; its exit button brings them back and closes the book.
struct BookCover {
    Ref<Object> gameUI;  ///< The open book.
    Ref<Collider> redBookCollider;
    Ref<Collider> blueBookCollider;
    Ref<Object> doors;

    /// When the book opens: the back key closes it as it closes a panel of the HUD, if it is one.
    void Opened() const;
    /// Every frame while the book is open.
    void HoldRoom() const;
    /// `exitIndex` 0 also gives the player back the control of the avatar.
    void Exit(int exitIndex) const;
};

/// Describes the fields of a `BookCover` member for a book's component.
template <class Book>
void DescribeCover(Type<Book>& type) {
    type.Field("gameUI", &Book::gameUI).Required();
    type.Field("redBookCollider", &Book::redBookCollider);
    type.Field("blueBookCollider", &Book::blueBookCollider);
    type.Field("doors", &Book::doors);
}

}  // namespace roam
