/*
 * Moves values between JSON and live objects by looking fields, methods and types up in runtime
 * tables. ReadFieldsInto matches JSON keys to field records, whose readers lead to the codecs
 * here; the write side walks the same records back to JSON. Problems in the data are appended to
 * LoadContext::errors instead of thrown, and helpers detect a failure below them by comparing the
 * error count before and after a call. Event bindings are resolved once while loading, to report
 * bad names, and again by name when fired. Asset kinds, preloads and the type registry are
 * process-wide state.
 */
#include "engine/core/reflect.h"

#include <cmath>
#include <limits>

#include "engine/core/events.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"

namespace eng {

// The names go into load error text, as in "expected a float argument". The return after the
// switch covers a value outside the enum.
const char* ArgKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Bool: return "bool";
        case ArgKind::String: return "string";
        case ArgKind::Object: return "object";
    }
    return "?";
}

// Builds the message from the outermost place inwards, leaving out empty parts: file "a.json",
// object "Root/Door" and field "speed" give "a.json: Root/Door: speed: message". It only records,
// so the caller must return or skip the value itself.
void LoadContext::Error(const std::string& fieldPath, const std::string& message) {
    std::string where = file.empty() ? std::string() : file + ": ";
    if (!objectPath.empty()) where += objectPath + ": ";
    if (!fieldPath.empty()) where += fieldPath + ": ";
    errors.push_back(where + message);
}

// The part before the first colon, or empty when there is none. The view points into path, so it
// is valid only while this AssetRef lives and path stays unchanged.
std::string_view AssetRef::kind() const {
    auto p = path.find(':');
    return p == std::string::npos ? std::string_view() : std::string_view(path).substr(0, p);
}
// Everything after the first colon, so "a:b:c" has kind "a" and name "b:c". Without a colon the
// whole path is the name. Like kind(), it returns a view into path.
std::string_view AssetRef::name() const {
    auto p = path.find(':');
    return p == std::string::npos ? std::string_view(path) : std::string_view(path).substr(p + 1);
}

namespace {
// A function-local static is built on first use, so kinds can be registered from static
// initialisers in other files whatever their order. The transparent std::less<> lets a string_view
// be looked up without building a string.
std::map<std::string, AssetCatalog::Exists, std::less<>>& AssetKinds() {
    static std::map<std::string, AssetCatalog::Exists, std::less<>> kinds;
    return kinds;
}
}  // namespace

// Registering a kind again replaces its earlier check.
void AssetCatalog::RegisterKind(const std::string& kind, Exists exists) { AssetKinds()[kind] = std::move(exists); }

namespace {
// The held pointers share ownership of preloaded assets under their full path, which keeps them
// alive until ReleasePreloaded.
struct Preloads {
    bool on = false;
    std::map<std::string, AssetCatalog::Preloader, std::less<>> kinds;
    std::map<std::string, std::shared_ptr<const void>, std::less<>> held;
};
Preloads& PreloadState() {
    static Preloads p;
    return p;
}
}  // namespace

void AssetCatalog::RegisterPreload(const std::string& kind, Preloader preload) {
    PreloadState().kinds[kind] = std::move(preload);
}
// Turning preloading off only stops new loads; what is already held stays until ReleasePreloaded.
void AssetCatalog::SetPreloading(bool on) { PreloadState().on = on; }

// Loads an asset ahead of use, at most once per path while it is held. Does nothing when
// preloading is off, the reference is empty or its kind has no preloader.
void AssetCatalog::Preload(const AssetRef& ref) {
    Preloads& p = PreloadState();
    if (!p.on || ref.empty() || p.held.count(ref.path)) return;
    auto it = p.kinds.find(ref.kind());
    if (it == p.kinds.end()) return;
    // The preloader gets the full "kind:name" path, whereas the check in Check gets the name
    // alone. A null result is stored too, so a failed load is not tried again until the held set
    // is released.
    p.held.emplace(ref.path, it->second(ref.path));
}

