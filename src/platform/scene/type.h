#pragma once

#include <climits>
#include <tuple>

#include "platform/scene/values.h"

namespace roam {

namespace detail {

template <class T>
T& InstanceAs(void* instance) {
    if constexpr (std::is_base_of_v<Referable, T>) {
        return *static_cast<T*>(static_cast<Referable*>(instance));
    } else {
        return *static_cast<T*>(instance);
    }
}

template <class Parameter>
bool TakeArgument(const std::vector<Json>& arguments, size_t index, const CallInfo& info, Parameter& value) {
    if constexpr (std::is_same_v<Parameter, CallInfo>) {
        value = info;
        return true;
    } else {
        return FromJson(arguments[index], value);
    }
}

template <class T, class Function, class... Parameters>
struct Invoker {
    static constexpr int kCount = (0 + ... + !std::is_same_v<Parameters, CallInfo>);

    static bool Invoke(const MethodInfo& method, Referable* target, const std::vector<Json>& arguments,
                       const CallInfo& info) {
        return arguments.size() == kCount &&
               Unpack(method, target, arguments, info, std::index_sequence_for<Parameters...>());
    }

    template <size_t... I>
    static bool Unpack(const MethodInfo& method, Referable* target, [[maybe_unused]] const std::vector<Json>& arguments,
                       [[maybe_unused]] const CallInfo& info, std::index_sequence<I...>) {
        [[maybe_unused]] std::tuple<Parameters...> values;
        if (!(TakeArgument(arguments, I, info, std::get<I>(values)) && ...)) return false;
        if (target) std::invoke(method.function.As<Function>(), static_cast<T&>(*target), std::get<I>(values)...);
        return true;
    }
};

template <class T, class Result, class Owner, class... Parameters>
auto InvokerFor(Result (Owner::*method)(Parameters...)) -> Invoker<T, decltype(method), std::decay_t<Parameters>...>;
template <class T, class Result, class Owner, class... Parameters>
auto InvokerFor(Result (Owner::*method)(Parameters...) const)
    -> Invoker<T, decltype(method), std::decay_t<Parameters>...>;
template <class T, class Result, class... Parameters>
auto InvokerFor(Result (*function)(T&, Parameters...)) -> Invoker<T, decltype(function), std::decay_t<Parameters>...>;

}  // namespace detail

/// Further facts about the field that was just described.
template <class T>
class FieldOptions {
public:
    explicit FieldOptions(FieldInfo& field) : field(field) {}

    /// Content must give it.
    FieldOptions Required() {
        field.required = true;
        return *this;
    }
    /// Running state: shown by `dump` and tested by `expect`, but not set by content, copied or saved.
    FieldOptions InspectOnly() {
        field.inspectOnly = true;
        return *this;
    }
    /// Kept in its scene's save file, for a component on an object with a `UniqueID`, and set again when the scene's
    /// save is read as the scene is entered. Usually a member that content may also set, as its starting value.
    FieldOptions Saved() {
        field.saved = true;
        return *this;
    }
    /// Saved, and `afterLoad` is called once a save has set it, and the others of its type's saved fields that name
    /// the same method, so that what they show is brought up to date once instead of being applied every frame.
    FieldOptions Saved(void (T::*afterLoad)()) {
        field.saved = true;
        field.afterLoad = detail::ErasedPointer::From(afterLoad);
        field.loaded = [](const FieldInfo& self, void* instance) {
            (detail::InstanceAs<T>(instance).*self.afterLoad.As<void (T::*)()>())();
        };
        return *this;
    }
    /// Called after an animation has written the member; not after loading or copying.
    FieldOptions Changed(void (T::*method)()) {
        field.writer = detail::ErasedPointer::From(method);
        field.notify = [](const FieldInfo& self, void* instance) {
            (detail::InstanceAs<T>(instance).*self.writer.As<void (T::*)()>())();
        };
        return *this;
    }

private:
    FieldInfo& field;
};

/// What a peer may send to a remote call: who, and an argument range for each parameter in order, as the room's own
/// messages declare their fields. A CallInfo parameter takes no range.
///
///   type.RemoteCall("DropRPC", &DropRPC).ByOwner().View().Bool().Real(-kReach, kReach).Real(-kReach, kReach);
class RemoteCallOptions {
public:
    explicit RemoteCallOptions(MethodInfo& call) : rule(call.rule) {}

