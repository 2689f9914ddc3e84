/*
 * Reads from physics.yaml which layers are kept apart, as one mask per layer that MetBy inverts.
 */
#include "platform/physics/layer_matrix.h"

#include "platform/resources/content.h"

namespace roam {

LayerMatrix LayerMatrix::Load() {
    LayerMatrix matrix;
    const auto readLayer = [&](const Node& node) {
        const int layer = node.AsInt();
        if (layer < 0 || layer >= std::ssize(matrix.apart)) node.Fail("a layer is from 0 to 31");
        return layer;
    };
    const Node file = Content::Yaml("physics.yaml");
    file.AllowOnly({"apart"});
    for (const Node::Entry& row : file["apart"].Entries()) {
        const int layer = readLayer(row.value.MakeScalar(row.key));
        for (const Node& item : row.value.OneOrMany()) {
            const int other = readLayer(item);
            // Set both ways, so the answer is the same from either side: a row 3 with items 5 and
            // 6 also puts bit 3 in rows 5 and 6.
            matrix.apart[layer] |= LayerBit(other);
            matrix.apart[other] |= LayerBit(layer);
        }
    }
    return matrix;
}

}  // namespace roam