// Drops this catalogue's share of each asset and returns how many paths were held, including those
// that loaded as null. An asset that has another shared owner by now survives.
size_t AssetCatalog::ReleasePreloaded() {
    const size_t n = PreloadState().held.size();
    PreloadState().held.clear();
    return n;
}

// Three answers: true or false from the kind's own check, and nullopt when nobody registered the
// kind. The AssetRef codec treats nullopt as acceptable, so only a definite false is reported.
std::optional<bool> AssetCatalog::Check(const AssetRef& ref) {
    auto it = AssetKinds().find(ref.kind());
    if (it == AssetKinds().end()) return std::nullopt;
    return it->second(ref.name());
}

// ---- TypeInfo / registry ------------------------------------------------------------------------

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    // Searches from the most derived type towards the base, so a field declared again in a derived
    // type hides the base one.
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}
const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    // Same order as FindField: a derived type's method is found before a base method of that name.
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}
// Compares addresses, not names, so it relies on a type being described by a single TypeInfo. A
// type counts as being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    // Inserting at the front turns the derived-to-base walk around, so base fields come first in
    // the result, each type keeping its declaration order.
    for (const TypeInfo* t = this; t; t = t->base) chain.insert(chain.begin(), t);
    std::vector<const FieldInfo*> out;
    for (auto* t : chain)
        for (auto& f : t->fields) out.push_back(&f);
    return out;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry r;
    return r;
}
// Returns null for an unregistered name; the registry keeps ownership of the TypeInfo.
const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}
std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : types_) out.push_back(t.get());
    return out;
}

// ---- Codecs -------------------------------------------------------------------------------------

namespace detail {
// Keeps error messages short: text over 60 characters is cut to 57 plus "...", which makes exactly
// 60.
std::string Describe(const json& j) {
    std::string s = j.dump();
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return s;
}
}  // namespace detail

using detail::Describe;

// Accepts true and false, and also the integers 0 and 1. Anything else, such as 2 or "true", is an
// error and leaves v as it was.
void Codec<bool>::Read(const json& j, bool& v, LoadContext& c, const std::string& p) {
    if (j.is_boolean()) v = j.get<bool>();
    else if (j.is_number_integer() && (j.get<int64_t>() == 0 || j.get<int64_t>() == 1)) v = j.get<int64_t>() == 1;
    else c.Error(p, "expected a bool, got " + Describe(j));
}

void Codec<int64_t>::Read(const json& j, int64_t& v, LoadContext& c, const std::string& p) {
    // Must come before the signed read: an unsigned value above the int64 maximum would otherwise
    // wrap to a negative number.
    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        c.Error(p, "integer out of range: " + Describe(j));
    else if (j.is_number_integer()) v = j.get<int64_t>();
    else if (j.is_number_float() && std::isfinite(j.get<double>()) && std::floor(j.get<double>()) == j.get<double>() &&
             std::fabs(j.get<double>()) < 9e15)
        v = static_cast<int64_t>(j.get<double>());
    else c.Error(p, "expected an integer, got " + Describe(j));
}

// Reads at 64 bits first and then narrows, so 3000000000 is reported as out of range instead of
// wrapping. On failure v keeps its old value.
void Codec<int>::Read(const json& j, int& v, LoadContext& c, const std::string& p) {
    int64_t w = v;
    size_t before = c.errors.size();
    Codec<int64_t>::Read(j, w, c, p);
    // The wider codec has already reported the problem; going on would only check and store the
    // old value.
    if (c.errors.size() != before) return;
    if (w < std::numeric_limits<int>::min() || w > std::numeric_limits<int>::max()) {
        c.Error(p, "integer out of range: " + Describe(j));
        return;
    }
    v = static_cast<int>(w);
}

