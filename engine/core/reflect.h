#pragma once
// Reflection: each component class declares once, explicitly, its type name, base, fields and
// bindable methods. The data names are the C++ identifiers. Registration is an explicit list per
// module (RegisterCoreTypes, RegisterKitTypes, ...), never static-initialiser magic.
//
//   class Spinner : public eng::Component {
//       ENG_COMPONENT(Spinner, eng::Component)
//   public:
//       float speed = 90;
//       eng::Ref<eng::Object> target;
//       void Flip();
//       static void Reflect(eng::TypeBuilder<Spinner>& t) {
//           t.Field(ENG_FIELD(Spinner, speed)).Field(ENG_FIELD(Spinner, target), eng::Required)
//            .Method("Flip", &Spinner::Flip);
//       }
//   };
//   registry.Register<Spinner>();
//
// Field kinds: bool, int, float, double, string, enums (ENG_ENUM_NAMES, by number or name), Vec2/3/4,
// Color, Quat, Ref<Object>, Ref<Component subclass>, AssetRef, EditorEvent, std::vector of these, and
// plain records (structs with `static void Reflect(eng::RecordBuilder<S>&)`), nested. A field whose template
// name is not its member's keeps the plain form, Field("type", &C::kind).
//
// A numbered family (ToolStep1, ToolStep2, ...) is one member indexed by its step and one line:
//       eng::PerStep<eng::Ref<BasicDrag>, 4> ToolStepN;         // ToolStepN[1] .. ToolStepN[4]
//       t.Family("ToolStep%d", &L::ToolStepN, eng::Required);    // or only some steps: ..., {1, 3, 4}
//       t.Family({"brushCam", "", "sprayCam"}, &L::camN);         // irregular names, "" for a step without
// Each element is a field of its own under its template name: loader, Required, MinCount and AlignedWith
// treat it as they treat a single field.
#include <array>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

// Ordered, so records are written in declared field order.
using json = nlohmann::ordered_json;

// ---- Method arguments ---------------------------------------------------------------------------
using MethodArg = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>>;
enum class ArgKind { None, Int, Float, Bool, String, Object };
const char* ArgKindName(ArgKind k);

// ---- Load/save contexts -------------------------------------------------------------------------
struct LoadContext {
    std::string file;        // for messages
    std::string objectPath;  // for messages
    // Templates are strict: unknown members are errors. Saved records are lenient: unknown members are
    // ignored (a newer file read by an older build must not fail).
    bool strict = true;
    // Resolves {"ref": "id"} to an object; null when unresolved.
    std::function<Object*(const std::string& id)> resolveObject;
    std::vector<std::string> errors;

    void Error(const std::string& fieldPath, const std::string& message);
};

struct SaveContext {
    // Gives an object its id for {"ref": id}; empty -> written as null.
    std::function<std::string(const Object*)> idOf;
};

// ---- Asset references ---------------------------------------------------------------------------
// "art:keyboard/key", "sound:brush_loop", "shader:scratch_mask". Modules resolve them lazily.
struct AssetRef {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const AssetRef&) const = default;
    std::string_view kind() const;  // the part before ':'
    std::string_view name() const;  // the part after ':'
};

// Each module that resolves an asset kind registers a check so the template checker can report
// references to assets that do not exist.
class AssetCatalog {
public:
    using Exists = std::function<bool(std::string_view name)>;
    static void RegisterKind(const std::string& kind, Exists exists);
    // nullopt when no module registered the kind.
    static std::optional<bool> Check(const AssetRef& ref);

    // While preloading is on, every reference a template names is built as the template is read (behind the
    // loading screen) rather than on its first use in play, by the module of its kind; what that returns is
    // held until ReleasePreloaded.
    using Preloader = std::function<std::shared_ptr<const void>(const std::string& ref)>;
    static void RegisterPreload(const std::string& kind, Preloader preload);
    static void SetPreloading(bool on);
    static void Preload(const AssetRef& ref);
    static size_t ReleasePreloaded();
};

// ---- Enums --------------------------------------------------------------------------------------
template <class E> struct EnumNames {
    static constexpr bool defined = false;
};
#define ENG_ENUM_NAMES(EnumType, ...)                                                    \
    template <> struct eng::EnumNames<EnumType> {                                        \
        static constexpr bool defined = true;                                            \
        static std::span<const char* const> names() {                                    \
            static const char* const n[] = {__VA_ARGS__};                                \
            return n;                                                                    \
        }                                                                                \
    };

