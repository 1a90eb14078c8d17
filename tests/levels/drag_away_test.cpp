// The drag-away item of levels 26 and 38 in a bare scene: a real drag throws the item out and reports it
// 0.3 s later, a short press and release or an item that never showed its held look throws nothing, and the
// two levels' items differ only in what the press does to the hint outline.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/template.h"
#include "kit/hint_outline.h"
#include "levels/common/drag_away.h"
#include "tests/kit/mechanics/mech_fixture.h"

namespace shine::test {
namespace {

struct DragAway : MechanicsScene {
    DragAway() {
        auto& r = eng::TypeRegistry::Instance();
        r.Register<BasicDrag>();
        r.Register<Lvl26RemoveItem>();
        r.Register<Level38_Itempick>();
    }

    // An item at the origin with its sprite and pulsing outline, the component on the item itself.
    template <class Item> Item* Make26or38(bool withPickSprite = true) {
        BasicDrag* d = Tool("Item", {0, 0, 0});
        auto* sr = d->object().AddComponent<eng::SpriteRenderer>();
        sr->sprite.path = "art:test/item";
        outline = d->object().AddComponent<OutlinePulse>();
        auto* c = d->object().AddComponent<Item>();
        c->Tool = d;
        c->Outline = outline;
        c->itemRend = sr;
        if (withPickSprite) c->pick_sp.path = "art:test/item_held";
        c->Clip.path = "sound:whoosh";
        done.Listen(c->OnComplete);
        taps.Listen(c->OnTap);
        engine.Step(1);
        outline->EnableAnim();
        return c;
    }
    // Press on the item, move `pixels` to the left (inside the clamps) over 10 frames and let go.
    void DragBy(float pixels, int from = 0) {
        eng::InputScript s(engine);
        const eng::Vec2 p = Screen({0, 0, 0});
        s.Drag(from, p, {p.x - pixels, p.y}, 10);
        engine.Step(from + 12);
    }

    OutlinePulse* outline = nullptr;
    Counter done, taps;
};

TEST_F(DragAway, ADragOf25PixelsOrMoreThrowsTheItemOutAndReportsIt) {
    auto* c = Make26or38<Lvl26RemoveItem>();
    eng::Object* item = &c->object();
    DragBy(60);
    EXPECT_TRUE(c->isDone);
    EXPECT_EQ(taps.count, 1);
    EXPECT_EQ(c->itemRend->sprite.path, "art:test/item_held") << "the held look from the drag's first frame";
    EXPECT_FALSE(outline->isEnabled);
    EXPECT_FALSE(c->Tool->canDrag);
    EXPECT_TRUE(c->Tool->isPlacedCannotMove);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].clip, "sound:whoosh");
    EXPECT_GE(sounds[0].source, 0);
    EXPECT_LE(sounds[0].source, 3);
    EXPECT_FLOAT_EQ(sounds[0].delay, 0.1f);
    // Reported 0.3 s after the release, hidden at 0.5 s out at world x 10.
    engine.Run(0.25f);
    EXPECT_EQ(done.count, 0);
    engine.Run(0.1f);
    EXPECT_EQ(done.count, 1);
    EXPECT_TRUE(item->activeSelf()) << "still flying when the level hears of it";
    engine.Run(0.2f);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_NEAR(item->transform().position().x, 10, 1e-3f);
    // A second release (forced through the handlers) changes nothing.
    c->OnToolGrabbed();
    c->OnToolReleased();
    c->TriggerRemoval();
    engine.Run(1);
    EXPECT_EQ(done.count, 1);
    EXPECT_EQ(taps.count, 1);
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(DragAway, AShortDragOrNoHeldLookThrowsNothing) {
    struct Case {
        const char* name;
        bool level38;
        bool pickSprite;
        float pixels;
        bool outlineAfter;  // the hint outline once the finger is up
    };
    const Case cases[] = {
        {"level 26, short: the press stopped the outline and it stays off", false, true, 10, false},
        {"level 38, short: the outline stays as it was", true, true, 10, true},
        {"level 26, no held look: the outline pulses again", false, false, 60, true},
        {"level 38, no held look: the outline pulses again", true, false, 60, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        done.count = taps.count = 0;
        sounds.clear();
        DragAwayItem* c = k.level38 ? static_cast<DragAwayItem*>(Make26or38<Level38_Itempick>(k.pickSprite))
                                    : Make26or38<Lvl26RemoveItem>(k.pickSprite);
        DragBy(k.pixels);
        engine.Run(1);
        EXPECT_FALSE(c->isDone);
        EXPECT_EQ(taps.count, 1);
        EXPECT_EQ(done.count, 0);
        EXPECT_TRUE(sounds.empty());
        EXPECT_TRUE(c->object().activeSelf());
        EXPECT_TRUE(c->Tool->canDrag) << "the item stays in play";
        EXPECT_EQ(outline->isEnabled, k.outlineAfter);
        engine.Destroy(&c->object());
        engine.Step(1);
    }
}

TEST_F(DragAway, AtTheLevel38PressTheOutlineKeepsPulsingUntilTheThrow) {
    auto* c = Make26or38<Level38_Itempick>();
    eng::InputScript s(engine);
    const eng::Vec2 p = Screen({0, 0, 0});
    s.Drag(0, p, {p.x - 60, p.y}, 10);
    engine.Step(5);
    EXPECT_TRUE(c->Tool->isDragging);
    EXPECT_TRUE(outline->isEnabled);
    engine.Step(7);
    EXPECT_TRUE(c->isDone);
    EXPECT_FALSE(outline->isEnabled);
}

TEST_F(DragAway, AComponentDestroyedBeforeItsItemTakesItsHandlersWithIt) {
    auto* c = Make26or38<Lvl26RemoveItem>();
    BasicDrag* d = c->Tool.Get();
    const size_t downs = d->OnMouseDownEvent.Count(), ups = d->OnMouseUpEvent.Count();
    engine.Destroy(c);
    engine.Step(1);
    EXPECT_EQ(d->OnMouseDownEvent.Count(), downs - 1);
    EXPECT_EQ(d->OnMouseUpEvent.Count(), ups - 1);
    DragBy(60);  // the item's own drag goes on as before
    EXPECT_TRUE(d->canDrag);
    EXPECT_TRUE(d->object().activeSelf());
}

TEST_F(DragAway, AnItemWithoutItsHeldLookIsReportedByTheChecker) {
    for (const char* type : {"Lvl26RemoveItem", "Level38_Itempick"})
        for (bool held : {false, true}) {
            SCOPED_TRACE(std::string(type) + (held ? " with" : " without") + " its held look");
            eng::TemplateLoader loader;
            loader.SetQuiet(true);
            loader.SetCheckRequired(true);
            const std::string doc = std::string(R"({"id": "a", "name": "Pillow", "components": [{"type": "BasicDrag"},
                {"type": ")") + type + R"(", "fields": {"Tool": {"ref": "a"})" +
                                    (held ? R"(, "pick_sp": "art:test/held")" : "") + "}}]}";
            loader.Build(nlohmann::ordered_json::parse(doc), "bed.json");
            if (held) {
                EXPECT_TRUE(loader.errors().empty()) << testing::PrintToString(loader.errors());
                continue;
            }
            ASSERT_EQ(loader.errors().size(), 1u) << testing::PrintToString(loader.errors());
            EXPECT_NE(loader.errors()[0].find("Pillow (" + std::string(type) + "): pick_sp"), std::string::npos)
                << loader.errors()[0];
        }
}

}  // namespace
}  // namespace shine::test
