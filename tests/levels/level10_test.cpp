// Level 10 (the washing machine): its play-through is a row of the table (level_play_table.cpp); here what it
// checks beyond the table's, a fault of the template, and the bin on its own.
//  - The counters called again after their step change nothing.
//  - Totals the template can never reach (or below 1) are told once each and the step counts its pieces.
//  - The bin fills its resting places in turn and wraps; a bin without any keeps the piece and says so.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/io/paths.h"
#include "levels/level10/level10.h"
#include "levels/level10/trash.h"
#include "levels/register_levels.h"
#include "tests/kit/mechanics/mech_fixture.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

// On the frame after steps 2, 3 and 9 reported (right after their done method was called again), their
// counter is called once more: it must change nothing.
struct Level10Play : leveltest::PlayHooks {
    int reported = 0;     // the step that reported, until the next frame
    std::string recount;  // what a counter called after its step changed
    void Frame(int, eng::Engine&) override {
        shine::Level10* l = leveltest::Current<shine::Level10>();
        if (!l || reported == 0) return;
        struct Counter {
            int k;
            const char* method;
            int shine::Level10::*count;
        };
        for (const Counter& c : {Counter{2, "TrashThrownStep2", &shine::Level10::trashThrown},
                                 Counter{3, "CockroachRemovedStep3", &shine::Level10::cockroachesThrown},
                                 Counter{9, "PatchAddStep9", &shine::Level10::patchPlaced}}) {
            if (c.k != reported) continue;
            const int before = l->*c.count;
            eng::InvokeMethod(*l, c.method);
            if (l->*c.count != before) recount += std::string(c.method) + " counted after its step; ";
        }
        reported = 0;
    }
    void Step(int k) override { reported = k; }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_TRUE(recount.empty()) << recount;
    }
};
LEVEL_PLAY_HOOKS(Level10, Level10Play);

// A template whose totals no play can meet would leave steps 2, 3 and 9 waiting for ever (or end them at the
// first piece): each is named once and its step counts the pieces it has.
TEST(Level10Totals, UnreachableTotalsAreToldAndThePiecesCounted) {
    const shine::autoplay::PlayExpect* expect = leveltest::PlayRowExpect("Level10");
    ASSERT_NE(expect, nullptr);
    std::ifstream in(eng::io::AssetDir() + "/Levels/Level10.json");
    auto doc = nlohmann::ordered_json::parse(in);
    auto& fields = doc["components"][0]["fields"];
    const int trash = static_cast<int>(fields["AllTrash"].size());
    const int roaches = static_cast<int>(fields["AllCockroachesCols"].size());
    const int patches = static_cast<int>(fields["ToolStep9Patches"].size());
    fields["trashTotal"] = trash + 3;
    fields["cockroachesTotal"] = 0;
    fields["patchTotal"] = -1;

    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 10;
    o.quiet = true;
    int counted[3] = {-1, -1, -1};
    o.onStepEvent = [&](int k) {
        shine::Level10* l = leveltest::Current<shine::Level10>();
        if (!l) return;
        if (k == 2) counted[0] = l->trashThrown;
        if (k == 3) counted[1] = l->cockroachesThrown;
        if (k == 9) counted[2] = l->patchPlaced;
    };
    auto r = leveltest::PlayEdited(o, doc);

    EXPECT_TRUE(r.completed) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, *expect))
        if (f.find("error") == std::string::npos) ADD_FAILURE() << f;
    ASSERT_EQ(log.Errors().size(), 3u) << testing::PrintToString(log.Errors());
    const char* named[] = {"trashTotal is", "cockroachesTotal is 0", "patchTotal is -1"};
    for (int i = 0; i < 3; ++i) EXPECT_NE(log.Errors()[size_t(i)].find(named[i]), std::string::npos) << log.Errors()[size_t(i)];
    EXPECT_EQ(counted[0], trash);
    EXPECT_EQ(counted[1], roaches);
    EXPECT_EQ(counted[2], patches);
}

}  // namespace

namespace shine::test {
namespace {

using eng::Vec3;

struct Level10Bin : MechanicsScene {
    Level10Bin() { RegisterLevelTypes(); }

    Lvl10AddTrash* MakeBin(int places) {
        eng::Object* binObj = Make("Bin", {2, 0, 0});
        auto* bin = binObj->AddComponent<Lvl10AddTrash>();
        bin->orderOfSpriteWhilePlacing = 13;
        bin->TrashHolder = binObj;
        for (int i = 0; i < places; ++i) bin->Targets.push_back(Make("Place" + std::to_string(i), {1.5f + 0.5f * float(i), -0.5f, 0}, binObj));
        bin->TrashThrowClip = {{"sound:paper"}, {"sound:can"}};
        return bin;
    }
    // A piece with its look on a child, dropped in by hand (the detector's part is the kit's drop test).
    eng::Object* Piece(const std::string& name, Vec3 at) {
        BasicDrag* item = Tool(name, at, {0.5f, 0.5f});
        eng::Object* look = Make(name + "Look", at, &item->object());
        item->childSprite.push_back(look->AddComponent<eng::SpriteRenderer>());
        return &item->object();
    }
};

TEST_F(Level10Bin, PiecesTakeTheRestingPlacesInTurnAndTheThirdWrapsToTheFirst) {
    Lvl10AddTrash* bin = MakeBin(2);
    eng::Object* pieces[] = {Piece("A", {-2, 2, 0}), Piece("B", {-2, -2, 0}), Piece("C", {0, 3, 0})};
    engine.Step();
    for (int i = 0; i < 3; ++i) bin->PlaceItem(pieces[i], i % 2);
    engine.Run(0.5f);
    const Vec3 place0 = bin->Targets[0]->transform().position(), place1 = bin->Targets[1]->transform().position();
    EXPECT_NEAR(Vec3::Distance(pieces[0]->transform().position(), place0), 0, 1e-3f);
    EXPECT_NEAR(Vec3::Distance(pieces[1]->transform().position(), place1), 0, 1e-3f);
    EXPECT_NEAR(Vec3::Distance(pieces[2]->transform().position(), place0), 0, 1e-3f);  // not the nearest: next in turn
    EXPECT_EQ(bin->trashNo, 1);
    for (eng::Object* p : pieces) {
        EXPECT_EQ(p->parent(), &bin->object());
        auto* look = p->GetComponent<BasicDrag>()->childSprite[0].Get();
        EXPECT_EQ(look->sortingOrder, 13);
        EXPECT_EQ(look->maskInteraction, eng::MaskInteraction::VisibleInsideMask);
    }
    ASSERT_EQ(sounds.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sounds[i].source, 2);
        EXPECT_EQ(sounds[i].clip, i % 2 ? "sound:can" : "sound:paper");
        EXPECT_FLOAT_EQ(sounds[i].delay, 0);
    }
    EXPECT_EQ(mediumImpacts, 3);
}

TEST_F(Level10Bin, ABinWithoutRestingPlacesOrAClipOutsideItsListKeepsPlayGoing) {
    Lvl10AddTrash* bin = MakeBin(0);
    eng::Object* piece = Piece("A", {-2, 2, 0});
    engine.Step();
    bin->PlaceItem(piece, 5);
    engine.Run(0.5f);
    EXPECT_NEAR(Vec3::Distance(piece->transform().position(), {-2, 2, 0}), 0, 1e-3f);
    EXPECT_EQ(bin->trashNo, 0);
    EXPECT_EQ(logs.Errors().size(), 1u);
    EXPECT_EQ(logs.Warnings().size(), 1u);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(mediumImpacts, 1);
}

}  // namespace
}  // namespace shine::test
