#pragma once

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Texture;

/// A surface that the event screen's picture is projected onto, slanted as it falls on a wall. Its object's
/// `MeshRenderer` gives the four corners, from the bottom left round; the picture is spread over them evenly, so that
/// it bends with the slant instead of folding along a diagonal.
class projectorscreen : public Component {
public:
    static constexpr int kSteps = 8;  ///< Rows and columns of the mesh that is spread over the corners.

    static void Describe(Type<projectorscreen>& type);

    Asset<Texture> screenTexture;  ///< The picture: what the event screen's camera draws.

    void Wake() override;
};

}  // namespace roam