// ---- Field descriptors --------------------------------------------------------------------------
// Required: the checker reports the field left empty. Optional: the checker accepts a reference left unset
// even where it asks for every reference of a type. Reference is set by Field() on a single Ref<T>.
enum FieldFlags : unsigned { NoFlags = 0, Required = 1, Optional = 2, Reference = 4 };

struct FieldInfo {
    std::string name;
    unsigned flags = 0;
    std::function<void(void* owner, const json& value, LoadContext& ctx, const std::string& path)> read;
    std::function<json(const void* owner, SaveContext& ctx)> write;
    std::function<bool(const void* owner)> isEmpty;  // for Required
    // Lists: the entries the owner needs (a level that indexes a list), and the list whose entries go with
    // this one's by index. The loader reports either fault naming the field; the code still guards its reads.
    std::function<size_t(const void* owner)> count;  // set for list fields
    size_t minCount = 0;
    std::string alignedWith;
    // Ints: the value itself, for a total tied to a list: at most / at least that list's length.
    std::function<long long(const void* owner)> intValue;  // set for int fields
    std::string atMostLengthOf, atLeastLengthOf;
    // Numbers: the values the engine can honour (a count it can hold, a rate it can keep up with). A value read
    // from a file outside them is refused with an error naming the field, and the field keeps its value.
    double minValue = -std::numeric_limits<double>::infinity();
    double maxValue = std::numeric_limits<double>::infinity();
    // Ints: a least value (exclusive), for a count that goes on from a fixed start.
    bool hasAbove = false;
    long long above = 0;
};

// Sets the range of the field called `name` in `fields`; false when there is none.
bool SetFieldRange(std::vector<FieldInfo>& fields, std::string_view name, double lo, double hi);

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component* self, const MethodArg& arg)> invoke;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component*)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
    bool IsA(const TypeInfo& other) const;
    // Fields of the whole chain, base first.
    std::vector<const FieldInfo*> AllFields() const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();
    template <class T> TypeInfo& Register();
    const TypeInfo* Find(std::string_view name) const;
    template <class T> const TypeInfo* Get() const { return Find(T::StaticTypeName()); }
    std::vector<const TypeInfo*> All() const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
};

// ---- Codecs -------------------------------------------------------------------------------------
template <class T, class = void> struct Codec;

namespace detail {
std::string Describe(const json& j);
template <class T> constexpr bool kIsRef = false;
template <class T> constexpr bool kIsRef<Ref<T>> = true;
template <class T> constexpr bool kIsVector = false;
template <class T, class A> constexpr bool kIsVector<std::vector<T, A>> = true;
}  // namespace detail

template <> struct Codec<bool> {
    static void Read(const json& j, bool& v, LoadContext& c, const std::string& p);
    static json Write(const bool& v, SaveContext&) { return v; }
};
template <> struct Codec<int> {
    static void Read(const json& j, int& v, LoadContext& c, const std::string& p);
    static json Write(const int& v, SaveContext&) { return v; }
};
template <> struct Codec<int64_t> {
    static void Read(const json& j, int64_t& v, LoadContext& c, const std::string& p);
    static json Write(const int64_t& v, SaveContext&) { return v; }
};
template <> struct Codec<float> {
    static void Read(const json& j, float& v, LoadContext& c, const std::string& p);
    static json Write(const float& v, SaveContext&) { return v; }
};
template <> struct Codec<double> {
    static void Read(const json& j, double& v, LoadContext& c, const std::string& p);
    static json Write(const double& v, SaveContext&) { return v; }
};
template <> struct Codec<std::string> {
    static void Read(const json& j, std::string& v, LoadContext& c, const std::string& p);
    static json Write(const std::string& v, SaveContext&) { return v; }
};
template <> struct Codec<Vec2> {
    static void Read(const json& j, Vec2& v, LoadContext& c, const std::string& p);
    static json Write(const Vec2& v, SaveContext&) { return json::array({v.x, v.y}); }
};
template <> struct Codec<Vec3> {
    static void Read(const json& j, Vec3& v, LoadContext& c, const std::string& p);
    static json Write(const Vec3& v, SaveContext&) { return json::array({v.x, v.y, v.z}); }
};
template <> struct Codec<Vec4> {
    static void Read(const json& j, Vec4& v, LoadContext& c, const std::string& p);
    static json Write(const Vec4& v, SaveContext&) { return json::array({v.x, v.y, v.z, v.w}); }
};
template <> struct Codec<Quat> {
    static void Read(const json& j, Quat& v, LoadContext& c, const std::string& p);
    static json Write(const Quat& v, SaveContext&) { return json::array({v.x, v.y, v.z, v.w}); }
};
template <> struct Codec<Color> {
    static void Read(const json& j, Color& v, LoadContext& c, const std::string& p);
    static json Write(const Color& v, SaveContext&) { return json::array({v.r, v.g, v.b, v.a}); }
};
template <> struct Codec<AssetRef> {
    static void Read(const json& j, AssetRef& v, LoadContext& c, const std::string& p);
    static json Write(const AssetRef& v, SaveContext&) { return v.path; }
};

