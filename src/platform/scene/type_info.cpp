/*
 * Holds the registry of component types and moves field values between instances, content nodes
 * and JSON without knowing their C++ types. RegisterComponent fills one TypeInfo per name, and
 * lookups by name or by C++ type lead to that same entry. TypeInfo's methods walk a type's rows
 * and pass the work to FieldInfo, which reaches the value through ValueAccess and leaves the
 * conversion to the function pointers in ValueType. Property values travel in a box that has to be
 * written back, while members are changed in place.
 */
#include "platform/scene/type_info.h"

#include <algorithm>
#include <typeindex>

#include "platform/lists.h"
#include "platform/scene/type.h"
#include "platform/text.h"

namespace roam {
namespace {

// byType points at the entries of byName. That holds because a std::map never moves its nodes, so
// a container that relocates entries could not take its place.
struct Registry {
    std::map<std::string, TypeInfo, std::less<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

// Built on the first call, so a registration that runs during static initialisation finds it ready
// whatever the order of the source files.
Registry& Types() {
    static Registry registry;
    return registry;
}

// The first row of that name wins. The pointer outlives later additions at the end, since a deque
// does not move its elements when it grows there.
template <class Row>
const Row* FindRow(const std::deque<Row>& rows, std::string_view name) {
    const auto found = std::ranges::find(rows, name, &Row::name);
    return found != rows.end() ? &*found : nullptr;
}

/// A field's value: the member itself, or a property's in a box.
class ValueAccess {
public:
    ValueAccess(const FieldInfo& field, const void* owner) : field(field), instance(const_cast<void*>(owner)) {
        if (field.locate) return;
        // The box starts out with the present value. Content or JSON that names only some members
        // of a struct thus keeps the others when WriteBack hands the whole struct to the setter.
        box = field.valueType->make();
        field.getter(field, instance, box.get());
    }