    RemoteCallOptions ByAnyone() { return By(Senders::Anyone); }
    /// The owner of the view that the call arrives on; for a scene's own view, the master until it is given away.
    RemoteCallOptions ByOwner() { return By(Senders::Owner); }
    RemoteCallOptions ByMaster() { return By(Senders::Master); }

    RemoteCallOptions Bool() { return Add({}); }
    RemoteCallOptions Int(int low, int high) { return Add({.low = double(low), .high = double(high)}); }
    /// A network view's id, which may be any number: the call looks it up.
    RemoteCallOptions View() { return Int(INT_MIN, INT_MAX); }
    RemoteCallOptions Views(size_t count) { return Ints(count, INT_MIN, INT_MAX); }
    RemoteCallOptions Real(double low, double high) { return Add({.low = low, .high = high}); }
    RemoteCallOptions Text(size_t length) { return Add({.length = length}); }
    /// A 3-vector whose coordinates lie within `bound` of 0.
    RemoteCallOptions Position(double bound) { return Add({.low = -bound, .high = bound, .count = 3}); }
    RemoteCallOptions Ints(size_t count, int low, int high) {
        return Add({.low = double(low), .high = double(high), .count = count});
    }
    RemoteCallOptions Reals(size_t count, double low, double high) {
        return Add({.low = low, .high = high, .count = count});
    }
    RemoteCallOptions Texts(size_t count, size_t length) { return Add({.length = length, .count = count}); }
    /// Anything at all, at any depth: lists and maps, numbers, texts and flags within these bounds.
    RemoteCallOptions Nested(size_t count, size_t length, double low, double high) {
        return Add({.low = low, .high = high, .length = length, .count = count});
    }

private:
    RemoteCallOptions By(Senders senders) {
        rule.senders = senders;
        rule.sendersDeclared = true;
        return *this;
    }
    RemoteCallOptions Add(ArgumentRange range) {
        rule.arguments.push_back(range);
        return *this;
    }

    RemoteRule& rule;
};

/// Fills the one table that says what content may set, animate, call and inspect, what a copy takes over, what a record
/// and a scene's save file store, and what a peer may call. Every component also has the field `enabled` and the method
/// `SetEnabled`.
///
///   ROAM_COMPONENT(Lid);
///   void Lid::Describe(Type<Lid>& type) {
///       type.Field("animator", &Lid::animator).Required();
///       type.Field("isOpen", &Lid::isOpen).InspectOnly();
///       type.Field("stickers", &Lid::stickers).Saved();
///       type.Method("Slam", &Lid::Slam);
///       type.RemoteCall("SlamRPC", &Lid::SlamRPC).ByOwner().Real(0, 1);
///   }
template <class T>
class Type {
public:
    explicit Type(TypeInfo& info) : info(info) {}

    /// Takes over the table of a base class.
    template <class Base>
    void Extends() {
        static_assert(std::is_base_of_v<Base, T>);
        Type<Base> base(info);
        Base::Describe(base);
    }

    /// A data member, of any type that values.h lists.
    template <class Value, class Owner>
    FieldOptions<T> Field(const char* name, Value Owner::*member) {
        FieldInfo& field = AddField<Value>(name, member);
        field.locate = [](const FieldInfo& self, void* instance) -> void* {
            return &(detail::InstanceAs<T>(instance).*self.reader.As<Value Owner::*>());
        };
        return FieldOptions<T>(field);
    }

    /// A field behind a getter and a setter: methods, or `+[]` lambdas that take the T first. The setter also runs
    /// while loading and copying, before the object wakes.
    template <class Getter, class Setter>
    FieldOptions<T> Property(const char* name, Getter getter, Setter setter) {
        using Value = std::decay_t<std::invoke_result_t<Getter, T&>>;
        FieldInfo& field = AddGetter(name, getter);
        field.writer = detail::ErasedPointer::From(setter);
        field.setter = [](const FieldInfo& self, void* instance, const void* value) {
            std::invoke(self.writer.As<Setter>(), detail::InstanceAs<T>(instance), *static_cast<const Value*>(value));
        };
        return FieldOptions<T>(field);
    }

