#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/physics/physics_world.h"

using namespace eng;

namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes "object:Hook(otherObject)" for every trigger and contact hook it gets.
class Probe : public Component {
    ENG_COMPONENT(Probe, Component)
public:
    std::function<void(Collider2D&)> onEnter;
    void Note(const char* hook, Collider2D& other) {
        Journal().push_back(object().name() + ":" + hook + "(" + other.object().name() + ")");
    }
    void OnTriggerEnter(Collider2D& o) override {
        Note("TriggerEnter", o);
        if (onEnter) onEnter(o);
    }
    void OnTriggerStay(Collider2D& o) override { Note("TriggerStay", o); }
    void OnTriggerExit(Collider2D& o) override { Note("TriggerExit", o); }
    void OnContactEnter(Collider2D& o) override { Note("ContactEnter", o); }
    void OnContactExit(Collider2D& o) override { Note("ContactExit", o); }
};

using Lines = std::vector<std::string>;

struct World : ::testing::Test {
    World() {
        RegisterPhysicsTypes();
        Journal().clear();
        log::SetStderrEnabled(false);
    }
    ~World() override { log::SetStderrEnabled(true); }

    Collider2D* Make(const std::string& name, Vec2 at, ColliderShape shape, bool trigger, Object* parent = nullptr) {
        Object* o = engine.CreateObject(name, parent);
        o->transform().SetLocalPosition({at.x, at.y, 0});
        o->AddComponent<Probe>();
        auto* c = o->AddComponent<Collider2D>();
        c->shape = shape;
        c->isTrigger = trigger;
        return c;
    }
    // Events of one frame.
    Lines Frame() {
        Journal().clear();
        engine.Step();
        return Journal();
    }
    LogCapture logs;
    Engine engine;
};