    void* Value() const { return box ? box.get() : field.locate(field, instance); }
    // Needed for properties only, as a member was already changed through Value. Unlike Set, it
    // does not call notify.
    void WriteBack() const {
        if (field.setter) field.setter(field, instance, box.get());
    }

private:
    const FieldInfo& field;
    void* instance;
    std::shared_ptr<void> box;
};

}  // namespace

bool detail::RegisterComponent(const char* name, const std::type_info& type, void (*fill)(TypeInfo&), unsigned phases,
                               Component* (*create)()) {
    TypeInfo& info = Types().byName[name];
    info.name = name;
    // Taken before the type joins byType at the end, so the first type gets 0 and the third gets
    // 2.
    info.index = Count(Types().byType);
    info.phases = phases;
    info.create = create;
    // Component's own accessors serve every component type, because an instance is passed as a
    // Component* and not as a pointer to its derived class.
    Type<Component> common(info);
    common.Property("enabled", &Component::IsEnabled, &Component::SetEnabled);
    common.Method("SetEnabled", &Component::SetEnabled);
    fill(info);
    // False when the C++ type was registered before; byType then keeps its earlier pointer.
    return Types().byType.emplace(type, &info).second;
}

// A context without an object fails in the same way as a name that is not found.
Object& LoadContext::Resolve(const Node& reference) const {
    const Ref<Object> found = object ? object->FindNearest(reference.AsText()) : nullptr;
    if (!found) reference.Fail("there is no object \"" + reference.AsText() + "\"");
    return *found;
}

void FieldInfo::Get(const void* instance, void* value) const {
    void* owner = const_cast<void*>(instance);
    locate ? valueType->copy(value, locate(*this, owner)) : getter(*this, owner, value);
}

// The value is stored before notify runs, so the callback sees the new one.
void FieldInfo::Set(void* instance, const void* value) const {
    if (locate) valueType->copy(locate(*this, instance), value);
    if (setter) setter(*this, instance, value);
    if (notify) notify(*this, instance);
}

// If loading throws, a property keeps its old value because the box is never written back. A
// member may be left partly loaded.
void FieldInfo::Load(void* instance, const Node& node, const LoadContext& context) const {
    const ValueAccess access(*this, instance);
    valueType->load(access.Value(), node, context);
    access.WriteBack();
}

void FieldInfo::Copy(void* to, const void* from, const CloneMap& copies) const {
    if (inspectOnly) return;
    const ValueAccess access(*this, to);
    // ValueTraits of a described struct passes the same address twice, to redirect references in a
    // value that is already copied. Remapping comes before WriteBack, so a setter receives the
    // counterpart and not the original.
    if (to != from) Get(from, access.Value());
    valueType->remap(access.Value(), copies);
    access.WriteBack();
}

Json FieldInfo::ToJson(const void* instance) const { return valueType->toJson(ValueAccess(*this, instance).Value()); }

Json FieldInfo::Inspect(const void* instance) const { return valueType->inspect(ValueAccess(*this, instance).Value()); }

// On failure a property is untouched, but a member can be half written: [1, "x"] read into a Vec2
// member sets x to 1 and returns false.
bool FieldInfo::FromJson(const Json& json, void* instance) const {
    const ValueAccess access(*this, instance);
    if (!valueType->fromJson(json, access.Value())) return false;
    access.WriteBack();
    return true;
}

const TypeInfo* TypeInfo::Named(std::string_view name) {
    if (name == "Object") return &TypeOf<Object>();
    const auto found = Types().byName.find(name);
    return found != Types().byName.end() ? &found->second : nullptr;
}

const TypeInfo* TypeInfo::Registered(const std::type_info& type) {
    const auto found = Types().byType.find(type);
    return found != Types().byType.end() ? found->second : nullptr;
}

// The same limits apply at every depth. With high 10 and count 3, [1, [2, 11]] fits by its sizes
// but fails on the inner 11.
bool ArgumentRange::Holds(const Json& value) const {
    switch (value.GetKind()) {
        case Json::Kind::Int:
        // NaN fails both comparisons and is refused.
        case Json::Kind::Real: return value.AsDouble() >= low && value.AsDouble() <= high;
        case Json::Kind::Text: return value.AsText().size() <= length;
        case Json::Kind::Array:
            return static_cast<size_t>(value.Size()) <= count &&
                   std::ranges::all_of(value.Items(), [&](const Json& item) { return Holds(item); });
        case Json::Kind::Object:
            return static_cast<size_t>(value.Size()) <= count &&
                   std::ranges::all_of(value.Members(), [&](const Json::Member& member) {
                       return member.key.size() <= length && Holds(member.value);
                   });
        default: return true;
    }
}

bool RemoteRule::Holds(const std::vector<Json>& values) const {
    if (values.size() != arguments.size()) return false;
    for (size_t i = 0; i < values.size(); ++i) {
        if (!arguments[i].Holds(values[i])) return false;
    }
    return true;
}

bool TypeInfo::HasSavedFields() const { return std::ranges::any_of(fields, &FieldInfo::saved); }

Json TypeInfo::SavedToJson(const void* instance) const {
    Json json = Json::Object();
    for (const FieldInfo& field : fields) {
        if (field.saved) json.Set(field.name, field.ToJson(instance));
    }
    return json;
}

bool TypeInfo::SavedFromJson(const Json& json, void* instance) const {
    bool allRead = true;
    std::vector<const FieldInfo*> toTell;
    for (const FieldInfo& field : fields) {
        if (!field.saved) continue;
        const Json& member = json[field.name];
        if (member.IsNull()) continue;
        if (!field.FromJson(member, instance)) {
            allRead = false;
            continue;
        }
        // Compares the stored method, not the row: if two fields name the same one, the second
        // finds it listed and is not added. Fields that failed to read never get this far.
        const bool told = std::ranges::any_of(
            toTell, [&](const FieldInfo* other) { return other->afterLoad.Equals(field.afterLoad); });
        if (field.loaded && !told) toTell.push_back(&field);
    }
    // Once all are set, each method once, however many of its fields were read.
    for (const FieldInfo* field : toTell) field->loaded(*field, instance);
    return allRead;
}

std::vector<const TypeInfo*> TypeInfo::All() {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, info] : Types().byName) all.push_back(&info);
    return all;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const { return FindRow(fields, fieldName); }
const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const { return FindRow(methods, methodName); }
const MethodInfo* TypeInfo::FindRemoteCall(std::string_view callName) const { return FindRow(remoteCalls, callName); }

void TypeInfo::Load(void* instance, const Node& node, const LoadContext& context) const {
    for (const auto& [key, value] : node.Entries()) {
        const FieldInfo* field = FindField(key);
        // Inspect-only fields count as unknown here, since content may not set them.
        if (!field || field->inspectOnly) value.Fail("unknown field \"" + key + "\"");
        if (value) field->Load(instance, value, context);
    }
    // Checked last, so the other fields have already been written when a missing one is reported.
    for (const FieldInfo& field : fields) {
        if (field.required) node.Require(field.name);
    }
}

Json TypeInfo::ToJson(const void* instance) const {
    Json json = Json::Object();
    for (const FieldInfo& field : fields) {
        if (!field.inspectOnly) json.Set(field.name, field.ToJson(instance));
    }
    return json;
}

Json TypeInfo::Inspect(const void* instance) const {
    Json json = Json::Object();
    for (const FieldInfo& field : fields) json.Set(field.name, field.Inspect(instance));
    return json;
}

// One bad field does not stop the rest, so false can come back with other fields already set.
bool TypeInfo::FromJson(const Json& json, void* instance) const {
    bool allRead = json.IsObject();
    for (const FieldInfo& field : fields) {
        const Json& member = json[field.name];
        if (!field.inspectOnly && !member.IsNull() && !field.FromJson(member, instance)) allRead = false;
    }
    return allRead;
}

}  // namespace roam