void Codec<double>::Read(const json& j, double& v, LoadContext& c, const std::string& p) {
    if (j.is_number()) v = j.get<double>();
    else c.Error(p, "expected a number, got " + Describe(j));
}

void Codec<float>::Read(const json& j, float& v, LoadContext& c, const std::string& p) {
    if (!j.is_number()) {
        c.Error(p, "expected a number, got " + Describe(j));
        return;
    }
    double d = j.get<double>();
    // The range is checked on the double, before narrowing, because a value beyond the float range
    // has no usable float form.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        c.Error(p, "number out of range: " + Describe(j));
        return;
    }
    v = static_cast<float>(d);
}

// Null means an empty string here, unlike the number codecs, which reject it.
void Codec<std::string>::Read(const json& j, std::string& v, LoadContext& c, const std::string& p) {
    if (j.is_string()) v = j.get<std::string>();
    else if (j.is_null()) v.clear();
    else c.Error(p, "expected a string, got " + Describe(j));
}

namespace {
// A JSON number that becomes a finite float: checked as a double, 1e39 would turn into infinity.
bool FitsFloat(const json& j) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

// Shared reader for vectors, quaternions and colours, as an array of minN to n numbers or an
// object with named parts. Parts not given keep what the caller put in out: with {1, 2, 3} there,
// {"y": 5} yields {1, 5, 3}. On failure out may be partly overwritten, so callers pass a local
// copy and assign it only on true.
bool ReadFloats(const json& j, float* out, size_t n, size_t minN, LoadContext& c, const std::string& p, const char* what,
                const char* const* names) {
    if (j.is_array()) {
        if (j.size() < minN || j.size() > n) {
            c.Error(p, std::string("expected ") + what + " with " + std::to_string(n) + " numbers, got " + Describe(j));
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                c.Error(p, std::string("expected ") + what + ", got " + Describe(j));
                return false;
            }
            if (!FitsFloat(j[i])) {
                c.Error(p, "number out of range: " + Describe(j[i]));
                return false;
            }
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        for (size_t i = 0; i < n; ++i) {
            auto it = j.find(names[i]);
            // A missing part is fine, and keys other than the names are ignored, so an empty
            // object succeeds and changes nothing.
            if (it == j.end()) continue;
            if (!it->is_number()) {
                c.Error(p, std::string("expected ") + what + ", got " + Describe(j));
                return false;
            }
            if (!FitsFloat(*it)) {
                c.Error(p, "number out of range: " + Describe(*it));
                return false;
            }
            out[i] = it->get<float>();
        }
        return true;
    }
    c.Error(p, std::string("expected ") + what + ", got " + Describe(j));
    return false;
}
const char* const kXYZW[] = {"x", "y", "z", "w"};
const char* const kRGBA[] = {"r", "g", "b", "a"};
}  // namespace

