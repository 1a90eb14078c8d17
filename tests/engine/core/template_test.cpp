/*
 * Feeds JSON templates to the loader and checks the object trees, field values, references and
 * error messages that come out. Instantiate gives a live object in the engine, while Build returns
 * detached roots that the caller owns and may place later. Prefab names are looked up in the
 * fixture's map, so a test fills that map before it loads. Problems are collected in the loader or
 * a LoadContext instead of being thrown, so many tests end by reading that list. Further tests
 * cover cloning, asset preloading, saved records, repeated type registration and families of
 * numbered fields.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/template.h"
#include "tests/engine/core/fixtures.h"

using namespace eng;
using fx::Holder;
using fx::Recorder;
using json = nlohmann::ordered_json;

namespace {

struct Templates : fx::EngineTest, ::testing::Test {
    Templates() {
        // The source is installed through a static call and captures this, so the destructor has
        // to take it out again; left in place it would point at a dead fixture.
        TemplateLoader::SetPrefabSource([this](const std::string& p) -> std::optional<json> {
            auto it = prefabs.find(p);
            // An unknown name gives no document, which leaves it to the loader to deal with.
            if (it == prefabs.end()) return std::nullopt;
            return it->second;
        });
    }
    ~Templates() { TemplateLoader::SetPrefabSource(nullptr); }
    // Read at load time, not when a template is parsed, so a test may replace an entry between two
    // loads or add prefabs in any order.
    std::map<std::string, json> prefabs;
};

// The shared sample level. The root refers to "tool" before that child appears in the text, and
// the child refers back to the root, so references can be settled only once the whole tree is
// known. A single number for rotation means degrees about z, and a single number for scale applies
// to the three axes. The second entry in steps is empty on purpose, to show what a fresh element
// starts from.
const json kLevel = json::parse(R"({
  "id": "root", "name": "Level",
  "components": [{"type": "Holder", "fields": {
      "recorder": {"ref": "tool", "component": "Recorder"},
      "target": {"ref": "tool"},
      "mode": "Restore",
      "framing": {"CameraFOV": 5.5},
      "steps": [{"CameraPos": [1, 2, -10]}, {}],
      "onDone": [{"target": {"ref": "tool"}, "method": "Add", "arg": 3},
                 {"target": {"ref": "tool", "component": "Recorder"}, "method": "Hit"}],
      "onValue": [{"target": {"ref": "tool"}, "method": "SetLast"}]
  }}],
  "children": [
    {"id": "tool", "name": "Brush", "transform": {"position": [1, 2, 0], "rotation": 90, "scale": 2},
     "components": [{"type": "Recorder", "fields": {"tag": "brush", "other": {"ref": "root"}}}]},
    {"id": "hidden", "name": "Hidden", "active": false,
     "components": [{"type": "Recorder", "enabled": false, "fields": {"tag": "hidden"}}]}
  ]
})");

TEST_F(Templates, LoadsFieldsReferencesAndBindings) {
    TemplateLoader loader;
    Object* root = loader.Instantiate(kLevel, "level.json", nullptr);
    ASSERT_NE(root, nullptr);
    // gtest evaluates the streamed message only when the check fails, so errors()[0] is never read
    // from an empty list here.
    EXPECT_TRUE(loader.errors().empty()) << loader.errors()[0];
    auto* h = root->GetComponent<Holder>();
    Object* brush = root->Find("Brush");
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(h->target.Get(), brush);
    EXPECT_EQ(h->recorder.Get(), brush->GetComponent<Recorder>());
    EXPECT_EQ(h->mode, fx::Mode::Restore);
    EXPECT_FLOAT_EQ(h->framing.CameraFOV, 5.5f);
    EXPECT_EQ(h->framing.CameraPos, Vec3(0, 0, -10));  // absent member keeps the default
    ASSERT_EQ(h->steps.size(), 2u);
    EXPECT_EQ(h->steps[0].CameraPos, Vec3(1, 2, -10));
    EXPECT_FLOAT_EQ(h->steps[1].CameraFOV, 4.2f);  // elements built from type defaults
    EXPECT_EQ(brush->GetComponent<Recorder>()->other.Get(), root);
    EXPECT_NEAR(brush->transform().localEulerAngles().z, 90, 1e-5);
    EXPECT_EQ(brush->transform().localScale(), Vec3(2, 2, 2));
    Object* hidden = root->Find("Hidden");
    EXPECT_FALSE(hidden->activeInHierarchy());
    EXPECT_FALSE(hidden->GetComponent<Recorder>()->enabled());

    // The two bindings add up: Add puts in its constant 3 and Hit puts in 1, which makes 4.
    h->onDone.Invoke();
    EXPECT_EQ(brush->GetComponent<Recorder>()->hits, 4);
    h->onValue.Invoke(0.75f);  // no constant bound: the raised value goes through
    EXPECT_FLOAT_EQ(brush->GetComponent<Recorder>()->last, 0.75f);
}

TEST_F(Templates, OnCreateRunsInTreeOrderAfterFieldsAreSet) {
    TemplateLoader loader;
    loader.Instantiate(kLevel, "level.json", nullptr);
    // The brush's tag was already set when its OnCreate ran; the hidden one has not been created.
    std::vector<std::string> want = {"brush.create", "brush.enable"};
    // The root's Holder writes nothing to the journal, and no frame has been stepped, so there are
    // no first-frame entries either.
    EXPECT_EQ(fx::Journal(), want);
}

// One faulty document and a fragment its error must contain. The name becomes part of the gtest
// name, so it has to be unique and made of letters, digits or underscores.
struct BadCase {
    const char* name;
    const char* doc;
    const char* message;
};

class TemplateErrors : public Templates, public ::testing::WithParamInterface<BadCase> {};

TEST_P(TemplateErrors, NameFileObjectAndField) {
    TemplateLoader loader;
    loader.SetQuiet(true);
    // Required fields are checked as well, so a case about something else still has to fill
    // Holder's target; otherwise a second error would break the count of one.
    loader.SetCheckRequired(true);
    // The returned tree is dropped at once; what the test looks at is the list of errors kept in
    // the loader.
    loader.Build(json::parse(GetParam().doc), "bad.json");
    // Here the check can fail with an empty list too, so the message looks before it reads the
    // first entry.
    ASSERT_EQ(loader.errors().size(), 1u) << (loader.errors().empty() ? "" : loader.errors()[0]);
    const std::string& e = loader.errors()[0];
    EXPECT_NE(e.find("bad.json"), std::string::npos) << e;
    EXPECT_NE(e.find(GetParam().message), std::string::npos) << e;
}

// The large numbers each cross a different limit. 99999999999 fits in 64 bits but not in a 32-bit
// int, and 18446744073709551615 is 2^64 - 1, past even a signed 64-bit value. 4294967297 is 2^32 +
// 1, which would turn into 1 if it were cut to 32 bits. 1e39 is a normal double but lies past the
// largest float, about 3.4e38. In the family cases the other steps are filled in correctly, so
// that a single error remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrors,
    ::testing::Values(
        BadCase{"UnknownType", R"({"name": "A", "components": [{"type": "Nope"}]})", "A: components[0]: unknown type 'Nope'"},
        BadCase{"UnknownField", R"({"name": "A", "components": [{"type": "Recorder", "fields": {"tags": 1}}]})",
                "A (Recorder): tags: unknown field of Recorder"},
        BadCase{"BadValue", R"({"name": "A", "components": [{"type": "Recorder", "fields": {"hits": "x"}}]})",
                "hits: expected an integer"},
        BadCase{"Unresolved", R"({"name": "A", "components": [{"type": "Holder", "fields": {"target": {"ref": "zz"}}}]})",
                "target: unresolved reference 'zz'"},
        BadCase{"ListTooShort", R"({"id": "a", "name": "A", "components": [{"type": "Spots", "fields": {"spots": [{"ref": "a"}], "weights": [1]}}]})",
                "A (Spots): spots: needs at least 2 entries, has 1"},
        BadCase{"ListsNotAligned", R"({"id": "a", "name": "A", "components": [{"type": "Spots", "fields": {"spots": [{"ref": "a"}, {"ref": "a"}], "weights": [1]}}]})",
                "weights: 1 entries, but spots has 2"},
        BadCase{"TotalPastItsList",
                R"({"id": "a", "name": "A", "components": [{"type": "Totals", "fields": {"pieces": [{"ref": "a"}], "piecesTotal": 2, "slots": 1}}]})",
                "A (Totals): piecesTotal: 2, but pieces has 1 entries (it must be at most their count)"},
        BadCase{"TotalShortOfItsList",
                R"({"id": "a", "name": "A", "components": [{"type": "Totals", "fields": {"pieces": [{"ref": "a"}, {"ref": "a"}], "piecesTotal": 2, "slots": 1}}]})",
                "A (Totals): slots: 1, but pieces has 2 entries (it must be at least their count)"},
        BadCase{"TotalNotAboveItsStart",
                R"({"id": "a", "name": "A", "components": [{"type": "Totals", "fields": {"pieces": [{"ref": "a"}], "piecesTotal": 1, "slots": 1, "carried": 2}}]})",
                "A (Totals): carried: 2, but it must be above 2"},
        BadCase{"RequiredEmpty", R"({"name": "A", "components": [{"type": "Holder"}]})", "target: required field left empty"},
        BadCase{"UnknownMethod",
                R"({"id": "a", "name": "A", "components": [{"type": "Recorder"}, {"type": "Holder", "fields": {"target": {"ref": "a"}, "onDone": [{"target": {"ref": "a"}, "method": "Hot"}]}}]})",
                "unknown method 'Hot'"},
        BadCase{"WrongArg",
                R"({"id": "a", "name": "A", "components": [{"type": "Recorder"}, {"type": "Holder", "fields": {"target": {"ref": "a"}, "onDone": [{"target": {"ref": "a"}, "method": "Add", "arg": "two"}]}}]})",
                "expected a int argument"},
        BadCase{"EnumName", R"({"id": "a", "name": "A", "components": [{"type": "Holder", "fields": {"target": {"ref": "a"}, "mode": "Wipe"}}]})",
                "unknown enum value"},
        BadCase{"OutOfRange", R"({"name": "A", "components": [{"type": "Recorder", "fields": {"hits": 99999999999}}]})",
                "integer out of range"},
        // Members of the wrong type are reported, never thrown out of the load.
        BadCase{"NameNotText", R"({"name": 5})", "Object: \"name\" must be a string"},
        BadCase{"ComponentNotObject", R"({"name": "A", "components": [7]})", "A: components[0]: expected an object"},
        BadCase{"ComponentTypeNotText", R"({"name": "A", "components": [{"type": 3}]})",
                "A: components[0].type: expected a string"},
        BadCase{"RotationPastFloat", R"({"name": "A", "transform": {"rotation": 1e300}})",
                "transform.rotation: number out of range"},
        // Finite as a double, infinite as the float it becomes.
        BadCase{"PositionPastFloat", R"({"name": "A", "transform": {"position": [1e39, 0, 0]}})",
                "A: transform.position: number out of range: 1e+39"},
        BadCase{"VectorMemberPastFloat", R"({"name": "A", "transform": {"scale": {"x": -1e39}}})",
                "A: transform.scale: number out of range"},
        BadCase{"FloatArgumentPastFloat",
                R"({"id": "a", "name": "A", "components": [{"type": "Recorder"}, {"type": "Holder", "fields": {"target": {"ref": "a"}, "onValue": [{"target": {"ref": "a"}, "method": "SetLast", "arg": 1e39}]}}]})",
                "onValue[0].arg: expected a float argument"},
        BadCase{"IntArgumentPastInt",
                R"({"id": "a", "name": "A", "components": [{"type": "Recorder"}, {"type": "Holder", "fields": {"target": {"ref": "a"}, "onDone": [{"target": {"ref": "a"}, "method": "Add", "arg": 4294967297}]}}]})",
                "onDone[0].arg: expected a int argument"},
        BadCase{"EnumNumberUnknown", R"({"id": "a", "name": "A", "components": [{"type": "Holder", "fields": {"target": {"ref": "a"}, "mode": 7}}]})",
                "mode: enum value out of range: 7"},
        // A family's elements are checked one by one, each under its own template name.
        BadCase{"FamilyRequiredEmpty", R"({"id": "a", "name": "A", "components": [{"type": "Steps", "fields": {"ToolStep1": {"ref": "a"}, "ColsStep1": [{"ref": "a"}], "ColsStep2": [{"ref": "a"}], "WeightsStep1": [1], "WeightsStep2": [1]}}]})",
                "A (Steps): ToolStep3: required field left empty"},
        BadCase{"FamilyListTooShort", R"({"id": "a", "name": "A", "components": [{"type": "Steps", "fields": {"ToolStep1": {"ref": "a"}, "ToolStep3": {"ref": "a"}, "ColsStep2": [{"ref": "a"}], "WeightsStep2": [1]}}]})",
                "A (Steps): ColsStep1: needs at least 1 entries, has 0"},
        BadCase{"FamilyNotAligned", R"({"id": "a", "name": "A", "components": [{"type": "Steps", "fields": {"ToolStep1": {"ref": "a"}, "ToolStep3": {"ref": "a"}, "ColsStep1": [{"ref": "a"}], "ColsStep2": [{"ref": "a"}, {"ref": "a"}], "WeightsStep2": [1, 2], "WeightsStep1": [1, 2]}}]})",
                "A (Steps): WeightsStep1: 2 entries, but ColsStep1 has 1"},
        BadCase{"FamilyStepWithoutName", R"({"id": "a", "name": "A", "components": [{"type": "Steps", "fields": {"ToolStep1": {"ref": "a"}, "ToolStep2": {"ref": "a"}, "ToolStep3": {"ref": "a"}, "ColsStep1": [{"ref": "a"}], "ColsStep2": [{"ref": "a"}], "WeightsStep1": [1], "WeightsStep2": [1]}}]})",
                "A (Steps): ToolStep2: unknown field of Steps"},
        BadCase{"FamilyBadValue", R"({"id": "a", "name": "A", "components": [{"type": "Steps", "fields": {"ToolStep1": {"ref": "a"}, "ToolStep3": {"ref": "a"}, "ColsStep1": [{"ref": "a"}], "ColsStep2": [{"ref": "a"}], "WeightsStep1": [1], "WeightsStep2": [1], "third": "x"}}]})",
                "A (Steps): third: expected an integer"},
        BadCase{"UnsignedPastInt64", R"({"name": "A", "components": [{"type": "Recorder", "fields": {"hits": 18446744073709551615}}]})",
                "hits: integer out of range"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the two Total cases above. With two pieces, piecesTotal may be at most 2 and
// slots at least 2, so 2 and 3 pass, and piecesTotal sits exactly on its limit.
TEST_F(Templates, TotalsWithinTheirListLoadClean) {
    TemplateLoader loader;
    loader.SetQuiet(true);
    loader.Build(json::parse(R"({"id": "a", "name": "A", "components": [{"type": "Totals",
        "fields": {"pieces": [{"ref": "a"}, {"ref": "a"}], "piecesTotal": 2, "slots": 3}}]})"), "good.json");
    EXPECT_TRUE(loader.errors().empty()) << loader.errors()[0];
}

TEST_F(Templates, PrefabInstancesWithOverridesAndScopedIds) {
    prefabs["prefabs/key"] = json::parse(R"({
      "id": "key", "name": "Key",
      "components": [{"type": "Recorder", "fields": {"tag": "key", "other": {"ref": "cap"}}}],
      "children": [{"id": "cap", "name": "Cap", "components": [{"type": "Recorder", "fields": {"tag": "cap"}}]}]
    })");
    // Both instances contain an object with the id "cap", so an id inside a prefab has to be
    // resolved within its own instance; in one shared table KeyB could end up with KeyA's cap. An
    // override is written in the outer document, so its "board" is looked up there. The path "Cap"
    // starts from the instance's root.
    json doc = json::parse(R"({
      "id": "board", "name": "Board",
      "children": [
        {"prefab": "prefabs/key", "id": "k1", "name": "KeyA", "transform": {"position": [1, 0, 0]},
         "overrides": [{"path": "Cap", "component": "Recorder", "fields": {"tag": "capA", "other": {"ref": "board"}}}]},
        {"prefab": "prefabs/key", "id": "k2", "name": "KeyB", "overrides": [{"path": "Cap", "active": false}]}
      ]
    })");
    TemplateLoader loader;
    Object* board = loader.Instantiate(doc, "board.json", nullptr);
    ASSERT_TRUE(loader.errors().empty()) << loader.errors()[0];
    Object* a = board->Find("KeyA");
    Object* b = board->Find("KeyB");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->transform().localPosition(), Vec3(1, 0, 0));
    // Each instance's reference finds its own cap.
    EXPECT_EQ(a->GetComponent<Recorder>()->other.Get(), a->Find("Cap"));
    EXPECT_EQ(b->GetComponent<Recorder>()->other.Get(), b->Find("Cap"));
    EXPECT_EQ(a->Find("Cap")->GetComponent<Recorder>()->tag, "capA");
    EXPECT_EQ(a->Find("Cap")->GetComponent<Recorder>()->other.Get(), board);
    // The override for KeyA changed that instance and not the stored prefab, so KeyB's cap still
    // has the tag written there.
    EXPECT_EQ(b->Find("Cap")->GetComponent<Recorder>()->tag, "cap");
    EXPECT_FALSE(b->Find("Cap")->activeSelf());
}

TEST_F(Templates, PrefabInstanceMembersOfTheWrongTypeAreReported) {
    prefabs["prefabs/key"] = json::parse(R"({"name": "Key", "children": [{"name": "Cap"}]})");
    struct Case {
        const char* name;
        const char* doc;
        const char* message;
    } cases[] = {
        {"override not an object", R"({"prefab": "prefabs/key", "name": "K", "overrides": [5]})",
         "K: overrides[0]: expected an object"},
        {"override path not text", R"({"prefab": "prefabs/key", "name": "K", "overrides": [{"path": 1, "active": false}]})",
         "K: overrides[0]: \"path\" and \"component\" must be strings"},
        {"override index not a number", R"({"prefab": "prefabs/key", "name": "K", "overrides": [{"component": "Recorder", "index": "x"}]})",
         "K: overrides[0]"},
        {"instance id not text", R"({"prefab": "prefabs/key", "id": 4, "name": "K"})", "K: \"id\" must be a string"},
        {"instance name not text", R"({"prefab": "prefabs/key", "name": [1]})", "\"name\" must be a string"},
    };
    for (const Case& c : cases) {
        // A fresh loader for each case keeps the errors of one document from being counted in the
        // next.
        TemplateLoader loader;
        loader.SetQuiet(true);
        auto roots = loader.Build(json::parse(c.doc), "k.json");
        // A member of the wrong type costs one error but not the object: the root is still built
        // and returned.
        EXPECT_EQ(roots.size(), 1u) << c.name;
        ASSERT_EQ(loader.errors().size(), 1u) << c.name;
        EXPECT_NE(loader.errors()[0].find(c.message), std::string::npos) << c.name << ": " << loader.errors()[0];
    }
}

// A prefab that includes itself twice doubles at every level: depth alone let it grow to 2^32 objects. It stops
// at the first bound it meets, once, naming the inclusions that led there.
TEST_F(Templates, PrefabIncludingItselfTwiceStopsAtOnce) {
    prefabs["prefabs/x/A"] = json::parse(R"({"name": "A", "children": [{"prefab": "prefabs/x/A"}, {"prefab": "prefabs/x/A"}]})");
    // No cycle, but ten of the next level at each of four: 10^4 inclusions, met by the bound on those.
    for (int level = 1; level <= 4; ++level) {
        // L1 includes ten of L2, and so on down to L4, which includes ten leaves. No prefab
        // contains itself, so a check for cycles or for depth would not stop this one.
        json node = {{"name", "L" + std::to_string(level)}, {"children", json::array()}};
        for (int i = 0; i < 10; ++i)
            node["children"].push_back({{"prefab", level < 4 ? "prefabs/x/L" + std::to_string(level + 1) : "prefabs/x/leaf"}});
        prefabs["prefabs/x/L" + std::to_string(level)] = node;
    }
    // The leaf may be stored after the levels that name it, because prefabs are looked up during
    // Build.
    prefabs["prefabs/x/leaf"] = json::parse(R"({"name": "Leaf"})");
    struct Case {
        const char* prefab;
        const char* chain;
        const char* bound;
    } cases[] = {
        {"prefabs/x/A", "prefabs/x/A -> prefabs/x/A -> prefabs/x/A", "nesting too deep"},
        {"prefabs/x/L1", "prefabs/x/L1 -> prefabs/x/L2 -> prefabs/x/L3", "more than 2000 prefab inclusions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        TemplateLoader loader;
        loader.SetQuiet(true);
        json level = json::parse(R"({"name": "Level", "children": []})");
        // The level includes the prefab twice, so a loader that gave up on one branch but carried
        // on with its sibling would report a second error.
        for (int i = 0; i < 2; ++i) level["children"].push_back(json{{"prefab", c.prefab}});
        auto roots = loader.Build(level, "level.json");
        ASSERT_EQ(loader.errors().size(), 1u) << (loader.errors().empty() ? "" : loader.errors().back());
        const std::string& e = loader.errors()[0];
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the message begins with the file name.
        EXPECT_EQ(e.rfind("level.json: ", 0), 0u) << e;
        EXPECT_NE(e.find(c.bound), std::string::npos) << e;
        // The expected text gives just the first three links, as the rest of the chain follows in
        // the message. They are also the first inclusions at each level, since the tree is built
        // depth first.
        EXPECT_NE(e.find("the rest is not built (inclusions at that point: " + std::string(c.chain)), std::string::npos) << e;
        ASSERT_EQ(roots.size(), 1u);
        size_t built = 0;
        // A std::function is used because the lambda calls itself through the captured reference,
        // which a plain auto variable does not allow.
        std::function<void(const Object&)> count = [&](const Object& o) {
            ++built;
            for (size_t i = 0; i < o.childCount(); ++i) count(*o.child(i));
        };
        count(*roots[0]);
        // What was built before the bound was met is kept, and even that partial tree stays within
        // the limit on objects.
        EXPECT_LE(built, static_cast<size_t>(kMaxTemplateObjects));
    }
}

TEST_F(Templates, InclusionsAndObjectListsHaveTheirBounds) {
    prefabs["prefabs/leaf"] = json::parse(R"({"name": "Leaf"})");
    json many = json::parse(R"({"name": "Level", "children": []})");
    // The loop uses <= and so makes one inclusion more than allowed, the smallest document that
    // meets the bound.
    for (int i = 0; i <= kMaxPrefabInclusions; ++i) many["children"].push_back({{"prefab", "prefabs/leaf"}});
    TemplateLoader loader;
    loader.SetQuiet(true);
    loader.Build(many, "many.json");
    ASSERT_EQ(loader.errors().size(), 1u);
    EXPECT_NE(loader.errors()[0].find("more than " + std::to_string(kMaxPrefabInclusions) + " prefab inclusions"),
              std::string::npos) << loader.errors()[0];

    json scene = {{"scene", "S"}, {"objects", json::array()}};
    for (int i = 0; i <= kMaxTemplateObjects; ++i) scene["objects"].push_back(json::object());
    TemplateLoader sceneLoader;
    sceneLoader.SetQuiet(true);
    auto roots = sceneLoader.Build(scene, "scene.json");
    ASSERT_EQ(sceneLoader.errors().size(), 1u);
    // One object too many was asked for: the surplus one is left out, and those up to the limit
    // are still returned.
    EXPECT_EQ(roots.size(), static_cast<size_t>(kMaxTemplateObjects));
    // A real level's size is far inside both.
    prefabs["prefabs/leaf"] = json::parse(R"({"name": "Leaf", "children": [{"name": "a"}, {"name": "b"}]})");
    json fine = json::parse(R"({"name": "Level", "children": []})");
    // 300 inclusions of a three-object prefab under one root make 901 objects.
    for (int i = 0; i < 300; ++i) fine["children"].push_back({{"prefab", "prefabs/leaf"}, {"id", "l" + std::to_string(i)}});
    TemplateLoader fineLoader;
    fineLoader.SetQuiet(true);
    fineLoader.Build(fine, "fine.json");
    EXPECT_TRUE(fineLoader.errors().empty()) << fineLoader.errors()[0];
}

TEST_F(Templates, CloneRemapsInternalReferencesAndKeepsExternalOnes) {
    TemplateLoader loader;
    Object* root = loader.Instantiate(kLevel, "level.json", nullptr);
    Object* outside = engine.CreateObject("Outside");
    // The label and the reference below are changed after loading, so the copy has to come from
    // the live object and not from the template it was built from.
    root->GetComponent<Holder>()->label = "orig";
    root->Find("Brush")->GetComponent<Recorder>()->other = outside;
    Object* copy = engine.Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, root);
    auto* h = copy->GetComponent<Holder>();
    // A reference that pointed inside the original tree now points at the matching object in the
    // copy. Left as it was, the copy would act on the original's brush.
    EXPECT_EQ(h->target.Get(), copy->Find("Brush"));
    EXPECT_EQ(h->recorder.Get(), copy->Find("Brush")->GetComponent<Recorder>());
    EXPECT_EQ(h->label, "orig");
    // Outside is not part of the cloned tree and has no counterpart in it, so the reference is
    // carried over unchanged.
    EXPECT_EQ(copy->Find("Brush")->GetComponent<Recorder>()->other.Get(), outside);
    // The bound targets are remapped too: 3 + 1 lands on the copy's recorder while the original
    // stays at 0.
    h->onDone.Invoke();
    EXPECT_EQ(copy->Find("Brush")->GetComponent<Recorder>()->hits, 4);
    EXPECT_EQ(root->Find("Brush")->GetComponent<Recorder>()->hits, 0);
    EXPECT_FALSE(copy->Find("Hidden")->activeSelf());
}

// While preloading is on, each asset a template names is built once as it is read and held until released.
TEST(AssetPreload, ReferencesAreBuiltAsTheyAreReadAndHeldUntilReleased) {
    // These are static because the callback registered below stays in the catalog after the test
    // ends; captured locals would be gone by then.
    static std::vector<std::string> built;
    static std::weak_ptr<const void> lastHeld;
    built.clear();
    AssetCatalog::RegisterPreload("testkind", [](const std::string& ref) {
        built.push_back(ref);
        auto held = std::make_shared<const int>(1);
        // The test keeps a weak pointer only, so the asset lives exactly as long as the catalog
        // holds it, and expiry shows that the catalog let go.
        lastHeld = held;
        return std::shared_ptr<const void>(held);
    });
    // Reads a bare JSON string into an AssetRef and checks that the path arrives unchanged,
    // whether or not preloading builds anything.
    auto read = [](const char* name) {
        AssetRef r;
        LoadContext c;
        Codec<AssetRef>::Read(json(name), r, c, "sprite");
        EXPECT_TRUE(c.errors.empty());
        EXPECT_EQ(r.path, name);
    };
    read("testkind:a");
    EXPECT_TRUE(built.empty()) << "built while preloading was off";
    AssetCatalog::SetPreloading(true);
    // Four reads give two builds: the second "testkind:a" is already held, and "otherkind" has no
    // registered builder, which is no error.
    for (const char* name : {"testkind:a", "testkind:a", "testkind:b", "otherkind:c"}) read(name);
    EXPECT_EQ(built, (std::vector<std::string>{"testkind:a", "testkind:b"}));
    EXPECT_FALSE(lastHeld.expired());
    // The result counts the assets let go, here a and b.
    EXPECT_EQ(AssetCatalog::ReleasePreloaded(), 2u);
    EXPECT_TRUE(lastHeld.expired());
    read("testkind:a");
    // The list still holds a and b from before, so building a again makes three entries.
    EXPECT_EQ(built.size(), 3u) << "a released asset is built again when named again";
    AssetCatalog::ReleasePreloaded();
    // Preloading is a switch on the catalog and not on this test, so it is turned off again for
    // whatever runs next.
    AssetCatalog::SetPreloading(false);
}

TEST_F(Templates, SavedRecordsUseOverwriteSemantics) {
    struct Case {
        const char* name;
        const char* json;
        float fov;
        std::vector<int> levels;
        size_t errors;
    };
    // In the last case the array already has its new length when the bad element is met: 1 is
    // read, and "x" leaves the second element at 0, so the old values 1, 2, 3 do not come back.
    const Case cases[] = {
        {"missing member keeps value", R"({})", 9, {1, 2, 3}, 0},
        {"unknown member ignored", R"({"Extra": 5})", 9, {1, 2, 3}, 0},
        {"short array replaces", R"({"levels": [7]})", 9, {7}, 0},
        {"long array replaces", R"({"levels": [1, 2, 3, 4, 5]})", 9, {1, 2, 3, 4, 5}, 0},
        {"wrong type reported", R"({"CameraFOV": "wide"})", 9, {1, 2, 3}, 1},
        {"wrong element type reported", R"({"levels": [1, "x"]})", 9, {1, 0}, 1},
    };
    for (const auto& c : cases) {
        fx::Framing f;
        // 9 and 1, 2, 3 differ from the type's defaults of 4.2 and an empty list, so a kept value
        // cannot be mistaken for a reset one.
        f.CameraFOV = 9;
        f.levels = {1, 2, 3};
        LoadContext ctx;
        // In this mode an unknown member is skipped, while a value of the wrong type still counts
        // as an error.
        ctx.strict = false;
        FromJson(json::parse(c.json), f, ctx);
        EXPECT_FLOAT_EQ(f.CameraFOV, c.fov) << c.name;
        EXPECT_EQ(f.levels, c.levels) << c.name;
        EXPECT_EQ(ctx.errors.size(), c.errors) << c.name;
    }
    // Written in declared field order.
    fx::Framing f;
    // 4.199999809265137 is what the float 4.2f becomes when widened to a double for writing; the
    // value itself has not changed.
    EXPECT_EQ(ToJson(f).dump(), R"({"CameraPos":[0.0,0.0,-10.0],"CameraFOV":4.199999809265137,"levels":[]})");
}

}  // namespace

namespace {

TEST_F(Templates, BuiltThenPlacedTreesJoinTheFrameLoop) {
    // A level is built detached (to look at it first) and placed later, possibly from inside a routine.
    TemplateLoader loader;
    auto roots = loader.Build(json::parse(R"({"name": "Level", "components": [{"type": "Recorder", "fields": {"tag": "lvl"}}],
                                               "children": [{"name": "Child", "components": [{"type": "Recorder", "fields": {"tag": "kid"}}]}]})"),
                              "level.json");
    // Checked with an ASSERT because front() on an empty list below would be undefined.
    ASSERT_EQ(roots.size(), 1u);
    // The hooks wait until this call. A detached tree has written nothing to the journal, and
    // placing it runs create and enable for the parent before the child.
    Object* placed = engine.Place(std::move(roots.front()));
    placed->GetComponent<Recorder>()->logFrames = true;
    engine.Step(1);
    // Both first-frame hooks come before any frame hook. The child has no frame or late entries
    // because logFrames was turned on for the level's recorder alone.
    std::vector<std::string> want = {"lvl.create", "lvl.enable", "kid.create", "kid.enable",
                                     "lvl.first", "kid.first", "lvl.frame", "lvl.late"};
    EXPECT_EQ(fx::Journal(), want);
}

}  // namespace

namespace {
// Types of their own, so the order of registration is this test's.
class LateBase : public eng::Component {
    ENG_COMPONENT(LateBase, eng::Component)
public:
    int power = 1;
    void Boost() { power *= 2; }
    // One field and one method, so the test below can reach both through the derived type's
    // record.
    static void Reflect(eng::TypeBuilder<LateBase>& t) { t.Field(ENG_FIELD(LateBase, power)).Method("Boost", &LateBase::Boost); }
};
class LateDerived : public LateBase {
    ENG_COMPONENT(LateDerived, LateBase)
public:
    // Registers nothing of its own, so whatever works by name on a LateDerived has to be found
    // through its base record.
    static void Reflect(eng::TypeBuilder<LateDerived>&) {}
};
}  // namespace

// Fixtures register their types in every test: a second registration must leave the first record (and every
// pointer into it) alone.
TEST_F(Templates, RegisteringATypeAgainKeepsItsRecord) {
    // The registry is a singleton that outlives each test's engine, so records made here are still
    // there afterwards.
    auto& reg = TypeRegistry::Instance();
    Object* o = engine.CreateObject("Late");
    auto* c = o->AddComponent<LateDerived>();
    // Asked before its registration (no record anywhere in the chain yet), the answer must not stick.
    if (!reg.Find("LateDerived")) {
        // Skipped when this process has already registered the type, as happens when the tests are
        // repeated; the pointer is then valid from the start.
        EXPECT_EQ(c->type(), nullptr);
    }

    const TypeInfo& first = reg.Register<LateDerived>();
    const TypeInfo* base = first.base;
    // LateBase has not been registered by name at this point; registering the derived type brought
    // its base along.
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(c->type(), &first);

    const TypeInfo& again = reg.Register<LateDerived>();
    const TypeInfo& baseAgain = reg.Register<LateBase>();
    // Addresses are compared and not contents, because components and derived records hold
    // pointers to a record, and an equal copy elsewhere would leave them stale.
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(&baseAgain, base);
    EXPECT_EQ(c->type(), &first);
    EXPECT_EQ(first.base, base);
    // The records still work through the derived chain.
    EXPECT_EQ(first.methods.size() + base->methods.size(), 1u);
    // The call goes by name on a derived object and finds the base's method, which doubles power
    // from 1 to 2.
    EXPECT_TRUE(InvokeMethod(*c, "Boost"));
    EXPECT_EQ(c->power, 2);
    LoadContext ctx;
    // The field is found through the base in the same way: 7 replaces the 2 that Boost left.
    ReadComponentFields(*c, json{{"power", 7}}, ctx);
    EXPECT_TRUE(ctx.errors.empty());
    EXPECT_EQ(c->power, 7);
}

// A family loads, writes and binds per element, under the names the template uses.
TEST_F(Templates, FamiliesLoadWriteAndBindEachStep) {
    TemplateLoader loader;
    loader.SetQuiet(true);
    loader.SetCheckRequired(true);
    // ToolStep2 is missing on purpose: that family names steps 1 and 3, and the
    // FamilyStepWithoutName case above shows step 2 being refused as an unknown field.
    Object* root = loader.Instantiate(json::parse(R"({"id": "a", "name": "A", "children": [{"id": "b", "name": "B"}],
        "components": [{"type": "Steps", "fields": {"ToolStep1": {"ref": "a"}, "ToolStep3": {"ref": "b"},
            "ColsStep1": [{"ref": "a"}], "ColsStep2": [{"ref": "a"}, {"ref": "b"}], "WeightsStep1": [1], "WeightsStep2": [0.5, 2],
            "first": 4, "third": 6, "started": 0}}]})"),
                                      "steps.json", nullptr);
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(loader.errors().empty()) << loader.errors()[0];
    auto* s = root->GetComponent<fx::Steps>();
    // Elements are indexed by step number starting at 1, so ToolStep1 is tool[1] and no index
    // needs shifting by one.
    EXPECT_EQ(s->tool[1].Get(), root);
    // The storage has a place for step 2 although no template name reaches it, so it reads as an
    // empty handle.
    EXPECT_EQ(s->tool[2].Get(), nullptr);
    EXPECT_EQ(s->tool[3].Get(), root->Find("B"));
    ASSERT_EQ(s->cols[2].size(), 2u);
    EXPECT_EQ(s->cols[2][1].Get(), root->Find("B"));
    EXPECT_EQ(s->weights[2], (std::vector<float>{0.5f, 2}));
    // The hits elements go by names without a number: "first" fills step 1 and "third" step 3.
    // Step 2 has no name and keeps its 0.
    EXPECT_EQ(s->hits[1], 4);
    EXPECT_EQ(s->hits[2], 0);
    EXPECT_EQ(s->hits[3], 6);

    // A step outside the family reads empty and keeps nothing written to it.
    s->hits[0] = 9;
    s->hits[4] = 9;
    EXPECT_EQ(s->hits[0], 0);
    // std::as_const picks the read for a const family, which has to answer a step outside the
    // range just as the writable one does.
    EXPECT_EQ(std::as_const(*s).hits[4], 0);
    EXPECT_EQ(s->tool[7].Get(), nullptr);

    SaveContext save;
    // Writing a reference needs a text for the object it points to; here its name serves as the
    // id.
    save.idOf = [](const Object* o) { return o->name(); };
    const json out = WriteComponentFields(*s, save);
    std::vector<std::string> names;
    // ordered_json keeps keys in the order they were added, so this list also checks the order of
    // writing: one family after another, with its steps in rising order.
    for (auto it = out.begin(); it != out.end(); ++it) names.push_back(it.key());
    const std::vector<std::string> want = {"ToolStep1", "ToolStep3", "ColsStep1",    "ColsStep2", "WeightsStep1",
                                           "WeightsStep2", "first",  "third",        "started"};
    EXPECT_EQ(names, want);
    EXPECT_EQ(out["third"], 6);

    EXPECT_TRUE(InvokeMethod(*s, "StartStep3"));
    EXPECT_TRUE(InvokeMethod(*s, "StartStep1"));
    // A family of methods follows the same rule as the fields: a step that was not declared has no
    // name to call, and the call reports false.
    EXPECT_FALSE(InvokeMethod(*s, "StartStep2"));
    // The 31 records both the steps and their order, 3 first and then 1, and shows that the
    // refused call for step 2 left no trace.
    EXPECT_EQ(s->started, 31);
}

namespace {
// Declared wrongly on purpose: it holds two steps but gives names to steps 1 and 3.
class BadFamily : public eng::Component {
    ENG_COMPONENT(BadFamily, eng::Component)
public:
    eng::PerStep<int, 2> count;
    static void Reflect(eng::TypeBuilder<BadFamily>& t) { t.Family("Count%d", &BadFamily::count, 0, {1, 3}); }
};
}  // namespace

// A family declared with a step it does not hold is a slip of the code: said in the log, the element left out.
TEST_F(Templates, FamilyStepPastItsEndIsReported) {
    const TypeInfo& info = TypeRegistry::Instance().Register<BadFamily>();
    // Count1 is still registered, so one bad step costs its own field and not the rest of the
    // family.
    ASSERT_EQ(info.fields.size(), 1u);
    EXPECT_EQ(info.fields[0].name, "Count1");
    EXPECT_TRUE(logs.Contains("BadFamily: field Count3 declared for step 3, but its family holds steps 1 to 2"));
}
