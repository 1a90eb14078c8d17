// Level 10 (the washing machine) played by the scripted player in the real game scene, headless, and its bin
// on its own.
//  - Every step reported once and in order although each done method is called again on the next frame (a
//    template event firing twice); the counters called again after their step changes nothing; the step
//    table's delays (3.1 s over the turn after step 7, 4.5 s to the end); one HUD advance per later step.
//  - Totals the template can never reach (or below 1) are told once each and the step counts its pieces.
//  - The bin fills its resting places in turn and wraps; a bin without any keeps the piece and says so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/io/paths.h"
#include "levels/level10/level10.h"
#include "levels/level10/trash.h"
#include "levels/register_levels.h"
#include "shell/game_manager.h"
#include "tests/kit/mechanics/mech_fixture.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

namespace fs = std::filesystem;
using shine::autoplay::PlayExpect;
using shine::autoplay::VariantPick;

// From each step's event to the next step's HUD advance; the last to the completion.
const PlayExpect kSteps{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 1, 1, 0.5f, 0.5f, 1, 3.1f, 1, 0.5f, 4.5f}};

class Level10PlayThrough : public testing::TestWithParam<VariantPick> {};

TEST_P(Level10PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 10;
    o.quiet = true;
    o.player.variants = GetParam();
    o.player.seed = 3;
    int refire = 0;
    std::string recount;  // what a counter called after its step changed
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level10* l = leveltest::Current<shine::Level10>();
        if (!l || refire == 0) return;
        eng::InvokeMethod(*l, "Step" + std::to_string(refire) + "Done");
        struct Counter {
            int k;
            const char* method;
            int shine::Level10::*count;
        };
        for (const Counter& c : {Counter{2, "TrashThrownStep2", &shine::Level10::trashThrown},
                                 Counter{3, "CockroachRemovedStep3", &shine::Level10::cockroachesThrown},
                                 Counter{9, "PatchAddStep9", &shine::Level10::patchPlaced}}) {
            if (c.k != refire) continue;
            const int before = l->*c.count;
            eng::InvokeMethod(*l, c.method);
            if (l->*c.count != before) recount += std::string(c.method) + " counted after its step; ";
        }
        refire = 0;
    };
    o.onStepEvent = [&](int k) { refire = k; };
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, "Level10");
    EXPECT_EQ(r.playedSlot, 10);
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kSteps)) ADD_FAILURE() << f;
    EXPECT_TRUE(recount.empty()) << recount;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

INSTANTIATE_TEST_SUITE_P(Variants, Level10PlayThrough, testing::Values(VariantPick::First, VariantPick::Random),
                         [](const testing::TestParamInfo<VariantPick>& i) {
                             return std::string(i.param == VariantPick::First ? "First" : "Random");
                         });

// A template whose totals no play can meet would leave steps 2, 3 and 9 waiting for ever (or end them at the
// first piece): each is named once and its step counts the pieces it has.
TEST(Level10Totals, UnreachableTotalsAreToldAndThePiecesCounted) {
    std::ifstream in(eng::io::AssetDir() + "/Levels/Level10.json");
    auto doc = nlohmann::json::parse(in);
    auto& fields = doc["components"][0]["fields"];
    const int trash = static_cast<int>(fields["AllTrash"].size());
    const int roaches = static_cast<int>(fields["AllCockroachesCols"].size());
    const int patches = static_cast<int>(fields["ToolStep9Patches"].size());
    fields["trashTotal"] = trash + 3;
    fields["cockroachesTotal"] = 0;
    fields["patchTotal"] = -1;
    std::string dir = (fs::temp_directory_path() / "shine-l10-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(dir.data()));
    const std::string path = dir + "/Level10_Totals.json";
    std::ofstream(path) << doc.dump();

    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 10;
    o.quiet = true;
    o.templatePath = path;
    int counted[3] = {-1, -1, -1};
    o.onStepEvent = [&](int k) {
        shine::Level10* l = leveltest::Current<shine::Level10>();
        if (!l) return;
        if (k == 2) counted[0] = l->trashThrown;
        if (k == 3) counted[1] = l->cockroachesThrown;
        if (k == 9) counted[2] = l->patchPlaced;
    };
    auto r = shine::autoplay::PlayLevel(o);
    fs::remove_all(dir);

    EXPECT_TRUE(r.completed) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kSteps))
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
