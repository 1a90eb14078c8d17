#pragma once
// Templates and scenes: JSON trees of objects.
//
//   node := { "id": "key1", "name": "Key", "active": true,
//             "transform": { "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z] },
//             "components": [ { "type": "SpriteRenderer", "enabled": true, "fields": { ... } } ],
//             "children": [ node, ... ] }
//   prefab instance := { "prefab": "prefabs/key", "id": "k1", "name": "Key1", "active": ..., "transform": ...,
//             "overrides": [ { "path": "Cap", "component": "SpriteRenderer", "index": 0, "fields": { ... } },
//                            { "path": "Cap", "active": false } ],
//             "children": [ extra nodes ] }
//   scene := { "scene": "Game", "objects": [ node, ... ] }     (a template is a single node)
//
// References: {"ref": "id"} (object), {"ref": "id", "component": "Type", "index": n} (component).
// Ids inside a prefab are scoped by the instance id ("k1/cap"); a reference written inside the prefab
// finds its own scope first. Loading is two-pass: create every object and component, then set fields and
// resolve references, then place the tree so OnCreate runs in tree order.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"

namespace eng {

class Component;

// What one Build may expand to, prefab contents included: far above any real level, low enough that a prefab
// that includes itself more than once (which grows exponentially below the depth limit) fails quickly.
inline constexpr int kMaxTemplateObjects = 20000;
inline constexpr int kMaxPrefabInclusions = 2000;

class TemplateLoader {
public:
    using PrefabSource = std::function<std::optional<nlohmann::ordered_json>(const std::string& path)>;
    // Where prefab files come from (the io module points this at the assets folder).
    static void SetPrefabSource(PrefabSource src);

    // Builds the tree detached (no hooks run). Errors name the file, the object path and the field;
    // they are logged unless `quiet`, and kept in errors().
    std::vector<std::unique_ptr<Object>> Build(const nlohmann::ordered_json& doc, const std::string& file);
    // Builds and places under `parent` (or the active scene's root); returns the first root.
    Object* Instantiate(const nlohmann::ordered_json& doc, const std::string& file, Object* parent);

    const std::vector<std::string>& errors() const { return errors_; }
    void SetQuiet(bool q) { quiet_ = q; }
    // Extra checks for the template checker: required fields left empty.
    void SetCheckRequired(bool on) { checkRequired_ = on; }
    // With the check on: every single reference of a component of type `base` (or derived) counts as
    // required unless marked Optional (levels, which use every reference they declare and check none).
    void SetReferencesRequiredOf(const TypeInfo* base) { refsRequiredOf_ = base; }
    // Resolver for references that point outside the built tree ("@index:generation" handles).
    static Object* ResolveExternal(const std::string& id);

private:
    struct Pending {
        Component* component;
        nlohmann::ordered_json fields;
        std::string scope;
        std::string objectPath;
    };
    std::unique_ptr<Object> BuildNode(const nlohmann::ordered_json& node, const std::string& scope, int depth,
                                      const std::string& parentPath);
    void ApplyOverrides(Object& root, const nlohmann::ordered_json& overrides, const std::string& scope);
    void ReadTransform(Object& o, const nlohmann::ordered_json& t, const std::string& path);
    Object* Resolve(const std::string& id, const std::string& scope) const;
    void Error(const std::string& objectPath, const std::string& message);
    // Counts a node (and a prefab inclusion); false, reporting once, when the template grows past its bounds.
    bool Admit(bool inclusion, const std::string& where);
    std::string InclusionChain() const;

    std::string file_;
    std::map<std::string, Object*> ids_;
    std::vector<Pending> pending_;
    std::vector<std::string> errors_;
    bool quiet_ = false;
    bool checkRequired_ = false;
    const TypeInfo* refsRequiredOf_ = nullptr;
    int nodes_ = 0;
    int inclusions_ = 0;
    bool overBounds_ = false;
    std::vector<std::string> including_;  // prefabs being expanded, outermost first
};

// Serialises an object subtree (ids "#n" inside, "@index:generation" for objects outside).
nlohmann::ordered_json SerializeTree(const Object& root);
// Clones through SerializeTree + TemplateLoader; references inside the subtree point to the clones.
std::unique_ptr<Object> CloneDetached(const Object& original);

}  // namespace eng