void Codec<Vec2>::Read(const json& j, Vec2& v, LoadContext& c, const std::string& p) {
    float f[2] = {v.x, v.y};
    if (ReadFloats(j, f, 2, 2, c, p, "a 2-vector", kXYZW)) v = {f[0], f[1]};
}
void Codec<Vec3>::Read(const json& j, Vec3& v, LoadContext& c, const std::string& p) {
    float f[3] = {v.x, v.y, v.z};
    // Two numbers are enough: [4, 5] sets x and y and keeps the current z.
    if (ReadFloats(j, f, 3, 2, c, p, "a 3-vector", kXYZW)) v = {f[0], f[1], f[2]};
}
void Codec<Vec4>::Read(const json& j, Vec4& v, LoadContext& c, const std::string& p) {
    float f[4] = {v.x, v.y, v.z, v.w};
    if (ReadFloats(j, f, 4, 4, c, p, "a 4-vector", kXYZW)) v = {f[0], f[1], f[2], f[3]};
}
void Codec<Quat>::Read(const json& j, Quat& v, LoadContext& c, const std::string& p) {
    float f[4] = {v.x, v.y, v.z, v.w};
    // Normalised because a rotation needs unit length and typed-in or rounded numbers rarely have
    // it exactly.
    if (ReadFloats(j, f, 4, 4, c, p, "a quaternion", kXYZW)) v = Quat{f[0], f[1], f[2], f[3]}.Normalized();
}
void Codec<Color>::Read(const json& j, Color& v, LoadContext& c, const std::string& p) {
    if (j.is_string()) {
        Color out;
        if (Color::FromHex(j.get_ref<const std::string&>().c_str(), out)) v = out;
        else c.Error(p, "bad colour " + Describe(j));
        return;
    }
    // Alpha starts at 1, not at the current alpha, so a colour given as three numbers, or as an
    // object without "a", becomes opaque. The other channels start from their current values.
    float f[4] = {v.r, v.g, v.b, 1.0f};
    if (ReadFloats(j, f, 4, 3, c, p, "a colour", kRGBA)) v = {f[0], f[1], f[2], f[3]};
}
void Codec<AssetRef>::Read(const json& j, AssetRef& v, LoadContext& c, const std::string& p) {
    if (j.is_null()) {
        v.path.clear();
        return;
    }
    if (!j.is_string()) {
        c.Error(p, "expected an asset name, got " + Describe(j));
        return;
    }
    AssetRef r{j.get<std::string>()};
    if (!r.empty()) {
        auto ok = AssetCatalog::Check(r);
        // An unknown asset is reported but its path is still stored below; only an asset not known
        // to be missing is preloaded.
        if (ok && !*ok) c.Error(p, "unknown asset '" + r.path + "'");
        else AssetCatalog::Preload(r);
    }
    v = std::move(r);
}

// Null clears the reference. Otherwise the id goes through the context's resolver, and a missing
// resolver counts as unresolved. Errors leave v untouched, so callers must look at the error count
// to tell them from a valid null.
void ReadObjectRef(const json& j, Ref<Object>& v, LoadContext& c, const std::string& p) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
        c.Error(p, "expected a reference {\"ref\": id}, got " + Describe(j));
        return;
    }
    std::string id = j["ref"].get<std::string>();
    Object* o = c.resolveObject ? c.resolveObject(id) : nullptr;
    if (!o) {
        c.Error(p, "unresolved reference '" + id + "'");
        return;
    }
    v = o;
}

// Finds the object first, then the component on it. A missing "component" means the wanted type
// itself, and "index" picks among several, starting at 0. Unlike ReadObjectRef it clears the
// result first, so any reported error leaves null.
void ReadComponentRef(const json& j, Component*& out, const TypeInfo* wanted, const char* wantedName, LoadContext& c,
                      const std::string& p) {
    out = nullptr;
    if (j.is_null()) return;
    Ref<Object> o;
    size_t before = c.errors.size();
    ReadObjectRef(j, o, c, p);
    if (c.errors.size() != before || !o) return;
    std::string typeName = wantedName;
    if (j.contains("component")) {
        if (!j["component"].is_string()) {
            c.Error(p, "\"component\" must be a type name");
            return;
        }
        typeName = j["component"].get<std::string>();
    }
    int index = j.value("index", 0);
    const TypeInfo* t = TypeRegistry::Instance().Find(typeName);
    if (!t) {
        c.Error(p, "unknown component type '" + typeName + "'");
        return;
    }
    // The named type may be derived from the wanted one, but not unrelated: the caller will treat
    // the result as the wanted type. A null wanted skips this test.
    if (wanted && !t->IsA(*wanted)) {
        c.Error(p, "component type '" + typeName + "' is not a " + wantedName);
        return;
    }
    Component* comp = o->GetComponentByTypeName(typeName, index);
    if (!comp) {
        c.Error(p, "object '" + o->path() + "' has no " + typeName + (index ? " #" + std::to_string(index) : ""));
        return;
    }
    out = comp;
}

