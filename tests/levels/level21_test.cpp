// Level 21 (the garden fountain): its play-through is a row of the table (level_play_table.cpp), with each
// done method called a second time right after it reported (steps 1 to 3 are ended by their counters: a second
// call must not report them again); here what it checks beyond the table's:
//  - each piece of rubbish, tapped in place, is thrown to world x 10 and reported and hidden 0.5 s after its
//    release; each leaf flies 6 to 8 units along the air stream, ends turned between -270 and -150 degrees and
//    invisible; the last leaf goes while the blower is held, and the step ends at its release;
//  - a leaf count past the leaves there are (more outlines than leaf colliders, or an air stream that knows
//    fewer leaves) is reported, naming the field, and the leaf step still ends once every leaf that can go is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/io/paths.h"
#include "kit/basic_drag.h"
#include "levels/level21/item_removal.h"
#include "levels/level21/level21.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 21;
    o.quiet = true;
    return o;
}

struct Thrown {
    float releasedAt = -1, hiddenAt = -1, xWhenHidden = 0;
};

// A leaf as it started and as it was last seen while the level lived (the scene is gone once the play ends).
struct Leaf {
    eng::Ref<eng::Object> object;
    eng::Vec3 start, end;
    float endZ = 0;
    float endAlpha = 1;
};

// Degrees folded into (-360, 0].
float Negative(float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d > 0) d -= 360;
    return d;
}

// Beyond the table's checks: the rubbish thrown off to the right and hidden on time, the leaves blown along
// the air stream, and the leaf step ending at the blower's release with no leaf left.
struct Level21Play : leveltest::PlayHooks {
    std::map<const shine::Lvl21RemoveItem*, Thrown> thrown;
    std::vector<Leaf> leaves;
    bool blowerHeldAtStep3 = true, leavesOnAtStep3 = false;

    void Frame(int, eng::Engine& engine) override {
        shine::Level21* l = leveltest::Current<shine::Level21>();
        if (!l) return;
        for (auto* item : engine.FindComponents<shine::Lvl21RemoveItem>(true)) {
            Thrown& t = thrown[item];
            if (item->isDone && t.releasedAt < 0) t.releasedAt = eng::Time::unscaledTime();
            if (!item->object().activeSelf() && t.hiddenAt < 0) {
                t.hiddenAt = eng::Time::unscaledTime();
                t.xWhenHidden = item->object().transform().position().x;
            }
        }
        if (leaves.empty())
            for (const auto& c : l->ItemsCols_3)
                if (eng::Collider2D* col = c.Get())
                    leaves.push_back({&col->object(), col->object().transform().localPosition(), {}, 0, 1});
        for (Leaf& leaf : leaves)
            if (eng::Object* obj = leaf.object.Get()) {
                leaf.end = obj->transform().localPosition();
                leaf.endZ = obj->transform().localEulerAngles().z;
                if (auto* sr = obj->GetComponent<eng::SpriteRenderer>()) leaf.endAlpha = sr->color.a;
            }
    }
    void Step(int k) override {
        shine::Level21* l = leveltest::Current<shine::Level21>();
        if (k != 3 || !l) return;
        shine::BasicDrag* blower = l->ToolStepN[3].Get();
        blowerHeldAtStep3 = blower && blower->isDragging;
        for (const auto& c : l->ItemsCols_3)
            if (eng::Collider2D* col = c.Get(); col && col->enabled()) leavesOnAtStep3 = true;
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_EQ(thrown.size(), 7u);
        for (const auto& [item, t] : thrown) {
            ASSERT_GE(t.releasedAt, 0) << "an item was never thrown";
            ASSERT_GE(t.hiddenAt, 0) << "an item was never hidden";
            EXPECT_NEAR(t.hiddenAt - t.releasedAt, shine::Lvl21RemoveItem::kReportDelay, 0.05f);
            EXPECT_NEAR(t.xWhenHidden, shine::Lvl21RemoveItem::kThrowX, 0.05f)
                << "hidden before it was off to the right";
        }
        EXPECT_FALSE(blowerHeldAtStep3) << "the leaf step ended while the blower was still held";
        EXPECT_FALSE(leavesOnAtStep3) << "the leaf step ended with a leaf left";
        ASSERT_EQ(leaves.size(), 9u);
        for (const Leaf& leaf : leaves) {
            const float moved = eng::Vec3::Distance(leaf.end, leaf.start);
            EXPECT_GE(moved, 5.99f);
            EXPECT_LE(moved, 8.01f);
            const float z = Negative(leaf.endZ);
            EXPECT_GE(z, -270.5f);
            EXPECT_LE(z, -149.5f);
            EXPECT_LT(leaf.endAlpha, 0.01f);
        }
    }
};
LEVEL_PLAY_HOOKS(Level21, Level21Play);

// The leaf step's total is the outlines' count. A count past the leaves (one outline more than there are leaf
// colliders, or the air stream's list one leaf short) is reported, naming the field, and the step still ends
// once every leaf that can go has gone instead of waiting for one that never will.
struct LeafListCase {
    const char* what;
    std::function<bool(nlohmann::ordered_json& doc)> edit;
    const char* field;  // named by every error
};

bool EditComponent(nlohmann::ordered_json& n, const char* type, const std::function<void(nlohmann::ordered_json&)>& fn) {
    if (n.contains("components"))
        for (auto& c : n["components"])
            if (c["type"] == type) {
                fn(c["fields"]);
                return true;
            }
    if (n.contains("children"))
        for (auto& ch : n["children"])
            if (EditComponent(ch, type, fn)) return true;
    return false;
}

TEST(Level21Leaves, ACountPastTheLeavesIsReportedAndTheStepStillEnds) {
    const LeafListCase cases[] = {
        {"an outline more than the leaf colliders",
         [](nlohmann::ordered_json& doc) {
             return EditComponent(doc, "Level21", [](auto& f) { f["Outlines_3"].push_back(f["Outlines_1"][0]); });
         },
         "Outlines_3"},
        {"the air stream's list one leaf short",
         [](nlohmann::ordered_json& doc) {
             return EditComponent(doc, "Lvl21LeafRemove", [](auto& f) { f["Leafs"].erase(f["Leafs"].size() - 1); });
         },
         "Leafs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ifstream in(eng::io::AssetDir() + "/packs/level_prefabs_pack/Assets/BundledLevels/Level21.prefab");
        auto doc = nlohmann::ordered_json::parse(in);
        ASSERT_TRUE(c.edit(doc));
        eng::LogCapture log;
        auto r = leveltest::PlayEdited(Options(), doc);
        EXPECT_TRUE(r.completed) << r.failure;
        EXPECT_EQ(r.stepEvents.size(), 8u);
        ASSERT_FALSE(log.Errors().empty());
        for (const std::string& e : log.Errors()) EXPECT_NE(e.find(c.field), std::string::npos) << e;
    }
}

}  // namespace
