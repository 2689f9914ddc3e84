#pragma once

#include <cstring>
#include <deque>
#include <unordered_map>

#include "platform/resources/node.h"
#include "platform/scene/component.h"
#include "platform/storage/json.h"

namespace roam {

/// What a value is loaded for.
struct LoadContext {
    Ref<Object> object;  ///< References are looked for from here. Null where there can be none.

    /// The nearest object of that name. Throws ContentError when there is none.
    Object& Resolve(const Node& reference) const;
};

/// From the objects and components of a tree to their counterparts in a copy of it.
class CloneMap {
public:
    void Add(const Referable& original, Referable& copy) { copies[&original] = &copy; }

    /// Leaves a reference to something outside the tree as it is.
    template <class T>
    void Redirect(Ref<T>& reference) const {
        const auto found = copies.find(dynamic_cast<const Referable*>(reference.Get()));
        if (found != copies.end()) reference = dynamic_cast<T*>(found->second);
    }

private:
    std::unordered_map<const Referable*, Referable*> copies;
};

/// What can be done with a field's value without knowing its C++ type. There is one for each type: compare addresses.
struct ValueType {
    /// 1 for float, 2 for Vec2, 3 for Vec3, 4 for Color: the value is that many floats and can be blended. Else 0.
    int floatCount;
    std::shared_ptr<void> (*make)();
    void (*copy)(void* to, const void* from);
    void (*load)(void* value, const Node& node, const LoadContext& context);
    void (*remap)(void* value, const CloneMap& copies);
    Json (*toJson)(const void* value);
    Json (*inspect)(const void* value);
    bool (*fromJson)(const Json& json, void* value);
};

namespace detail {

/// A pointer to a member or function, of any type.
struct ErasedPointer {
    template <class Pointer>
    static ErasedPointer From(Pointer pointer) {
        static_assert(sizeof(Pointer) <= sizeof(bytes));
        ErasedPointer erased;
        std::memcpy(erased.bytes, &pointer, sizeof pointer);
        return erased;
    }
    template <class Pointer>
    Pointer As() const {
        Pointer pointer;
        std::memcpy(&pointer, bytes, sizeof pointer);
        return pointer;
    }

    bool Equals(const ErasedPointer& other) const { return std::memcmp(bytes, other.bytes, sizeof bytes) == 0; }

    char bytes[2 * sizeof(void*)] = {};
};

}  // namespace detail

/// One row of a description table. An `instance` is a Component* or Object* (not a pointer to a derived class), or the
/// address of a plain struct; a `value` is the address of something of the field's type.
struct FieldInfo {
    std::string name;
    const ValueType* valueType = nullptr;
    bool required = false;
    bool inspectOnly = false;
    bool saved = false;

    void Get(const void* instance, void* value) const;
    /// For a running object: also tells it of the change, if the field asks for that.
    void Set(void* instance, const void* value) const;

    void Load(void* instance, const Node& node, const LoadContext& context) const;
    void Copy(void* to, const void* from, const CloneMap& copies) const;
    Json ToJson(const void* instance) const;
    /// For people: like ToJson, but enumerations by name.
    Json Inspect(const void* instance) const;
    bool FromJson(const Json& json, void* instance) const;

    // A field is either a member, found by `locate`, or a pair of functions.
    void* (*locate)(const FieldInfo&, void* instance) = nullptr;
    void (*getter)(const FieldInfo&, void* instance, void* value) = nullptr;
    void (*setter)(const FieldInfo&, void* instance, const void* value) = nullptr;
    void (*notify)(const FieldInfo&, void* instance) = nullptr;
    /// For a saved field: what to call once a save has set it.
    void (*loaded)(const FieldInfo&, void* instance) = nullptr;
    detail::ErasedPointer reader;
    detail::ErasedPointer writer;
    detail::ErasedPointer afterLoad;
};

/// Who sent a remote call, and when, in room time. A remote call may take it as its last parameter.
struct CallInfo {
    int sender = 0;
    double sentAt = 0;
};

/// Who may make a remote call: anyone in the room, the owner of the view that it arrives on, or the room's master.
enum class Senders { Anyone, Owner, Master };

/// What one argument of a remote call may hold beyond its type, at any depth: numbers from `low` to `high`, texts of at
/// most `length` bytes, lists and maps of at most `count` entries.
struct ArgumentRange {
    double low = 0;
    double high = 0;
    size_t length = 0;
    size_t count = 0;

    bool Holds(const Json& value) const;
};

/// What a remote call declares of its sender and arguments, checked before it runs. A call declares a range for each
/// of its arguments, in order.
struct RemoteRule {
    Senders senders = Senders::Anyone;
    bool sendersDeclared = false;
    std::vector<ArgumentRange> arguments;

    /// False when an argument lies outside its range, or has none.
    bool Holds(const std::vector<Json>& values) const;
    /// Whether it names its senders and a range for each of the `parameterCount` arguments.
    bool IsComplete(int parameterCount) const {
        return sendersDeclared && arguments.size() == static_cast<size_t>(parameterCount);
    }
};

/// A method that can be called by name.
struct MethodInfo {
    std::string name;
    int parameterCount = 0;  ///< Not counting a CallInfo.

    /// False, with nothing called, when the arguments' number or types are wrong or a number is not finite.
    bool Invoke(Referable& target, const std::vector<Json>& arguments, const CallInfo& info = {}) const {
        return invoke(*this, &target, arguments, info);
    }
    bool Accepts(const std::vector<Json>& arguments) const { return invoke(*this, nullptr, arguments, {}); }

    bool (*invoke)(const MethodInfo&, Referable* target, const std::vector<Json>&, const CallInfo&) = nullptr;
    detail::ErasedPointer function;
    RemoteRule rule;  ///< Remote calls only.
};

/// The callbacks that are run only for the types that override them.
enum class Phase { FixedUpdate, Update, Animate, Pose, LateUpdate, OnMoved };

/// The description table of a component, of Object or of a plain struct. Type<T> fills it.
class TypeInfo {
public:
    /// A component type by the name that content uses, or "Object". Null when there is none.
    static const TypeInfo* Named(std::string_view name);
    static const TypeInfo* Registered(const std::type_info& type);
    /// Every component type, by name.
    static std::vector<const TypeInfo*> All();

    const FieldInfo* FindField(std::string_view fieldName) const;
    /// Content may call methods; peers may call only remote calls.
    const MethodInfo* FindMethod(std::string_view methodName) const;
    const MethodInfo* FindRemoteCall(std::string_view callName) const;
    bool Overrides(Phase phase) const { return phases >> static_cast<int>(phase) & 1; }

    /// Loads a map of fields. Throws ContentError for an unknown one and for a required one that is missing.
    void Load(void* instance, const Node& node, const LoadContext& context) const;
    Json ToJson(const void* instance) const;
    Json Inspect(const void* instance) const;
    /// Missing and null members keep their values and unknown ones are ignored. False if any has the wrong type.
    bool FromJson(const Json& json, void* instance) const;
    bool HasSavedFields() const;
    /// The saved fields only, by name.
    Json SavedToJson(const void* instance) const;
    /// Sets the saved fields that `json` holds, as `FromJson` does; fields that are not saved are left alone.
    bool SavedFromJson(const Json& json, void* instance) const;

    std::string name;
    std::deque<FieldInfo> fields;
    std::deque<MethodInfo> methods;
    std::deque<MethodInfo> remoteCalls;
    int order = 0;
    int index = 0;  ///< Counts component types from 0.
    unsigned phases = 0;
    Component* (*create)() = nullptr;
};

}  // namespace roam