// Counterpart of the two reference readers. A null object, or one the context has no id for, is
// written as null.
json WriteRef(const Object* o, const Component* comp, SaveContext& c) {
    if (!o) return nullptr;
    std::string id = c.idOf ? c.idOf(o) : std::string();
    if (id.empty()) return nullptr;
    json r = {{"ref", id}};
    if (comp && comp->type()) {
        r["component"] = comp->type()->name;
        int index = 0;
        for (auto& other : o->components()) {
            if (other.get() == comp) break;
            // Counts earlier components of exactly the same type, not derived ones. The third such
            // component gets index 2; index 0 is left out because the reader assumes it.
            if (comp->type()->isInstance(other.get()) && other->type() == comp->type()) ++index;
        }
        if (index) r["index"] = index;
    }
    return r;
}

// Replaces each "%d" with the step, so "speed%d" at step 3 gives "speed3". It is a plain text
// scan, not printf: another % is copied as it is.
std::string detail::FormatStep(std::string_view pattern, int step) {
    std::string out;
    const std::string k = std::to_string(step);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd') {
            out += k;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

void detail::ReportBadStep(const char* type, const std::string& name, int step, int last) {
    log::Error(std::string(type) + ": field " + name + " declared for step " + std::to_string(step) +
               ", but its family holds steps 1 to " + std::to_string(last));
}

// Sets inclusive limits on the first field of that name. It looks only in the list passed in, so
// fields of a base type are not found through a derived type's list.
bool SetFieldRange(std::vector<FieldInfo>& fields, std::string_view name, double lo, double hi) {
    for (auto& f : fields)
        if (f.name == name) {
            f.minValue = lo;
            f.maxValue = hi;
            return true;
        }
    log::Error("reflection: a range for unknown field '" + std::string(name) + "'");
    return false;
}

namespace {
std::string RangeText(double v) {
    std::string s = std::to_string(v);
    // "16383.000000" -> "16383", "0.500000" -> "0.5"
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        // The zeros stop at the dot, so "100.000000" loses its decimals but keeps the zeros of
        // 100; the dot itself goes here.
        if (s.back() == '.') s.pop_back();
    }
    return s;
}
// True when `j` is a number the field accepts (or the field has no range).
bool InRange(const FieldInfo& f, const json& j, LoadContext& c, const std::string& p) {
    // Values that aren't numbers pass, so the field's own codec reports the wrong type. A single
    // infinite limit still leaves the other one in force.
    if (!j.is_number() || (std::isinf(f.minValue) && std::isinf(f.maxValue))) return true;
    double d = j.get<double>();
    if (d >= f.minValue && d <= f.maxValue) return true;
    c.Error(p, "value " + Describe(j) + " is outside " + RangeText(f.minValue) + ".." + RangeText(f.maxValue));
    return false;
}
}  // namespace

// Goes through the keys in the JSON rather than the fields, so fields not mentioned keep their
// current values. One bad field doesn't stop the rest, which lets a single load report several
// errors.
void ReadFieldsInto(void* owner, const std::vector<const FieldInfo*>& fields, const json& j, LoadContext& c,
                    const std::string& p, const char* typeName) {
    if (!j.is_object()) {
        c.Error(p, std::string("expected an object for ") + typeName + ", got " + Describe(j));
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = nullptr;
        for (auto* cand : fields)
            if (cand->name == it.key()) {
                f = cand;
                break;
            }
        // Nested names are joined with dots, so "x" inside "offset" is reported as "offset.x".
        std::string fp = p.empty() ? it.key() : p + "." + it.key();
        if (!f) {
            // Unknown keys are an error only in strict mode; otherwise they are skipped silently.
            if (c.strict) c.Error(fp, std::string("unknown field of ") + typeName);
            continue;
        }
        // An out-of-range value is not clamped: the field is left as it was.
        if (InRange(*f, it.value(), c, fp)) f->read(owner, it.value(), c, fp);
    }
}