TEST_F(World, EnterStayExitOncePerOverlap) {
    Collider2D* tip = Make("tip", {-5, 0}, ColliderShape::Circle, true);
    Make("mud", {0, 0}, ColliderShape::Box, false);
    EXPECT_EQ(Frame(), Lines{});
    tip->transform().SetLocalPosition({-0.8f, 0, 0});
    EXPECT_EQ(Frame(), (Lines{"tip:TriggerEnter(mud)", "mud:TriggerEnter(tip)"}));
    EXPECT_EQ(Frame(), (Lines{"tip:TriggerStay(mud)", "mud:TriggerStay(tip)"}));
    tip->transform().SetLocalPosition({0.3f, 0.1f, 0});  // moves, still inside
    EXPECT_EQ(Frame(), (Lines{"tip:TriggerStay(mud)", "mud:TriggerStay(tip)"}));
    tip->transform().SetLocalPosition({5, 0, 0});
    EXPECT_EQ(Frame(), (Lines{"tip:TriggerExit(mud)", "mud:TriggerExit(tip)"}));
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(World, ContactsWhenNeitherIsATriggerAndFirstPassEnters) {
    Collider2D* a = Make("a", {0, 0}, ColliderShape::Box, false);
    Make("b", {0.5f, 0}, ColliderShape::Circle, false);
    // Already overlapping when the first pass runs.
    EXPECT_EQ(Frame(), (Lines{"a:ContactEnter(b)", "b:ContactEnter(a)"}));
    EXPECT_EQ(Frame(), Lines{}) << "contacts have no stay";
    a->isTrigger = true;  // the pair changes kind
    EXPECT_EQ(Frame(), (Lines{"a:ContactExit(b)", "b:ContactExit(a)", "a:TriggerEnter(b)", "b:TriggerEnter(a)"}));
}

TEST_F(World, SwitchingOffReportsOneExit) {
    struct Case {
        const char* name;
        std::function<void(Collider2D&)> off, on;
        Lines exits;
        bool atFrameEnd = false;  // a destroy takes effect at the end of the frame
    };
    // A disabled collider's object still listens; a deactivated or destroyed one does not.
    const Case cases[] = {
        {"disable collider", [](Collider2D& c) { c.SetEnabled(false); }, [](Collider2D& c) { c.SetEnabled(true); },
         {"gone:TriggerExit(stays)", "stays:TriggerExit(gone)"}},
        {"deactivate object", [](Collider2D& c) { c.object().SetActive(false); },
         [](Collider2D& c) { c.object().SetActive(true); }, {"stays:TriggerExit(gone)"}},
        {"deactivate parent", [](Collider2D& c) { c.object().parent()->SetActive(false); },
         [](Collider2D& c) { c.object().parent()->SetActive(true); }, {"stays:TriggerExit(gone)"}},
        // The destroyed one still takes part in the rest of its frame, then reports its exit.
        {"destroy object", [](Collider2D& c) { Destroy(&c.object()); }, nullptr,
         {"gone:TriggerStay(stays)", "stays:TriggerStay(gone)", "stays:TriggerExit(gone)"}, true},
    };
    for (const auto& k : cases) {
        Object* holder = engine.CreateObject("holder");
        Collider2D* gone = Make("gone", {0, 0}, ColliderShape::Box, true, holder);
        Collider2D* stays = Make("stays", {0.5f, 0}, ColliderShape::Box, false);
        Frame();
        Journal().clear();
        k.off(*gone);
        if (k.atFrameEnd) EXPECT_EQ(Frame(), k.exits) << k.name;
        else EXPECT_EQ(Journal(), k.exits) << k.name;
        EXPECT_EQ(Frame(), Lines{}) << k.name << ": takes part in nothing";
        EXPECT_EQ(PhysicsWorld::Get().OverlapPoint({0, 0}), stays) << k.name;
        if (k.on) {
            k.on(*gone);
            // Re-enabled, it counts as the later of the two.
            EXPECT_EQ(Frame(), (Lines{"stays:TriggerEnter(gone)", "gone:TriggerEnter(stays)"})) << k.name;
        }
        Destroy(holder);
        Destroy(&stays->object());
        engine.Step();
    }
}

TEST_F(World, OffInsideAHookExitsAfterTheEnter) {
    Collider2D* key = Make("key", {0, 0}, ColliderShape::Box, true);
    Collider2D* tip = Make("tip", {5, 0}, ColliderShape::Circle, true);
    Make("other", {0.4f, 0}, ColliderShape::Box, false);
    Frame();
    // A collision action switches its own collider off on the first touch.
    key->GetComponent<Probe>()->onEnter = [key](Collider2D& other) {
        if (other.object().name() == "tip") key->SetEnabled(false);
    };
    tip->transform().SetLocalPosition({0.2f, 0, 0});
    Lines got = Frame();
    // Both sides hear the enter, the rest of the batch goes on (the key's stay with `other` is dropped, the key
    // being off), then the exits the hook caused.
    Lines want{"key:TriggerEnter(tip)", "tip:TriggerEnter(key)", "tip:TriggerEnter(other)", "other:TriggerEnter(tip)",
               "key:TriggerExit(tip)",  "tip:TriggerExit(key)", "key:TriggerExit(other)", "other:TriggerExit(key)"};
    EXPECT_EQ(got, want);
    EXPECT_EQ(Frame(), (Lines{"tip:TriggerStay(other)", "other:TriggerStay(tip)"}));
}

TEST_F(World, OneBodyNeverPairsWithItselfAndHearsItsChildren) {
    Object* tool = engine.CreateObject("tool");
    tool->AddComponent<PhysicsBody2D>();
    tool->AddComponent<Probe>();
    tool->AddComponent<Collider2D>()->size = {2, 4};
    Collider2D* tipCol = Make("tip", {0, 1.5f}, ColliderShape::Circle, true, tool);
    tipCol->takesPresses = false;
    Make("spot", {0, 2}, ColliderShape::Box, false);
    EXPECT_EQ(Frame(), (Lines{"tool:ContactEnter(spot)", "spot:ContactEnter(tool)", "tip:TriggerEnter(spot)",
                              "tool:TriggerEnter(spot)", "spot:TriggerEnter(tip)"}));

    PhysicsWorld& w = PhysicsWorld::Get();
    EXPECT_EQ(w.BodyAt({0, 0}), tool->GetComponent<PhysicsBody2D>());
    EXPECT_EQ(w.BodyAt({0, 2.4f}), nullptr) << "the spot is on top there and has no body";
    // The tip does not take presses: a press at the tip lands on the tool.
    QueryFilter presses;
    presses.pressesOnly = true;
    auto* spotCol = engine.Find("spot")->GetComponent<Collider2D>();
    spotCol->takesPresses = false;
    EXPECT_EQ(w.OverlapPoint({0, 1.6f}, presses), tool->GetComponent<Collider2D>());
    EXPECT_EQ(w.OverlapPoint({0, 1.6f}), spotCol);
}

TEST_F(World, QueriesPutTheTopmostFirst) {
    Collider2D* back = Make("back", {0, 0}, ColliderShape::Box, false);
    Collider2D* front = Make("front", {0, 0}, ColliderShape::Circle, true);
    Collider2D* child = Make("child", {0, 0}, ColliderShape::Box, false, &back->object());
    PhysicsWorld& w = PhysicsWorld::Get();
    // Same depth: the later in the hierarchy is on top (front is a later root than back's child).
    EXPECT_EQ(w.OverlapPointAll({0.1f, 0.1f}), (std::vector<Collider2D*>{front, child, back}));
    back->transform().SetLocalPosition({0, 0, -1});  // nearer the camera, with its child
    EXPECT_EQ(w.OverlapPointAll({0.1f, 0.1f}), (std::vector<Collider2D*>{child, back, front}));
    w.SetDrawOrder([&](const Collider2D& c) { return DrawOrder{&c == front ? 5 : 0, c.transform().position().z}; });
    EXPECT_EQ(w.OverlapPoint({0.1f, 0.1f}), front);
    QueryFilter solid;
    solid.includeTriggers = false;
    EXPECT_EQ(w.OverlapPoint({0.1f, 0.1f}, solid), child);
    // A ray with no direction is a point query, topmost first.
    EXPECT_EQ(w.Raycast({0.1f, 0.1f}, {0, 0}).collider, front);

    // Ray hits by distance.
    front->object().transform().SetLocalPosition({4, 0, 0});
    auto hits = w.RaycastAll({-10, 0.2f}, {1, 0});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].distance, 9.5f, 1e-4f);
    EXPECT_EQ(hits[2].collider, front);
    EXPECT_NEAR(hits[2].point.x, 4 - std::sqrt(0.25f - 0.04f), 1e-4f);
    EXPECT_FALSE(w.Raycast({-10, 0.2f}, {1, 0}, 5));

    // A shape query.
    auto over = w.OverlapShape(physics::ShapeDesc::Box({1, 1}), physics::Affine2::TRS({3.7f, 0}, 0, {1, 1}));
    EXPECT_EQ(over, std::vector<Collider2D*>{front});
}

