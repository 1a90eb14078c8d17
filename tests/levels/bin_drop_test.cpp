// Rubbish into a bin for levels 2, 10 and 12: one item and one bin, each level's types that pair with its rules.
// Per level: an item let go inside the opening is taken in once and reported; outside nothing happens; a second
// release changes nothing; and what the level does its own way: where the outline goes off, into the mouth or
// onto the next place, which faults are told, and the checks of its template.
#include <ostream>
#include <string>
#include <vector>

#include "app/registration.h"
#include "engine/core/template.h"
#include "kit/hint_outline.h"
#include "levels/common/bin_drop.h"
#include "levels/level02/trash_dryer.h"
#include "levels/level10/trash.h"
#include "levels/level12/sofa_repairs.h"
#include "shell/level_data.h"
#include "tests/kit/mechanics/mech_fixture.h"

namespace shine::test {

// Stands in for the three levels: notes the reports the items send.
class BinLevel : public LevelData {
    ENG_COMPONENT(BinLevel, LevelData)
public:
    std::vector<std::string> reports;
    void TrashThrown() { reports.push_back("TrashThrown"); }
    void TrashThrownStep2() { reports.push_back("TrashThrownStep2"); }
    static void Reflect(eng::TypeBuilder<BinLevel>& t) {
        t.Method("TrashThrown", &BinLevel::TrashThrown).Method("TrashThrownStep2", &BinLevel::TrashThrownStep2);
    }
};

namespace {

using eng::Vec3;

struct Preset {
    const char* name;
    const char* itemType;
    const char* binType;
    BinDropItem* (*addItem)(eng::Object&);
    BinDropBin* (*addBin)(eng::Object&);
    const char* report;
    bool outlineOnChild;
    bool intoMouth;
    bool strict;  // a bin without its resting places, or a clip outside the list, is told
};

void PrintTo(const Preset& p, std::ostream* os) { *os << p.name; }

const Preset kPresets[] = {
    {"Level2", "Lvl2DetectBin", "Lvl2AddTrash", [](eng::Object& o) -> BinDropItem* { return o.AddComponent<Lvl2DetectBin>(); },
     [](eng::Object& o) -> BinDropBin* { return o.AddComponent<Lvl2AddTrash>(); }, "TrashThrown", false, true, false},
    {"Level10", "Lvl10DetectBin", "Lvl10AddTrash", [](eng::Object& o) -> BinDropItem* { return o.AddComponent<Lvl10DetectBin>(); },
     [](eng::Object& o) -> BinDropBin* { return o.AddComponent<Lvl10AddTrash>(); }, "TrashThrownStep2", true, false, true},
    {"Level12", "Lvl12DetectBin", "Lvl12AddTrash", [](eng::Object& o) -> BinDropItem* { return o.AddComponent<Lvl12DetectBin>(); },
     [](eng::Object& o) -> BinDropBin* { return o.AddComponent<Lvl12AddTrash>(); }, "TrashThrownStep2", true, false, false},
};

const Vec3 kMouth{2, 0.6f, 0}, kInside{2, -0.6f, 0}, kPlace0{1.6f, -0.4f, 0};

// Registration installs the game's own kit hooks: it runs before the scene installs its recorders.
struct Registered {
    Registered() {
        static const bool once = [] {
            RegisterAllTypes();
            eng::TypeRegistry::Instance().Register<BinLevel>();
            return true;
        }();
        (void)once;
    }
};

class BinDrop : private Registered, public MechanicsScene, public ::testing::WithParamInterface<Preset> {
protected:
    BinDrop() {
        level = Make("Level")->AddComponent<BinLevel>();
        eng::Object* binObj = Make("Bin", {2, 0, 0});
        bin = GetParam().addBin(*binObj);
        // Both ways in are furnished; each level's bin uses its own.
        bin->orderOfSpriteWhilePlacing = 13;
        bin->Target = Make("Mouth", kMouth, binObj);
        bin->Target2 = Make("Inside", kInside, binObj);
        bin->TrashHolder = binObj;
        bin->Targets = {Make("Place0", kPlace0, binObj), Make("Place1", {2.4f, -0.4f, 0}, binObj)};
        bin->TrashThrowClip = {{"sound:paper"}, {"sound:can"}};
        opening = Make("Opening", {2, 1, 0});
        Box(opening, {2, 1}, true)->takesPresses = false;
    }