void ReadComponentFields(Component& comp, const json& fields, LoadContext& ctx) {
    const TypeInfo* t = comp.type();
    if (!t) {
        ctx.Error("", "component has no reflection info");
        return;
    }
    // The empty path makes field errors start at the field's own name; the file and object come
    // from the context.
    ReadFieldsInto(&comp, t->AllFields(), fields, ctx, "", t->name.c_str());
}

// Writes inherited fields as well, whether or not they differ from their defaults. A component
// without type information gives an empty object.
json WriteComponentFields(const Component& comp, SaveContext& ctx) {
    json o = json::object();
    if (const TypeInfo* t = comp.type())
        for (auto* f : t->AllFields()) o[f->name] = f->write(&comp, ctx);
    return o;
}

// Returns false when the type or the method is missing. The argument is handed on as given,
// without comparing its kind to the one the method declares.
bool InvokeMethod(Component& target, std::string_view method, const MethodArg& arg) {
    const TypeInfo* t = target.type();
    const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
    if (!m) return false;
    m->invoke(&target, arg);
    return true;
}

// ---- Editor events ------------------------------------------------------------------------------

namespace {
// Turns a JSON argument into the kind the method declares. It is stricter than the field codecs:
// 5.0 is no int, 1 is no bool and null is no string. When ok comes back false, the error is
// already recorded.
MethodArg ArgFromJson(const json& a, ArgKind kind, LoadContext& c, const std::string& p, bool& ok) {
    ok = true;
    switch (kind) {
        case ArgKind::None: return {};
        case ArgKind::Int:
            // The unsigned test comes first because a huge unsigned value could wrap in
            // get<int64_t> and then seem to fit.
            if (a.is_number_integer() && !(a.is_number_unsigned() && a.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) &&
                a.get<int64_t>() >= std::numeric_limits<int>::min() && a.get<int64_t>() <= std::numeric_limits<int>::max())
                return static_cast<int>(a.get<int64_t>());
            break;
        case ArgKind::Float:
            if (a.is_number() && std::isfinite(a.get<double>()) &&
                std::fabs(a.get<double>()) <= std::numeric_limits<float>::max())
                return a.get<float>();
            break;
        case ArgKind::Bool:
            if (a.is_boolean()) return a.get<bool>();
            break;
        case ArgKind::String:
            if (a.is_string()) return a.get<std::string>();
            break;
        case ArgKind::Object: {
            Ref<Object> r;
            size_t before = c.errors.size();
            ReadObjectRef(a, r, c, p);
            // ReadObjectRef has reported any failure itself, so this case returns early instead of
            // adding a second error below. A null reference is a valid argument.
            if (c.errors.size() == before) return r;
            ok = false;
            return {};
        }
    }
    ok = false;
    c.Error(p, std::string("expected a ") + ArgKindName(kind) + " argument, got " + Describe(a));
    return {};
}
}  // namespace

