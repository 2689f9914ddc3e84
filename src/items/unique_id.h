#pragma once

#include "items/save_record.h"
#include "platform/scene/component.h"

namespace roam {

/// Whether an origin or a scene name means the town. Objects are smaller there than indoors.
bool IsTownOrigin(std::string_view origin);
/// Whether something of that origin belongs to the active scene.
bool IsAtHome(std::string_view origin);

/// The identity of an object that is saved, that a save refers to, or that two devices must agree on.
/// Content need only say `UniqueID: {}`: see docs/content/saving.md.
class UniqueID : public Component {
public:
    static constexpr const char* kItemType = "DollhouseItem";
    static constexpr const char* kHotspotType = "ActionIcon";
    static constexpr const char* kSlotType = "RedDot";
    /// The `UniquePrefabName` of an object that cannot be made again.
    static constexpr const char* kNoTemplate = "UNKNOWN";

    static void Describe(Type<UniqueID>& type);

    std::string UniqueName;        ///< Game-wide. Change it with `Rename`, so that its parts follow.
    std::string UniqueType;        ///< The kind of save record that it writes.
    std::string UniqueOrigin;      ///< The scene that it belongs to.
    std::string UniquePrefabName;  ///< The template that makes it again.
    bool addReddotName = false;
    /// The origin that it was drawn for, which tells its size; "" is indoor size.
    std::string UniqueOriginInPrefab;

    /// The object of that name, active or not. Null when the loaded scenes have none.
    static Ref<Object> Get(const std::string& name);
    /// The component of that type on it.
    template <class T>
    static Ref<T> Get(const std::string& name) {
        const Ref<Object> found = Get(name);
        return found ? found->Find<T>() : nullptr;
    }
    /// How many active objects carry that name.
    static int GetCount(std::string_view name);
    /// "" for null and for an object without identity.
    static std::string NameOf(Ref<Object> object);
    /// Drops the registry, which fills again when next asked.
    static void Clear();
    /// Fills the registry from the active objects.
    static void Refresh();

    /// Puts the name of the decoration slot that it stands in before its own.
    void AddReddotToName();
    /// Parts that are named after it are renamed with it.
    void Rename(const std::string& name);
    /// For a fresh instance of a template: makes it the object that was saved or sent. "" leaves a value as it is.
    void TakeIdentity(const std::string& name, const std::string& origin, const std::string& templatePath);
    /// Whether it can be made again in another scene or on another device.
    bool HasTemplate() const;
    /// A record with this name and type, and no values yet.
    objectData NewRecord() const;

    void OnBuilt() override;
    void Wake() override;
    void End() override;
    void Validate(ContentReport& report) override;

private:
    std::string NameFromPlace() const;

    bool isOriginAuthored = true;
};

}  // namespace roam