    // An item with a sprite of its own and a look on its first child, each with a running hint outline.
    BinDropItem* Trash(int clip) {
        BasicDrag* tool = Tool("Trash", {-2, -2, 0}, {0.6f, 0.6f});
        ownSprite = tool->object().AddComponent<eng::SpriteRenderer>();
        eng::Object* look = Make("Look", {-2, -2, 0}, &tool->object());
        lookSprite = look->AddComponent<eng::SpriteRenderer>();
        tool->childSprite.push_back(lookSprite);
        ownOutline = tool->object().AddComponent<OutlinePulse>();
        lookOutline = look->AddComponent<OutlinePulse>();
        BinDropItem* d = GetParam().addItem(tool->object());
        d->thisLevel = level;
        d->Tool = tool;
        d->targetBinScript = bin;
        d->DustbinTarget = opening;
        d->clipIndex = clip;
        engine.Step();
        ownOutline->EnableAnim();
        lookOutline->EnableAnim();
        return d;
    }
    void DragAndDrop(Vec3 to) {
        eng::InputScript s(engine);
        s.Drag(0, Screen({-2, -2, 0}), Screen(to), 20, false).Release(40, Screen(to));
        engine.Step(42);
    }
    static float Distance(const eng::Object& o, Vec3 at) { return Vec3::Distance(o.transform().position(), at); }

    BinLevel* level = nullptr;
    BinDropBin* bin = nullptr;
    eng::Object* opening = nullptr;
    eng::SpriteRenderer *ownSprite = nullptr, *lookSprite = nullptr;
    OutlinePulse *ownOutline = nullptr, *lookOutline = nullptr;
};

TEST_P(BinDrop, AReleaseInsideTheOpeningTakesTheItemInOnceAndReportsIt) {
    const Preset& p = GetParam();
    BinDropItem* d = Trash(1);
    eng::Object& item = d->Tool->object();
    DragAndDrop({2, 1, 0});
    EXPECT_TRUE(d->isPlaced);
    EXPECT_FALSE(d->isInsideCollider);
    EXPECT_TRUE(d->Tool->isPlacedCannotMove);
    EXPECT_EQ(level->reports, std::vector<std::string>{p.report});
    // The outline goes off where the level keeps it; the other sprite's is left alone.
    EXPECT_EQ(ownOutline->isEnabled, p.outlineOnChild);
    EXPECT_EQ(lookOutline->isEnabled, !p.outlineOnChild);
    const int pressHaptics = mediumImpacts;
    EXPECT_GE(pressHaptics, 1);

    engine.Run(1.0f);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].source, 2);
    EXPECT_EQ(sounds[0].clip, "sound:can");
    EXPECT_FLOAT_EQ(sounds[0].delay, 0);
    EXPECT_EQ(mediumImpacts, pressHaptics + 1);
    eng::SpriteRenderer* sorted = p.intoMouth ? ownSprite : lookSprite;  // drawn inside the bin's mask
    EXPECT_EQ(sorted->sortingOrder, 13);
    EXPECT_EQ(sorted->maskInteraction, eng::MaskInteraction::VisibleInsideMask);
    if (p.intoMouth) {
        // Through the mouth, shrunk to nothing on the point inside, then switched off.
        EXPECT_NEAR(Distance(item, kInside), 0, 1e-3f);
        EXPECT_NEAR(item.transform().localScale().x, 0, 1e-3f);
        EXPECT_FALSE(item.activeSelf());
        EXPECT_EQ(bin->trashNo, 0);
    } else {
        EXPECT_EQ(item.parent(), &bin->object());
        EXPECT_NEAR(Distance(item, kPlace0), 0, 1e-3f);
        EXPECT_TRUE(item.activeSelf());
        EXPECT_EQ(bin->trashNo, 1);
    }