// Each binding is checked on its own: a bad one is reported and dropped while the others load. The
// event's list is replaced only at the end, so input that is no list leaves the old bindings in
// place.
void ReadEventBindings(const json& j, EditorEventBase& ev, LoadContext& c, const std::string& p) {
    if (!j.is_array()) {
        c.Error(p, "expected a list of bindings, got " + Describe(j));
        return;
    }
    std::vector<EventBinding> out;
    for (size_t i = 0; i < j.size(); ++i) {
        const json& b = j[i];
        std::string bp = p + "[" + std::to_string(i) + "]";
        if (!b.is_object() || !b.contains("target") || !b.contains("method") || !b["method"].is_string()) {
            c.Error(bp, "a binding needs \"target\" and \"method\"");
            continue;
        }
        EventBinding eb;
        size_t before = c.errors.size();
        ReadObjectRef(b["target"], eb.target, c, bp + ".target");
        if (c.errors.size() != before) continue;
        eb.method = b["method"].get<std::string>();
        if (b["target"].contains("component")) {
            eb.component = b["target"].value("component", "");
            eb.componentIndex = b["target"].value("index", 0);
        }
        // Find the method now, so a typo fails at load.
        const MethodInfo* m = nullptr;
        if (!eb.component.empty()) {
            Component* comp = eb.target->GetComponentByTypeName(eb.component, eb.componentIndex);
            if (!comp) {
                c.Error(bp + ".target", "object '" + eb.target->path() + "' has no " + eb.component);
                continue;
            }
            m = comp->type() ? comp->type()->FindMethod(eb.method) : nullptr;
        } else {
            // Without a component name, the first component whose type has the method decides
            // which argument kind is expected.
            for (auto& comp : eb.target->components())
                if (comp->type() && (m = comp->type()->FindMethod(eb.method))) break;
        }
        if (!m) {
            c.Error(bp + ".method", "unknown method '" + eb.method + "' on '" + eb.target->path() + "'");
            continue;
        }
        if (b.contains("arg")) {
            bool ok;
            // The method's declared kind, not the look of the JSON, decides how the argument is
            // read, so this has to follow the method search.
            eb.arg = ArgFromJson(b["arg"], m->arg, c, bp + ".arg", ok);
            if (!ok) continue;
            // An argument given to a method that takes none is ignored, and is not written back on
            // saving.
            eb.hasArg = m->arg != ArgKind::None;
        }
        out.push_back(std::move(eb));
    }
    ev.bindings = std::move(out);
}

json WriteEventBindings(const EditorEventBase& ev, SaveContext& c) {
    json a = json::array();
    for (auto& b : ev.bindings) {
        // A binding whose target is gone or has no id is left out of the saved list. The component
        // is passed as null because its name and index are added from the binding itself.
        json t = WriteRef(b.target.Get(), nullptr, c);
        if (t.is_null()) continue;
        if (!b.component.empty()) {
            t["component"] = b.component;
            if (b.componentIndex) t["index"] = b.componentIndex;
        }
        json e = {{"target", t}, {"method", b.method}};
        if (b.hasArg) {
            std::visit(
                [&](auto&& v) {
                    using V = std::decay_t<decltype(v)>;
                    // An empty argument has no JSON form here, so no "arg" key is written.
                    if constexpr (std::is_same_v<V, std::monostate>) {
                    } else if constexpr (std::is_same_v<V, Ref<Object>>) {
                        // An object argument is saved as a reference by id, or null, in the form
                        // ArgFromJson reads back.
                        e["arg"] = WriteRef(v.Get(), nullptr, c);
                    } else {
                        e["arg"] = v;
                    }
                },
                b.arg);
        }
        a.push_back(e);
    }
    return a;
}

// Looks up target and component again on each call, so bindings whose object or component has gone
// are skipped.
void EditorEventBase::InvokeBindings(const MethodArg* dynamicArg) const {
    auto copy = bindings;  // a handler may rebind
    for (auto& b : copy) {
        Object* o = b.target.Get();
        if (!o) continue;
        Component* target = nullptr;
        if (!b.component.empty()) target = o->GetComponentByTypeName(b.component, b.componentIndex);
        else
            for (auto& comp : o->components())
                if (!comp->destroyed() && comp->type() && comp->type()->FindMethod(b.method)) {
                    target = comp.get();
                    break;
                }
        if (!target) continue;
        // An argument stored in the binding wins over the one the event was raised with. With a
        // stored 5 and a raised 8 the handler gets 5; with nothing stored it gets 8.
        const MethodArg& arg = b.hasArg || !dynamicArg ? b.arg : *dynamicArg;
        GuardCall(target, "event binding", [&] { InvokeMethod(*target, b.method, arg); });
    }
}

}  // namespace eng