// Object references.
void ReadObjectRef(const json& j, Ref<Object>& v, LoadContext& c, const std::string& p);
void ReadComponentRef(const json& j, Component*& out, const TypeInfo* wanted, const char* wantedName,
                      LoadContext& c, const std::string& p);
json WriteRef(const Object* o, const Component* comp, SaveContext& c);

template <> struct Codec<Ref<Object>> {
    static void Read(const json& j, Ref<Object>& v, LoadContext& c, const std::string& p) {
        ReadObjectRef(j, v, c, p);
    }
    static json Write(const Ref<Object>& v, SaveContext& c) { return WriteRef(v.Get(), nullptr, c); }
};
template <class T>
struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const json& j, Ref<T>& v, LoadContext& c, const std::string& p) {
        Component* comp = nullptr;
        ReadComponentRef(j, comp, TypeRegistry::Instance().Find(T::StaticTypeName()), T::StaticTypeName(), c, p);
        if (j.is_null()) { v = nullptr; return; }
        if (comp) {
            T* t = dynamic_cast<T*>(comp);
            if (!t) c.Error(p, std::string("component is not a ") + T::StaticTypeName());
            v = t;
        }
    }
    static json Write(const Ref<T>& v, SaveContext& c) {
        T* t = v.Get();
        return WriteRef(t ? &t->object() : nullptr, t, c);
    }
};

template <class E> struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const json& j, E& v, LoadContext& c, const std::string& p) {
        if (j.is_number_integer()) {
            // A number with no name behind it (a newer build's kind, a damaged file) is refused.
            long long n = j.is_number_unsigned() && j.get<unsigned long long>() > 1000000ull ? -1 : j.get<long long>();
            if constexpr (EnumNames<E>::defined) {
                if (n < 0 || n >= static_cast<long long>(EnumNames<E>::names().size())) {
                    c.Error(p, "enum value out of range: " + detail::Describe(j));
                    return;
                }
            } else if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
                c.Error(p, "enum value out of range: " + detail::Describe(j));
                return;
            }
            v = static_cast<E>(n);
            return;
        }
        if constexpr (EnumNames<E>::defined) {
            if (j.is_string()) {
                auto names = EnumNames<E>::names();
                for (size_t i = 0; i < names.size(); ++i)
                    if (j.get<std::string>() == names[i]) {
                        v = static_cast<E>(i);
                        return;
                    }
                c.Error(p, "unknown enum value " + detail::Describe(j));
                return;
            }
        }
        c.Error(p, "expected an enum value, got " + detail::Describe(j));
    }
    static json Write(const E& v, SaveContext&) { return static_cast<int>(v); }
};

template <class T, class A> struct Codec<std::vector<T, A>> {
    // An array is replaced whole, its elements built from the type's defaults.
    static void Read(const json& j, std::vector<T, A>& v, LoadContext& c, const std::string& p) {
        if (!j.is_array()) {
            c.Error(p, "expected an array, got " + detail::Describe(j));
            return;
        }
        std::vector<T, A> out;
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            T item{};
            Codec<T>::Read(j[i], item, c, p + "[" + std::to_string(i) + "]");
            out.push_back(std::move(item));
        }
        v = std::move(out);
    }
    static json Write(const std::vector<T, A>& v, SaveContext& c) {
        json a = json::array();
        for (auto& e : v) a.push_back(Codec<T>::Write(e, c));
        return a;
    }
};

// ---- Records ------------------------------------------------------------------------------------
template <class S> class RecordBuilder;

template <class S> struct RecordFields {
    static const std::vector<FieldInfo>& Get() {
        static const std::vector<FieldInfo> fields = [] {
            RecordBuilder<S> b;
            S::Reflect(b);
            return b.Take();
        }();
        return fields;
    }
};