    d->PlaceItemInBin();  // a second release
    engine.Run(1.0f);
    EXPECT_EQ(level->reports.size(), 1u);
    EXPECT_EQ(sounds.size(), 1u);
    EXPECT_EQ(mediumImpacts, pressHaptics + 1);
    EXPECT_EQ(bin->trashNo, p.intoMouth ? 0 : 1);
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_P(BinDrop, AReleaseOutsideTheOpeningLeavesItemAndBinAsTheyWere) {
    BinDropItem* d = Trash(0);
    eng::Object& item = d->Tool->object();
    DragAndDrop({-2, 2, 0});
    engine.Run(1.0f);
    EXPECT_FALSE(d->isPlaced);
    EXPECT_FALSE(d->Tool->isPlacedCannotMove);
    EXPECT_TRUE(level->reports.empty());
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(ownOutline->isEnabled);
    EXPECT_TRUE(lookOutline->isEnabled);
    EXPECT_EQ(item.parent(), nullptr);
    EXPECT_TRUE(item.activeSelf());
    EXPECT_EQ(bin->trashNo, 0);
}

// A bin without its way in (no mouth, or no resting places) and a clip outside the list: the item is still
// taken and reported; only the strict bin tells of it.
TEST_P(BinDrop, ABinMissingItsWayInKeepsPlayGoing) {
    const Preset& p = GetParam();
    bin->Target = nullptr;
    bin->Targets.clear();
    BinDropItem* d = Trash(5);
    DragAndDrop({2, 1, 0});
    engine.Run(1.0f);
    EXPECT_TRUE(d->isPlaced);
    EXPECT_EQ(level->reports.size(), 1u);
    EXPECT_TRUE(sounds.empty());
    EXPECT_NEAR(Distance(d->Tool->object(), {2, 1, 0}), 0, 0.2f);  // left where it was let go
    ASSERT_EQ(logs.Errors().size(), p.strict ? 1u : 0u);
    ASSERT_EQ(logs.Warnings().size(), p.strict ? 1u : 0u);
    if (p.strict) {
        EXPECT_NE(logs.Errors()[0].find(std::string(p.binType) + " on "), std::string::npos) << logs.Errors()[0];
        EXPECT_NE(logs.Errors()[0].find("Targets has no resting place 0"), std::string::npos) << logs.Errors()[0];
        EXPECT_NE(logs.Warnings()[0].find("clipIndex 5"), std::string::npos) << logs.Warnings()[0];
    }
}

// An item with no level is told, naming the item and the field; the bin still takes it in.
TEST_P(BinDrop, AnItemWithoutItsLevelSaysSoAndIsStillTakenIn) {
    BinDropItem* d = Trash(0);
    d->thisLevel = nullptr;
    DragAndDrop({2, 1, 0});
    engine.Run(1.0f);
    EXPECT_TRUE(d->isPlaced);
    EXPECT_EQ(sounds.size(), 1u);
    ASSERT_EQ(logs.Errors().size(), 1u);
    EXPECT_NE(logs.Errors()[0].find("thisLevel"), std::string::npos) << logs.Errors()[0];
    EXPECT_NE(logs.Errors()[0].find("Trash"), std::string::npos) << logs.Errors()[0];
}

// Each level's bin type holds only the fields of its way in, and its template is checked for them; the item's
// bin field takes that level's bin type.
TEST_P(BinDrop, EachLevelsTemplateIsCheckedForItsOwnWayIn) {
    const Preset& p = GetParam();
    const eng::TypeInfo* type = eng::TypeRegistry::Instance().Find(p.binType);
    ASSERT_NE(type, nullptr);
    auto has = [type](const char* field) {
        for (const eng::FieldInfo* f : type->AllFields())
            if (f->name == field) return true;
        return false;
    };
    for (const char* f : {"Target", "Target2"}) EXPECT_EQ(has(f), p.intoMouth) << f;
    for (const char* f : {"Targets", "TrashHolder", "trashNo"}) EXPECT_EQ(has(f), !p.intoMouth) << f;

    const std::string doc = std::string(R"({"id": "lvl", "name": "Level", "components": [{"type": "BinLevel"}],
      "children": [
        {"id": "bin", "name": "Bin", "components": [{"type": ")") + p.binType + R"("}]},
        {"id": "item", "name": "Item", "components": [{"type": "BasicDrag"}, {"type": ")" + p.itemType +
                            R"(", "fields": {"targetBinScript": {"ref": "bin", "component": ")" + p.binType +
                            R"("}, "Tool": {"ref": "item", "component": "BasicDrag"}, "DustbinTarget": {"ref": "bin"}}}]}]})";
    eng::TemplateLoader loader;
    loader.SetQuiet(true);
    loader.SetCheckRequired(true);
    loader.Build(nlohmann::ordered_json::parse(doc), "bin.json");
    const std::string bin = std::string("Bin (") + p.binType + "): ";
    std::vector<std::string> expected = {std::string("Item (") + p.itemType + "): thisLevel: required field left empty"};
    if (p.intoMouth) {
        expected.push_back(bin + "Target: required field left empty");
        expected.push_back(bin + "Target2: required field left empty");
    } else {
        expected.push_back(bin + "Targets: needs at least 1 entries, has 0");
        expected.push_back(bin + "TrashHolder: required field left empty");
    }
    std::string all;
    for (auto& e : loader.errors()) all += e + "\n";
    ASSERT_EQ(loader.errors().size(), expected.size()) << all;
    for (const std::string& e : expected) EXPECT_NE(all.find(e), std::string::npos) << e << "\n" << all;
}

INSTANTIATE_TEST_SUITE_P(Presets, BinDrop, ::testing::ValuesIn(kPresets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shine::test
