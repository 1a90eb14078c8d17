// Level 20 (the air conditioner: the cover tapped off, bag and wrap, the coil cleaned and rinsed, the outdoor
// unit, the parts put back): its play-through is a row of the table (level_play_table.cpp); here what it
// checks beyond the table's:
//  - the fade after the coil wash is its own, shorter one;
//  - a cover part tapped again counts once, and a part number outside the cover is reported and counts nothing;
//  - a water layer index outside the lists, and a drip holder without particles, are reported; play goes on;
//  - a press on a part whose turn has not come shakes it and changes no count; the part stays where it is;
//  - a parts total past its list is reported at load naming the field, and the last step still ends with the
//    parts the list has.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/tween/tween.h"
#include "kit/basic_drag.h"
#include "levels/level20/part_placement.h"
#include "levels/level20/level20.h"
#include "shell/ui/ui_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 20;
    o.quiet = true;
    return o;
}

nlohmann::ordered_json Template() {
    std::ifstream in(eng::io::AssetDir() + "/Levels/Level20.json");
    return nlohmann::ordered_json::parse(in);
}

// The play is whole but for the errors the case expects, each naming `what`.
void ExpectWholeWithErrors(const shine::autoplay::SessionResult& r, const eng::LogCapture& log,
                           const std::vector<std::string>& what) {
    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_EQ(r.completeCalls, 1);
    EXPECT_TRUE(r.failure.empty()) << r.failure;
    const shine::autoplay::PlayExpect* expect = leveltest::PlayRowExpect("Level20");
    ASSERT_NE(expect, nullptr);
    for (const std::string& f : shine::autoplay::CheckPlay(r, *expect))
        if (f.rfind("error logged", 0) != 0) ADD_FAILURE() << f;
    ASSERT_EQ(log.Errors().size(), what.size()) << testing::PrintToString(log.Errors());
    for (const std::string& w : what) {
        bool named = false;
        for (const std::string& e : log.Errors()) named = named || e.find(w) != std::string::npos;
        EXPECT_TRUE(named) << w << " in " << testing::PrintToString(log.Errors());
    }
}

// The fade after the coil wash is the short one (0.5 s each way, 0.3 s dark): 3.1 s after the step it is
// lifting already, where the other swaps' fade (0.7 s, 0.5 s dark) would still cover the screen.
struct Level20Play : leveltest::PlayHooks {
    int frame = 0, washedAt = -1;
    float alphaAt31 = -1, alphaAt27 = -1;
    void Step(int k) override {
        if (k == 12) washedAt = frame;
    }
    void Frame(int f, eng::Engine&) override {
        frame = f;
        shine::UI_Manager* ui = shine::UI_Manager::instance.Get();
        if (washedAt < 0 || !ui || !ui->Fade_Img) return;
        if (f == washedAt + 162) alphaAt27 = ui->Fade_Img->color.a;
        if (f == washedAt + 186) alphaAt31 = ui->Fade_Img->color.a;
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_GT(alphaAt27, 0.95f) << "the swap happens under the cover";
        EXPECT_GT(alphaAt31, 0.1f);
        EXPECT_LT(alphaAt31, 0.8f) << "the fade after the wash must be its own, shorter one";
    }
};
LEVEL_PLAY_HOOKS(Level20, Level20Play);

TEST(Level20CoverParts, ATapOnAPartAlreadyOffCountsOnceAndAnUnknownPartIsReported) {
    eng::LogCapture log;
    auto o = Options();
    int after = -1;
    bool part2OpenedEarly = false;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level20* l = leveltest::Current<shine::Level20>();
        if (!l || l->isStep1Done) return;
        // Part 2 stays shut until parts 1, 3 and 4 are all off.
        if (!(l->PartIsOff(3) && l->PartIsOff(4)) && l->PartsCol.size() > 1 && l->PartsCol[1] &&
            l->PartsCol[1]->enabled())
            part2OpenedEarly = true;
        if (after < 0 && l->partsDone == 1) {
            l->PartRemmoved(1);
            l->PartRemmoved(shine::Level20::kCoverParts + 1);
            after = l->partsDone;
        }
    };
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(after, 1) << "part 1 tapped again must not count";
    EXPECT_FALSE(part2OpenedEarly);
    ExpectWholeWithErrors(r, log, {"PartRemmoved(6)"});
}

TEST(Level20WaterLayers, AnIndexOutsideTheListsAndAHolderWithoutDripsAreReportedAndPlayGoesOn) {
    auto doc = Template();
    doc["components"][0]["fields"]["DropParticles_10"][1]["particles"] = nlohmann::ordered_json::array();
    eng::LogCapture log;
    auto o = Options();
    bool poked = false;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level20* l = leveltest::Current<shine::Level20>();
        if (!l || poked || !l->isStep9Done || l->isStep10Done) return;
        poked = true;
        const int past = static_cast<int>(l->WaterLayersFadeOnComplete_10.size());
        l->EnableParticles(past);
        l->DisableParticles(-1);
        l->EnableParticles(1);  // the holder without drips still shows its water
        l->DisableParticles(1);
    };
    auto r = leveltest::PlayEdited(o, doc);

    EXPECT_TRUE(poked);
    ExpectWholeWithErrors(r, log, {"DropParticles_10[1]", "EnableParticles(3)", "DisableParticles(-1)"});
}

TEST(Level20PartPlacement, APressOnALockedPartShakesItAndCountsNothing) {
    eng::LogCapture log;
    auto o = Options();
    int pokedAt = -1, countAfter = -1;
    bool shook = false, dragged = false;
    o.afterFrame = [&](int frame, eng::Engine&) {
        shine::Level20* l = leveltest::Current<shine::Level20>();
        if (!l || l->PartDrags13.size() < 4) return;
        shine::BasicDrag* locked = l->PartDrags13[3].Get();
        if (!locked) return;
        if (pokedAt < 0 && l->currentPart == 1) {
            locked->OnPress();
            pokedAt = frame;
            shook = eng::tween::IsTweening(&locked->object());
            dragged = locked->isDragging;
        } else if (pokedAt >= 0 && countAfter < 0) {
            countAfter = l->currentPart;
        }
    };
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_GE(pokedAt, 0);
    EXPECT_TRUE(shook) << "the locked part must shake";
    EXPECT_FALSE(dragged);
    EXPECT_EQ(countAfter, 1);
    ExpectWholeWithErrors(r, log, {});
}

TEST(Level20Totals, APartsTotalPastItsListIsReportedAndTheLastStepStillEnds) {
    auto doc = Template();
    doc["components"][0]["fields"]["totalAcParts"] = 5;
    eng::LogCapture log;
    auto r = leveltest::PlayEdited(Options(), doc);
    ExpectWholeWithErrors(r, log, {"totalAcParts"});
}

}  // namespace
