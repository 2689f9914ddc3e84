#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/affine.h"
#include "platform/math/color.h"

namespace roam {

/// What a slot shows: one or more pictures over each other. Shared and never changed.
struct Attachment {
    struct Picture {
        std::string sprite;
        Affine placement;  ///< On the standing figure.
        Color tint;
    };

    std::vector<Picture> pictures;  ///< Back to front.
};

/// Maps (slot index, attachment name) to an attachment. Cheap to build and to copy: attachments are shared.
class Skin {
public:
    struct Entry {
        int slot = 0;
        std::string name;
        std::shared_ptr<const Attachment> attachment;
    };

    Skin() = default;
    explicit Skin(std::string name) : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    /// In the order in which their keys were first set.
    const std::vector<Entry>& Entries() const { return entries; }
    /// Null when there is no such entry.
    const Attachment* Find(int slot, std::string_view attachmentName) const;

    /// Replaces an entry with an equal slot and name.
    void Set(Entry entry);
    /// Sets every entry of `other`.
    void Add(const Skin& other);

private:
    std::string name;
    std::vector<Entry> entries;
};

}  // namespace roam