void ReadFieldsInto(void* owner, const std::vector<const FieldInfo*>& fields, const json& j, LoadContext& c,
                    const std::string& p, const char* typeName);

template <class S> struct Codec<S, std::void_t<decltype(S::Reflect(std::declval<RecordBuilder<S>&>()))>> {
    // Overwrite semantics: a present member replaces, an absent one keeps the live value.
    static void Read(const json& j, S& v, LoadContext& c, const std::string& p) {
        std::vector<const FieldInfo*> fs;
        for (auto& f : RecordFields<S>::Get()) fs.push_back(&f);
        ReadFieldsInto(&v, fs, j, c, p, "record");
    }
    static json Write(const S& v, SaveContext& c) {
        json o = json::object();
        for (auto& f : RecordFields<S>::Get()) o[f.name] = f.write(&v, c);
        return o;
    }
};

template <class T> bool IsEmptyValue(const T& v) {
    if constexpr (detail::kIsRef<T>) return v.Get() == nullptr;
    else if constexpr (std::is_same_v<T, AssetRef>) return v.empty();
    else if constexpr (std::is_same_v<T, std::string>) return v.empty();
    else if constexpr (detail::kIsVector<T>) return v.empty();
    else return false;
}

// A field reached through `at(owner)`, which returns the member (or one element of a family) as F&.
template <class Owner, class F, class At> FieldInfo MakeFieldAt(std::string name, At at, unsigned flags) {
    FieldInfo f;
    f.name = std::move(name);
    f.flags = flags;
    if constexpr (detail::kIsRef<F>) f.flags |= Reference;
    f.read = [at](void* o, const json& j, LoadContext& c, const std::string& p) {
        Codec<F>::Read(j, at(*static_cast<Owner*>(o)), c, p);
    };
    f.write = [at](const void* o, SaveContext& c) {
        return Codec<F>::Write(at(*const_cast<Owner*>(static_cast<const Owner*>(o))), c);
    };
    f.isEmpty = [at](const void* o) { return IsEmptyValue(at(*const_cast<Owner*>(static_cast<const Owner*>(o)))); };
    if constexpr (detail::kIsVector<F>)
        f.count = [at](const void* o) { return at(*const_cast<Owner*>(static_cast<const Owner*>(o))).size(); };
    if constexpr (std::is_same_v<F, int>)
        f.intValue = [at](const void* o) { return static_cast<long long>(at(*const_cast<Owner*>(static_cast<const Owner*>(o)))); };
    return f;
}

template <class Owner, class F> FieldInfo MakeField(const char* name, F Owner::*member, unsigned flags) {
    return MakeFieldAt<Owner, F>(name, [member](Owner& o) -> F& { return o.*member; }, flags);
}

// ---- Field families -----------------------------------------------------------------------------
// A numbered family of fields (ToolStep1, ToolStep2, ...) held as one member indexed by its step, 1 to Last.
// Reflected with TypeBuilder::Family, each element is a field of its own under its template name.
template <class T, int Last> class PerStep {
    static_assert(Last >= 1, "a family has at least one step");

public:
    static constexpr int kLast = Last;
    // A step outside 1..Last (a level's slip) reads as an empty value and is never kept.
    T& operator[](int step) {
        if (step < 1 || step > Last) return spare_ = T{};
        return items_[static_cast<size_t>(step - 1)];
    }
    const T& operator[](int step) const {
        static const T empty{};
        return step < 1 || step > Last ? empty : items_[static_cast<size_t>(step - 1)];
    }

private:
    std::array<T, static_cast<size_t>(Last)> items_{};
    T spare_{};
};

namespace detail {
// "ToolStep%d" with 3 -> "ToolStep3" (every %d takes the step).
std::string FormatStep(std::string_view pattern, int step);
// A family declared with a step it does not hold: logged, the element left out.
void ReportBadStep(const char* type, const std::string& name, int step, int last);
}  // namespace detail

// The names of a family whose names follow no pattern: one entry per step from 1, "" for a step without one.
struct StepNames {
    std::vector<std::string> names;
    StepNames(std::initializer_list<const char*> n) {
        for (const char* s : n) names.emplace_back(s ? s : "");
    }
};

template <class S> class RecordBuilder {
public:
    template <class F> RecordBuilder& Field(const char* name, F S::*member, unsigned flags = 0) {
        fields_.push_back(MakeField<S, F>(name, member, flags));
        return *this;
    }
    // The range of values a number field (declared above) accepts from a file.
    RecordBuilder& Range(const char* field, double lo, double hi) {
        SetFieldRange(fields_, field, lo, hi);
        return *this;
    }
    std::vector<FieldInfo> Take() { return std::move(fields_); }

private:
    std::vector<FieldInfo> fields_;
};