    /// A computed value that can only be inspected.
    template <class Getter>
    void Property(const char* name, Getter getter) {
        AddGetter(name, getter).inspectOnly = true;
    }

    /// For buttons and animation events: a method, or a `+[]` lambda that takes the T first.
    template <class Function>
    void Method(const char* name, Function function) {
        info.methods.push_back(MakeMethod(name, function));
    }

    /// For peers. The arguments' number and types, the declared sender and ranges are checked before the call; what
    /// the values mean is the call's to judge.
    template <class Function>
    RemoteCallOptions RemoteCall(const char* name, Function function) {
        return RemoteCallOptions(info.remoteCalls.emplace_back(MakeMethod(name, function)));
    }

    /// Lower orders wake, start and update first. The default is 0; platform components take kPlatformOrder, so that
    /// they are ready when game code wakes.
    void Order(int order) { info.order = order; }

private:
    template <class Value, class Reader>
    FieldInfo& AddField(const char* name, Reader reader) {
        FieldInfo& field = info.fields.emplace_back();
        field.name = name;
        field.valueType = ValueTypeOf<Value>();
        field.reader = detail::ErasedPointer::From(reader);
        return field;
    }

    template <class Getter>
    FieldInfo& AddGetter(const char* name, Getter getter) {
        using Value = std::decay_t<std::invoke_result_t<Getter, T&>>;
        FieldInfo& field = AddField<Value>(name, getter);
        field.getter = [](const FieldInfo& self, void* instance, void* value) {
            *static_cast<Value*>(value) = std::invoke(self.reader.As<Getter>(), detail::InstanceAs<T>(instance));
        };
        return field;
    }

    template <class Function>
    static MethodInfo MakeMethod(const char* name, Function function) {
        using Invoker = decltype(detail::InvokerFor<T>(function));
        return {name, Invoker::kCount, &Invoker::Invoke, detail::ErasedPointer::From(function)};
    }

    TypeInfo& info;
};

inline constexpr int kPlatformOrder = -1000;

namespace detail {

template <class T>
void FillTable(TypeInfo& info) {
    [[maybe_unused]] Type<T> type(info);
    if constexpr (requires { T::Describe(type); }) T::Describe(type);
}

/// A private or overloaded override cannot be named from here, and so counts as one.
template <class T>
constexpr unsigned OverriddenPhases() {
    using Inherited = void (Component::*)();
    // clang-format off
    const bool inherited[] = {  // In the order of Phase.
        requires { { &T::FixedUpdate } -> std::same_as<Inherited>; },
        requires { { &T::Update } -> std::same_as<Inherited>; },
        requires { { &T::Animate } -> std::same_as<Inherited>; },
        requires { { &T::Pose } -> std::same_as<Inherited>; },
        requires { { &T::LateUpdate } -> std::same_as<Inherited>; },
        requires { { &T::OnMoved } -> std::same_as<Inherited>; },
    };
// clang-format on
unsigned phases = 0;
for (unsigned i = 0; i < std::size(inherited); ++i) phases |= inherited[i] ? 0 : 1u << i;
return phases;
}  // namespace roam

bool RegisterComponent(const char* name, const std::type_info& type, void (*fill)(TypeInfo&), unsigned phases,
                       Component* (*create)());

}  // namespace detail

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = [] {
        TypeInfo table;
        detail::FillTable<T>(table);
        return table;
    }();
    return info;
}

}  // namespace roam

/// Lets content use a component by its class name. Say it once, in the component's .cpp file.
#define ROAM_COMPONENT(T)                                                                    \
    [[maybe_unused]] static const bool kRegistered##T = ::roam::detail::RegisterComponent(   \
        #T, typeid(T), &::roam::detail::FillTable<T>, ::roam::detail::OverriddenPhases<T>(), \
        []() -> ::roam::Component* { return new T(); })