TEST_F(World, RotatedAndScaledParents) {
    Object* parent = engine.CreateObject("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 1, 1});
    Collider2D* c = Make("child", {1, 0}, ColliderShape::Box, false, parent);  // 1 x 1 box, offset along parent x
    c->offset = {0, 0.25f};
    // Parent x is world y (rotated 90) and doubled: the child sits at (10, 2); its offset is along parent y
    // which points to world -x, unscaled.
    EXPECT_TRUE(c->OverlapPoint({9.75f, 2.9f}));
    EXPECT_FALSE(c->OverlapPoint({10.3f, 2}));
    EXPECT_TRUE(c->OverlapPoint({9.3f, 2}));
    EXPECT_FALSE(c->OverlapPoint({9.75f, 3.1f}));
    // Moving the parent moves the collider for queries at once.
    parent->transform().SetLocalPosition({0, 0, 0});
    EXPECT_EQ(PhysicsWorld::Get().OverlapPoint({-0.25f, 2}), c);
    c->SetEnabled(false);
    EXPECT_FALSE(c->OverlapPoint({-0.25f, 2})) << "a disabled collider contains nothing";
}

TEST_F(World, ConcavePolygonFromATemplate) {
    TemplateLoader loader;
    loader.SetQuiet(true);
    Object* o = loader.Instantiate(nlohmann::ordered_json::parse(R"({
      "name": "L", "transform": {"position": [1, 1, 0]},
      "components": [{"type": "Collider2D", "fields": {
        "shape": "Polygon", "points": [[0,0],[2,0],[2,1],[1,1],[1,2],[0,2]], "isTrigger": true}}]})"),
                                   "l.json", nullptr);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(loader.errors().empty());
    auto* c = o->GetComponent<Collider2D>();
    EXPECT_TRUE(c->OverlapPoint({2.5f, 1.5f}));
    EXPECT_FALSE(c->OverlapPoint({2.5f, 2.5f})) << "the notch is outside";
    EXPECT_EQ(PhysicsWorld::Get().OverlapPoint({2.5f, 2.5f}), nullptr);
}

TEST_F(World, BadShapeIsReportedAndPlayGoesOn) {
    Collider2D* bad = Make("bowtie", {0, 0}, ColliderShape::Polygon, true);
    bad->points = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    Make("box", {0.5f, 0.5f}, ColliderShape::Box, false);
    EXPECT_EQ(Frame(), Lines{});
    ASSERT_EQ(logs.Errors().size(), 1u);
    EXPECT_NE(logs.Errors()[0].find("bowtie"), std::string::npos);
    EXPECT_NE(logs.Errors()[0].find("polygon"), std::string::npos) << logs.Errors()[0];
    Frame();
    EXPECT_EQ(logs.Errors().size(), 1u) << "reported once";
    bad->points = {{0, 0}, {1, 0}, {1, 1}};  // mended at run time
    EXPECT_EQ(Frame(), (Lines{"bowtie:TriggerEnter(box)", "box:TriggerEnter(bowtie)"}));
}

}  // namespace