// Whole-record JSON, for save files and the like. Read reports problems in ctx.errors.
template <class S> json ToJson(const S& v) {
    SaveContext c;
    return Codec<S>::Write(v, c);
}
template <class S> void FromJson(const json& j, S& v, LoadContext& c) { Codec<S>::Read(j, v, c, ""); }

// ---- Methods ------------------------------------------------------------------------------------
template <class A> constexpr ArgKind ArgKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
    else if constexpr (std::is_same_v<D, Ref<Object>> || std::is_same_v<D, Object*>) return ArgKind::Object;
    else static_assert(sizeof(A) == 0, "bindable methods take int, float, bool, string or object");
}

// Converts a bound constant to the parameter type; ints and floats convert to each other.
template <class A> std::decay_t<A> ArgAs(const MethodArg& a) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, int>) {
        if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
        if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
        if (auto* i = std::get_if<int>(&a)) return *i;
        return 0;
    } else if constexpr (std::is_same_v<D, float>) {
        if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
        if (auto* f = std::get_if<float>(&a)) return *f;
        return 0.0f;
    } else if constexpr (std::is_same_v<D, bool>) {
        if (auto* i = std::get_if<int>(&a)) return *i != 0;
        if (auto* b = std::get_if<bool>(&a)) return *b;
        return false;
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&a)) return *s;
        return std::string();
    } else if constexpr (std::is_same_v<D, Ref<Object>>) {
        if (auto* r = std::get_if<Ref<Object>>(&a)) return *r;
        return Ref<Object>();
    } else if constexpr (std::is_same_v<D, Object*>) {
        if (auto* r = std::get_if<Ref<Object>>(&a)) return r->Get();
        return nullptr;
    }
}

// A field under its member's own name, so the two never drift apart: t.Field(ENG_FIELD(L, speed), eng::Required).
#define ENG_FIELD(Class, member) #member, &Class::member

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    template <class F> TypeBuilder& Field(const char* name, F T::*member, unsigned flags = 0) {
        return Declared(MakeField<T, F>(name, member, flags), 0);
    }
    // A family, each step's element under pattern's name for it ("ToolStep%d"): every step 1..Last, or only
    // those in `steps`.
    template <class F, int N> TypeBuilder& Family(const char* pattern, PerStep<F, N> T::*member, unsigned flags = 0,
                                                 std::initializer_list<int> steps = {}) {
        BeginFamily();
        std::vector<int> all(steps);
        if (all.empty())
            for (int k = 1; k <= N; ++k) all.push_back(k);
        for (int k : all) AddElement<F, N>(detail::FormatStep(pattern, k), member, k, flags);
        return *this;
    }
    // A family whose names are irregular: names.names[i] is step i + 1's, "" where the step has none.
    template <class F, int N> TypeBuilder& Family(const StepNames& names, PerStep<F, N> T::*member,
                                                 unsigned flags = 0) {
        BeginFamily();
        for (size_t i = 0; i < names.names.size(); ++i)
            if (!names.names[i].empty()) AddElement<F, N>(names.names[i], member, static_cast<int>(i) + 1, flags);
        return *this;
    }
    // Aliases keep an old field name working (a template written with it still loads).
    template <class F> TypeBuilder& Alias(const char* name, F T::*member) { return Field(name, member); }
    // On the list field (or each element of the family) just declared: it needs at least n entries / as many
    // entries as list `other`. For a family, a %d in `other` takes each element's step ("GlueCols%d").
    TypeBuilder& MinCount(size_t n) {
        for (size_t i = last_; i < info_.fields.size(); ++i) info_.fields[i].minCount = n;
        return *this;
    }
    TypeBuilder& AlignedWith(const char* other) {
        for (size_t i = last_; i < info_.fields.size(); ++i)
            info_.fields[i].alignedWith = lastSteps_.empty() ? std::string(other)
                                                              : detail::FormatStep(other, lastSteps_[i - last_]);
        return *this;
    }
    // On the int field just declared: a total that may not pass / fall short of the length of list `list`.
    TypeBuilder& AtMostLengthOf(const char* list) {
        info_.fields.back().atMostLengthOf = list;
        return *this;
    }
    TypeBuilder& AtLeastLengthOf(const char* list) {
        info_.fields.back().atLeastLengthOf = list;
        return *this;
    }
    // The range of values a number field (declared above) accepts from a template.
    TypeBuilder& Range(const char* field, double lo, double hi) {
        SetFieldRange(info_.fields, field, lo, hi);
        return *this;
    }
    // On the int field just declared: its value must be above `v`.
    TypeBuilder& Above(long long v) {
        info_.fields.back().hasAbove = true;
        info_.fields.back().above = v;
        return *this;
    }

    template <class C, class R> TypeBuilder& Method(const char* name, R (C::*m)()) {
        info_.methods.push_back({name, ArgKind::None, [m](Component* self, const MethodArg&) {
                                     (static_cast<T*>(self)->*m)();
                                 }});
        return *this;
    }
    template <class C, class R, class A> TypeBuilder& Method(const char* name, R (C::*m)(A)) {
        info_.methods.push_back({name, ArgKindOf<A>(), [m](Component* self, const MethodArg& a) {
                                     (static_cast<T*>(self)->*m)(ArgAs<A>(a));
                                 }});
        return *this;
    }
    // One method for a family of numbered ones: each step k in `steps` binds pattern's name for it
    // ("StartStep%d") to m(k), so calls by name find it as they would a method of its own.
    template <class C, class R> TypeBuilder& StepMethods(const char* pattern, R (C::*m)(int),
                                                        std::initializer_list<int> steps) {
        for (int k : steps)
            info_.methods.push_back({detail::FormatStep(pattern, k), ArgKind::None,
                                     [m, k](Component* self, const MethodArg&) { (static_cast<T*>(self)->*m)(k); }});
        return *this;
    }

