/*
 * Turns JSON documents into detached trees of objects, and writes trees back to the same node
 * form. Build works in two passes: BuildNode creates objects and components recursively, notes ids
 * in ids_ and queues field data in pending_, and then Build reads the queued fields, so a
 * reference may name an object that comes later in the document. A fault adds a line to errors_
 * and work goes on with the next part, but overBounds_ ends the creation of further nodes.
 * Instantiate hands finished roots to the engine, and CloneDetached copies a subtree by
 * serialising it and building the result.
 */
#include "engine/core/template.h"

#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"

namespace eng {

namespace {
// One source shared by every loader. As a static inside a function it is constructed on the first
// call, so setting it does not depend on the initialisation order of other globals. It is empty
// until set, which BuildNode tests before calling it.
TemplateLoader::PrefabSource& PrefabSourceRef() {
    static TemplateLoader::PrefabSource src;
    return src;
}
// Children and prefab contents both add one to the depth. A root is at 0, so a node at depth 64 is
// still built and one at 65 is refused.
constexpr int kMaxDepth = 64;

// The member as text, or `fallback` when it is absent or not text (the caller reports the wrong type).
std::string TextMember(const nlohmann::ordered_json& j, const char* key, const std::string& fallback) {
    if (!j.is_object()) return fallback;
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}
// The loop goes on after a match, so if AllFields lists a name twice the later entry wins. Returns
// null when nothing matches.
const FieldInfo* FindField(const TypeInfo& type, const std::string& name) {
    const FieldInfo* found = nullptr;
    for (const FieldInfo* g : type.AllFields())
        if (g->name == name) found = g;
    return found;
}

// List fields a type declares with a minimum count or an index partner, and int totals tied to a list's
// length or held above a least value: one line per fault.
void CheckLists(const TypeInfo& type, const Component& c, LoadContext& ctx) {
    // Runs once a component's fields have been read, so it judges the values now held in the
    // component, including defaults the document left alone.
    for (const FieldInfo* f : type.AllFields()) {
        if (f->intValue) {
            const long long v = f->intValue(&c);
            // An empty list name means no tie was declared. With a list of 3 entries, an at-most
            // tie accepts 3 and reports 4, while an at-least tie accepts 3 and reports 2.
            auto tied = [&](const std::string& listName, bool atMost) {
                if (listName.empty()) return;
                const FieldInfo* list = FindField(type, listName);
                // This is a fault in the type's declaration rather than in the document, so it
                // comes up for each component of that type that is checked.
                if (!list || !list->count) {
                    ctx.Error(f->name, "is tied to " + listName + ", which is no list field of " + type.name);
                    return;
                }
                // The count is made signed before comparing. Against an unsigned count a value of
                // -1 would convert to a huge number and pass an at-least tie.
                const long long n = static_cast<long long>(list->count(&c));
                if (atMost ? v > n : v < n)
                    ctx.Error(f->name, std::to_string(v) + ", but " + list->name + " has " + std::to_string(n) +
                                           " entries (it must be at " + (atMost ? "most" : "least") + " their count)");
            };
            tied(f->atMostLengthOf, true);
            tied(f->atLeastLengthOf, false);
            // The bound itself is excluded: with a bound of 0, the value 0 is reported and 1
            // passes.
            if (f->hasAbove && v <= f->above)
                ctx.Error(f->name, std::to_string(v) + ", but it must be above " + std::to_string(f->above));
        }
        // The remaining checks need a length, so fields that are not lists stop here.
        if (!f->count) continue;
        const size_t n = f->count(&c);
        if (n < f->minCount)
            ctx.Error(f->name, "needs at least " + std::to_string(f->minCount) + " entries, has " + std::to_string(n));
        if (f->alignedWith.empty()) continue;
        const FieldInfo* other = FindField(type, f->alignedWith);
        if (!other || !other->count) continue;
        // Only the field that declares the partner makes this check, so a mismatch gives one line
        // unless both lists name each other.
        if (const size_t m = other->count(&c); m != n)
            ctx.Error(f->name, std::to_string(n) + " entries, but " + other->name + " has " + std::to_string(m) +
                                   " (their entries go together by index)");
    }
}

// An absent member is not a wrong type, which lets callers fall back to a default. A member that
// is present but null does count as wrong, since is_string and is_number_integer are false for
// null.
bool WrongType(const nlohmann::ordered_json& j, const char* key, bool (nlohmann::ordered_json::*is)() const noexcept) {
    if (!j.is_object()) return false;
    auto it = j.find(key);
    return it != j.end() && !((*it).*is)();
}
}  // namespace

void TemplateLoader::SetPrefabSource(PrefabSource src) { PrefabSourceRef() = std::move(src); }

// Builds "file: object path: message" and leaves out the path part when it is empty. Build does
// not clear errors_, so a loader used twice holds the lines of both builds.
void TemplateLoader::Error(const std::string& objectPath, const std::string& message) {
    std::string line = file_ + ": " + (objectPath.empty() ? "" : objectPath + ": ") + message;
    errors_.push_back(line);
    if (!quiet_) log::Error(line);
}

// Reads the form SerializeTree writes for outside objects: "@12:3" gives index 12 and generation
// 3. Text without the "@" or the colon, or with a part that does not start with a number or
// overflows its type, gives null.
Object* TemplateLoader::ResolveExternal(const std::string& id) {
    if (id.size() < 2 || id[0] != '@') return nullptr;
    auto colon = id.find(':');
    if (colon == std::string::npos) return nullptr;
    HandleId h;
    // from_chars takes a range, so neither part has to be cut out as a string, and it reports
    // failure through ec instead of throwing.
    auto r1 = std::from_chars(id.data() + 1, id.data() + colon, h.index);
    auto r2 = std::from_chars(id.data() + colon + 1, id.data() + id.size(), h.generation);
    if (r1.ec != std::errc() || r2.ec != std::errc()) return nullptr;
    return static_cast<Object*>(HandleTable::Resolve(h));
}

Object* TemplateLoader::Resolve(const std::string& id, const std::string& scope) const {
    // Innermost scope first: "a/b/" + id, then "a/" + id, then id.
    std::string s = scope;
    while (true) {
        auto it = ids_.find(s + id);
        if (it != ids_.end()) return it->second;
        if (s.empty()) break;
        // Dropping the trailing slash first lets rfind reach the one before it: "a/b/" becomes
        // "a/b" and then "a/". From "a/" no slash is left, so the scope becomes empty and the
        // plain id is tried last.
        s.pop_back();
        auto slash = s.rfind('/');
        s = slash == std::string::npos ? std::string() : s.substr(0, slash + 1);
    }
    // Handles are tried only after every scope has failed, so an id declared in the tree takes
    // precedence.
    return ResolveExternal(id);
}

// Changes just the members that are present, so an instance or override that gives only a position
// keeps the prefab's rotation and scale. No references are involved, which is why this can run
// during the first pass.
void TemplateLoader::ReadTransform(Object& o, const nlohmann::ordered_json& t, const std::string& path) {
    if (!t.is_object()) {
        Error(path, "transform: expected an object");
        return;
    }
    LoadContext c;
    c.file = file_;
    c.objectPath = path;
    Transform& tr = o.transform();
    // Members apply in document order. If both spellings of one member are given, the later one is
    // applied last.
    for (auto it = t.begin(); it != t.end(); ++it) {
        const std::string& k = it.key();
        if (k == "position" || k == "localPosition") {
            Vec3 v = tr.localPosition();
            Codec<Vec3>::Read(it.value(), v, c, "transform." + k);
            tr.SetLocalPosition(v);
        } else if (k == "rotation" || k == "localEulerAngles") {
            Vec3 v = tr.localEulerAngles();
            // A single number is a turn about z and clears the other two angles: 90 gives (0, 0,
            // 90) whatever the rotation was before.
            if (it.value().is_number()) {
                v.z = 0;
                Codec<float>::Read(it.value(), v.z, c, "transform." + k);
                v = {0, 0, v.z};
            } else Codec<Vec3>::Read(it.value(), v, c, "transform." + k);
            tr.SetLocalEulerAngles(v);
        } else if (k == "scale" || k == "localScale") {
            Vec3 v = tr.localScale();
            // A single number scales all three axes alike, so 2 gives (2, 2, 2).
            if (it.value().is_number()) {
                float s = 1;
                Codec<float>::Read(it.value(), s, c, "transform." + k);
                v = Vec3::One() * s;
            } else if (it.value().is_array() && it.value().size() == 2) {
                // Two entries set x and y and put z at 1, so [2, 3] gives (2, 3, 1).
                Vec2 v2;
                Codec<Vec2>::Read(it.value(), v2, c, "transform." + k);
                v = {v2.x, v2.y, 1};
            } else Codec<Vec3>::Read(it.value(), v, c, "transform." + k);
            tr.SetLocalScale(v);
        } else {
            c.Error("transform." + k, "unknown transform field");
        }
    }
    // These lines come from the local context, so they are copied as they stand; passing them
    // through Error would add the file and path again.
    for (auto& e : c.errors) {
        errors_.push_back(e);
        if (!quiet_) log::Error(e);
    }
}

std::string TemplateLoader::InclusionChain() const {
    std::string chain;
    for (auto& p : including_) chain += (chain.empty() ? "" : " -> ") + p;
    return chain.empty() ? "no prefab" : chain;
}

// Once the bounds are passed, later calls return false without a message, which keeps the report
// to one line. A prefab instance uses two of the node count, one for the instance node and one for
// the prefab's own root, though they end up as a single object.
bool TemplateLoader::Admit(bool inclusion, const std::string& where) {
    if (overBounds_) return false;
    std::string what;
    // Counting comes before comparing, so the 20000th node is admitted and the 20001st refused.
    if (++nodes_ > kMaxTemplateObjects) what = "more than " + std::to_string(kMaxTemplateObjects) + " objects";
    else if (inclusion && ++inclusions_ > kMaxPrefabInclusions)
        what = "more than " + std::to_string(kMaxPrefabInclusions) + " prefab inclusions";
    if (what.empty()) return true;
    overBounds_ = true;
    Error(where, "template expands to " + what + "; the rest is not built (inclusions at that point: " +
                     InclusionChain() + ")");
    return false;
}

// Returns null for a node that can't be built, and the caller leaves it out. For a prefab instance
// the prefab's root is built first and becomes this node's object; the instance's name, active
// state, transform, extra children and overrides are then applied on top of it.
std::unique_ptr<Object> TemplateLoader::BuildNode(const nlohmann::ordered_json& node, const std::string& scope, int depth,
                                                  const std::string& parentPath) {
    if (!node.is_object()) {
        Error(scope, "expected an object node");
        return nullptr;
    }
    if (overBounds_) return nullptr;
    if (depth > kMaxDepth) {
        // Once: every other branch of a prefab that includes itself would say the same.
        overBounds_ = true;
        Error(scope, "template nesting too deep (a prefab that includes itself?); the rest is not built "
                     "(inclusions at that point: " + InclusionChain() + ")");
        return nullptr;
    }
    const bool isPrefab = node.contains("prefab");
    if (!Admit(isPrefab, parentPath.empty() ? TextMember(node, "name", "") : parentPath)) return nullptr;
    std::unique_ptr<Object> obj;
    std::string innerScope = scope;

    if (isPrefab) {
        std::string prefabPath = TextMember(node, "prefab", "");
        std::optional<nlohmann::ordered_json> doc;
        // The document belongs to this call and is gone when it returns, so whatever is needed
        // later has to be copied out of it.
        if (!prefabPath.empty() && PrefabSourceRef()) doc = PrefabSourceRef()(prefabPath);
        if (!doc) {
            Error(TextMember(node, "name", prefabPath), "prefab '" + prefabPath + "' not found");
            return nullptr;
        }
        if (WrongType(node, "id", &nlohmann::ordered_json::is_string))
            Error(TextMember(node, "name", prefabPath), "\"id\" must be a string");
        // The scope name falls back from id to name to prefab path. An instance with id "k1" in
        // the outermost scope gives "k1/", so "cap" inside the prefab is stored as "k1/cap".
        std::string instId = TextMember(node, "id", TextMember(node, "name", prefabPath));
        innerScope = scope + instId + "/";
        including_.push_back(prefabPath);
        // Takes the path off including_ on the early return and on an exception as well, so
        // InclusionChain names only prefabs still being expanded. It ends with this block, before
        // the instance's extra children are built.
        struct Pop {
            std::vector<std::string>& v;
            ~Pop() { v.pop_back(); }
        } pop{including_};
        // Passes parentPath rather than a path of its own, because the prefab's root takes this
        // node's place in the tree instead of sitting below it.
        obj = BuildNode(*doc, innerScope, depth + 1, parentPath);
        if (!obj) return nullptr;
        // The instance id goes into the outer scope, where its siblings can refer to it; ids
        // written inside the prefab stay under innerScope.
        if (node.contains("id") && node["id"].is_string()) ids_[scope + node["id"].get<std::string>()] = obj.get();
    } else {
        obj = std::make_unique<Object>(TextMember(node, "name", "Object"));
        if (node.contains("id")) {
            if (!node["id"].is_string()) Error(obj->name(), "\"id\" must be a string");
            else {
                std::string key = scope + node["id"].get<std::string>();
                // A duplicate is reported but the node is kept, and from then on the id refers to
                // the later object.
                if (ids_.count(key)) Error(obj->name(), "duplicate id '" + node["id"].get<std::string>() + "'");
                ids_[key] = obj.get();
            }
        }
    }
    // Must come before path is computed, so that messages about a prefab instance carry its own
    // name and not that of the prefab's root.
    if (node.contains("name")) {
        if (node["name"].is_string()) obj->SetName(node["name"].get<std::string>());
        else Error(obj->name(), "\"name\" must be a string");
    }
    std::string path = parentPath.empty() ? obj->name() : parentPath + "/" + obj->name();
    if (node.contains("active")) {
        if (node["active"].is_boolean()) obj->activeSelf_ = node["active"].get<bool>();
        else Error(path, "\"active\" must be a bool");
    }
    if (node.contains("transform")) ReadTransform(*obj, node["transform"], path);

    // A prefab instance gets its components from the prefab; its overrides are the way to change
    // them.
    if (node.contains("components") && !node.contains("prefab")) {
        const auto& comps = node["components"];
        if (!comps.is_array()) Error(path, "\"components\" must be a list");
        else
            for (size_t i = 0; i < comps.size(); ++i) {
                const auto& cj = comps[i];
                std::string where = "components[" + std::to_string(i) + "]";
                if (!cj.is_object()) {
                    Error(path, where + ": expected an object");
                    continue;
                }
                if (WrongType(cj, "type", &nlohmann::ordered_json::is_string)) {
                    Error(path, where + ".type: expected a string");
                    continue;
                }
                std::string typeName = TextMember(cj, "type", "");
                const TypeInfo* t = TypeRegistry::Instance().Find(typeName);
                // A type that is registered but has no create function is reported as unknown too,
                // since no component can be made from it.
                if (!t || !t->create) {
                    Error(path, "components[" + std::to_string(i) + "]: unknown type '" + typeName + "'");
                    continue;
                }
                auto comp = t->create();
                Component* raw = comp.get();
                raw->object_ = obj.get();
                obj->components_.push_back(std::move(comp));
                if (cj.contains("enabled")) {
                    if (cj["enabled"].is_boolean()) raw->enabled_ = cj["enabled"].get<bool>();
                    else Error(path, typeName + ".enabled: expected a bool");
                }
                // Fields are copied because a prefab's document no longer exists when Build reads
                // them. A component without fields is queued as well, with an empty object, so
                // that the list and required checks still reach it.
                if (cj.contains("fields")) pending_.push_back({raw, cj["fields"], scope, path + " (" + typeName + ")"});
                else pending_.push_back({raw, nlohmann::ordered_json::object(), scope, path + " (" + typeName + ")"});
                for (auto it = cj.begin(); it != cj.end(); ++it)
                    if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                        Error(path, typeName + ": unknown member '" + it.key() + "'");
            }
    }
    if (node.contains("children")) {
        const auto& ch = node["children"];
        if (!ch.is_array()) Error(path, "\"children\" must be a list");
        else
            for (const auto& cn : ch) {
                // Uses scope, not innerScope: extra children of an instance are written in the
                // outer document, so their ids and references belong there. They are added after
                // the children that came from the prefab.
                auto child = BuildNode(cn, scope, depth + 1, path);
                if (!child) continue;
                child->parent_ = obj.get();
                obj->children_.push_back(std::move(child));
            }
    }
    // Has to follow the children so that an override path can also reach the extra ones. Overrides
    // inside the prefab were handled in the nested call, so the outer ones are applied later and
    // win.
    if (node.contains("prefab") && node.contains("overrides")) ApplyOverrides(*obj, node["overrides"], scope);
    return obj;
}

void TemplateLoader::ApplyOverrides(Object& root, const nlohmann::ordered_json& overrides, const std::string& scope) {
    if (!overrides.is_array()) {
        Error(root.name(), "\"overrides\" must be a list");
        return;
    }
    for (size_t i = 0; i < overrides.size(); ++i) {
        const auto& ov = overrides[i];
        std::string where = "overrides[" + std::to_string(i) + "]";
        if (!ov.is_object()) {
            Error(root.name(), where + ": expected an object");
            continue;
        }
        // One member of the wrong type drops the whole entry. Absent members are fine: without a
        // path the target is the instance root, and without an index it is component 0.
        if (WrongType(ov, "path", &nlohmann::ordered_json::is_string) ||
            WrongType(ov, "component", &nlohmann::ordered_json::is_string) ||
            WrongType(ov, "index", &nlohmann::ordered_json::is_number_integer)) {
            Error(root.name(), where + ": \"path\" and \"component\" must be strings, \"index\" an integer");
            continue;
        }
        std::string p = TextMember(ov, "path", "");
        Object* target = p.empty() ? &root : root.Find(p);
        if (!target) {
            Error(root.name(), "override: no child '" + p + "'");
            continue;
        }
        // The object's own settings and a component's settings are independent, so one entry may
        // change both. These take effect now, while component fields wait for the second pass.
        if (ov.contains("active") && ov["active"].is_boolean()) target->activeSelf_ = ov["active"].get<bool>();
        if (ov.contains("name") && ov["name"].is_string()) target->SetName(ov["name"].get<std::string>());
        if (ov.contains("transform")) ReadTransform(*target, ov["transform"], target->name());
        if (ov.contains("component")) {
            std::string typeName = TextMember(ov, "component", "");
            long long index = ov.contains("index") ? ov["index"].get<long long>() : 0;
            // The range is checked before narrowing to int. Otherwise an index such as 4294967296
            // could turn into 0 and pick the first component.
            Component* comp = index >= 0 && index < 1000000
                                  ? target->GetComponentByTypeName(typeName, static_cast<int>(index)) : nullptr;
            if (!comp) {
                Error(target->name(), "override: no component '" + typeName + "'");
                continue;
            }
            if (ov.contains("enabled") && ov["enabled"].is_boolean()) comp->enabled_ = ov["enabled"].get<bool>();
            // Queued behind the entry BuildNode made for the same component, so these fields are
            // read second and replace the prefab's values. The outer scope is used because the
            // override's references were written there.
            if (ov.contains("fields")) pending_.push_back({comp, ov["fields"], scope, target->name() + " (" + typeName + ")"});
        }
    }
}

std::vector<std::unique_ptr<Object>> TemplateLoader::Build(const nlohmann::ordered_json& doc, const std::string& file) {
    file_ = file;
    ids_.clear();
    pending_.clear();
    nodes_ = 0;
    inclusions_ = 0;
    overBounds_ = false;
    including_.clear();
    std::vector<std::unique_ptr<Object>> roots;
    // A member of an unexpected type that slipped past the checks must fail this node, not the whole load.
    auto build = [&](const nlohmann::ordered_json& n) {
        try {
            if (auto o = BuildNode(n, "", 0, "")) roots.push_back(std::move(o));
        } catch (const std::exception& e) {
            Error(TextMember(n, "name", ""), std::string("could not be built: ") + e.what());
        }
    };
    // With an "objects" member each entry becomes a root. Otherwise the document itself is the
    // single root node, which is the form of prefabs and of SerializeTree's output.
    if (doc.is_object() && doc.contains("objects")) {
        if (!doc["objects"].is_array()) Error("", "\"objects\" must be a list");
        else
            for (const auto& n : doc["objects"]) build(n);
    } else {
        build(doc);
    }
    // Pass two: fields and references.
    for (auto& p : pending_) {
        LoadContext ctx;
        ctx.file = file_;
        ctx.objectPath = p.objectPath;
        ctx.strict = true;
        std::string scope = p.scope;
        // Each reference is looked up from the scope of the text that wrote it, so two instances
        // of one prefab each find their own objects under the same inner id.
        ctx.resolveObject = [this, scope](const std::string& id) { return Resolve(id, scope); };
        try {
            ReadComponentFields(*p.component, p.fields, ctx);
        } catch (const std::exception& e) {
            ctx.errors.push_back(file_ + ": " + p.objectPath + ": fields could not be read: " + e.what());
        }
        if (const TypeInfo* type = p.component->type()) CheckLists(*type, *p.component, ctx);
        if (checkRequired_ && p.component->type()) {
            const TypeInfo* type = p.component->type();
            const bool allRefs = refsRequiredOf_ && type->IsA(*refsRequiredOf_);
            for (auto* f : type->AllFields()) {
                // A Required field is always needed. A plain reference is needed only when the
                // component's type derives from refsRequiredOf_, and marking it Optional lifts
                // that.
                const bool needed = (f->flags & Required) || (allRefs && (f->flags & Reference) && !(f->flags & Optional));
                if (needed && f->isEmpty(p.component)) {
                    // One line per fault: a field that already failed to read is not also "empty".
                    bool failed = false;
                    // Relies on error lines containing the field name as ": name:". If the wording
                    // of LoadContext messages changes, this search has to change with it.
                    for (auto& e : ctx.errors) failed |= e.find(": " + f->name + ":") != std::string::npos;
                    if (!failed) ctx.Error(f->name, (f->flags & Required) ? "required field left empty"
                                                                         : "reference left unset (the level uses it)");
                }
            }
        }
        for (auto& e : ctx.errors) {
            errors_.push_back(e);
            if (!quiet_) log::Error(e);
        }
    }
    // The entries hold raw component pointers, and the caller owns those components from here on.
    pending_.clear();
    return roots;
}

// Faults do not stop placement: whatever could be built is placed, so callers that care must look
// at errors(). Ownership of each root passes to Place, and the result is null when no root was
// built.
Object* TemplateLoader::Instantiate(const nlohmann::ordered_json& doc, const std::string& file, Object* parent) {
    auto roots = Build(doc, file);
    Object* first = nullptr;
    Engine& e = Engine::Get();
    for (auto& r : roots) {
        Object* placed = e.Place(std::move(r), parent);
        if (!first) first = placed;
    }
    return first;
}

// ---- Serialisation and cloning ------------------------------------------------------------------

namespace {
// Numbers parents before children: a root with children A and B, where A has a child C, gives root
// 0, A 1, C 2, B 3. It must cover the whole tree before NodeOf starts, because a reference may
// point to an object written later.
void Number(const Object& o, std::map<const Object*, int>& ids, int& next) {
    ids[&o] = next++;
    for (size_t i = 0; i < o.childCount(); ++i) Number(*o.child(i), ids, next);
}
nlohmann::ordered_json NodeOf(const Object& o, std::map<const Object*, int>& ids, SaveContext& ctx) {
    nlohmann::ordered_json n;
    n["id"] = "#" + std::to_string(ids[&o]);
    n["name"] = o.name();
    n["active"] = o.activeSelf();
    const Transform& t = o.transform();
    n["transform"] = {{"position", Codec<Vec3>::Write(t.localPosition(), ctx)},
                      {"rotation", Codec<Vec3>::Write(t.localEulerAngles(), ctx)},
                      {"scale", Codec<Vec3>::Write(t.localScale(), ctx)}};
    nlohmann::ordered_json comps = nlohmann::ordered_json::array();
    for (auto& c : o.components()) {
        // Components already destroyed, or without type information, are left out and so are
        // absent from a clone.
        if (c->destroyed() || !c->type()) continue;
        comps.push_back({{"type", c->type()->name}, {"enabled", c->enabled()}, {"fields", WriteComponentFields(*c, ctx)}});
    }
    n["components"] = comps;
    nlohmann::ordered_json ch = nlohmann::ordered_json::array();
    for (size_t i = 0; i < o.childCount(); ++i) ch.push_back(NodeOf(*o.child(i), ids, ctx));
    n["children"] = ch;
    return n;
}
}  // namespace

nlohmann::ordered_json SerializeTree(const Object& root) {
    std::map<const Object*, int> ids;
    int next = 0;
    Number(root, ids, next);
    SaveContext ctx;
    // An object in the subtree gets its number, so a clone's reference leads to the cloned object.
    // One outside gets its handle, which ResolveExternal turns back into the same live object. The
    // pointer is dereferenced when it is not in the map, so it must not be null.
    ctx.idOf = [&ids](const Object* o) -> std::string {
        auto it = ids.find(o);
        if (it != ids.end()) return "#" + std::to_string(it->second);
        HandleId h = o->handleId();
        return "@" + std::to_string(h.index) + ":" + std::to_string(h.generation);
    };
    return NodeOf(root, ids, ctx);
}

// The new loader starts with no ids, so "#0", "#1" and so on can't clash with those of another
// clone. The text "clone of" plus the path stands in for a file name in error lines. Returns null
// if the root could not be built; otherwise the caller owns a tree that has not been placed yet.
std::unique_ptr<Object> CloneDetached(const Object& original) {
    TemplateLoader loader;
    auto roots = loader.Build(SerializeTree(original), "clone of " + original.path());
    if (roots.empty()) return nullptr;
    return std::move(roots.front());
}

}  // namespace eng