private:
    TypeBuilder& Declared(FieldInfo f, int step) {
        if (step == 0) {
            last_ = info_.fields.size();
            lastSteps_.clear();
        } else {
            lastSteps_.push_back(step);
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }
    void BeginFamily() {
        last_ = info_.fields.size();
        lastSteps_.clear();
    }
    template <class F, int N> void AddElement(std::string name, PerStep<F, N> T::*member, int step, unsigned flags) {
        if (step < 1 || step > N) return detail::ReportBadStep(T::StaticTypeName(), name, step, N);
        Declared(MakeFieldAt<T, F>(std::move(name), [member, step](T& o) -> F& { return (o.*member)[step]; }, flags),
                 step);
    }

    TypeInfo& info_;
    size_t last_ = 0;             // the first field of the last declaration (one field, or a family's elements)
    std::vector<int> lastSteps_;  // the steps of that family's elements; empty after a single field
};

// Registering a type again returns its record as it is: components, derived types and the per-class cache of
// type() point at it, so it is never replaced or freed while the registry lives.
template <class T> TypeInfo& TypeRegistry::Register() {
    if (auto it = types_.find(T::StaticTypeName()); it != types_.end()) return *it->second;
    auto info = std::make_unique<TypeInfo>();
    info->name = T::StaticTypeName();
    using B = typename T::BaseType;
    if constexpr (!std::is_same_v<B, Component>) {
        info->base = Find(B::StaticTypeName());
        if (!info->base) info->base = &Register<B>();
    }
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info->create = [] { return std::unique_ptr<Component>(new T()); };
    info->isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    TypeBuilder<T> b(*info);
    if constexpr (requires { T::Reflect(b); }) T::Reflect(b);
    TypeInfo& ref = *info;
    types_[info->name] = std::move(info);
    return ref;
}

#define ENG_COMPONENT(Type, Base)                                                         \
public:                                                                                   \
    using BaseType = Base;                                                                \
    static const char* StaticTypeName() { return #Type; }                                 \
    const ::eng::TypeInfo* type() const override {                                        \
        /* cached once found: a call before registration must not pin the base's record */ \
        static const ::eng::TypeInfo* t = nullptr;                                        \
        if (!t) t = ::eng::TypeRegistry::Instance().Find(#Type);                          \
        return t ? t : Base::type();                                                      \
    }                                                                                     \
                                                                                          \
private:

// Calls a bindable method by name on a component (its whole type chain). False when not found.
bool InvokeMethod(Component& target, std::string_view method, const MethodArg& arg = {});
// Reads/writes one component's fields from/to JSON.
void ReadComponentFields(Component& c, const json& fields, LoadContext& ctx);
json WriteComponentFields(const Component& c, SaveContext& ctx);

}  // namespace eng
