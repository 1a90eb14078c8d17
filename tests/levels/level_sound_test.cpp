// Every level template's sound through the game's mixer, as a player hears it (the null backend still mixes):
//  - untouched, a level is silent but for its music until it plays a sound of its own: no source of the
//    template starts by itself when its object comes to life;
//  - played through by the scripted player, the mix never clips and sits in the target band of docs/art.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/limiter.h"
#include "engine/audio/mixer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "shell/game_manager.h"
#include "shell/level_data.h"
#include "tools/autoplay/session.h"

namespace {

// The mix target (docs/art.md): a play-through's RMS over the whole level, and its ceiling.
constexpr double kRmsLowDb = -26, kRmsHighDb = -14;  // the music bed alone measures under -26
constexpr float kPeakCeiling = 0.9f;  // -1 dBFS, the master limiter's

// Levels whose own script plays a sound before any touch, exactly these (level 39's rod comes loose by itself
// a second into its first step). Anything else before a touch is a fault: a piece taken by a tool that only
// rests on it, a source that starts with its object.
const std::map<std::string, std::vector<std::string>> kScriptedEarlySounds = {
    {"Level39.prefab", {"sound:pop"}},
};

struct Template {
    std::string file;  // under assets/Levels, or a pack level's entry (played from the pack, as the game does)
    int slot = 0;
    bool pack = false;
};

void PrintTo(const Template& t, std::ostream* os) { *os << t.file; }

// "LevelN" followed by one of `ends` ("." or "_"): N, else 0.
int SlotOf(const std::string& f, std::string_view ends) {
    int slot = 0, used = 0;
    if (std::sscanf(f.c_str(), "Level%d%n", &slot, &used) == 1 && static_cast<size_t>(used) < f.size() &&
        ends.find(f[static_cast<size_t>(used)]) != std::string_view::npos)
        return slot;
    return 0;
}

// Every template of the shipped levels, each played in its own slot (LevelN.json and LevelN_Build.json in N),
// and every level of the level asset pack (LevelN.prefab).
std::vector<Template> Templates() {
    std::vector<Template> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(eng::io::AssetDir() + "/Levels", ec)) {
        const std::string f = e.path().filename().string();
        if (f.ends_with(".json"))
            if (int slot = SlotOf(f, "._")) out.push_back({f, slot});
    }
    const std::string bundled = eng::io::AssetDir() + "/packs/level_prefabs_pack/Assets/BundledLevels";
    for (const auto& e : std::filesystem::directory_iterator(bundled, ec)) {
        const std::string f = e.path().filename().string();
        if (f.ends_with(".prefab"))
            if (int slot = SlotOf(f, ".")) out.push_back({f, slot, true});
    }
    std::sort(out.begin(), out.end(), [](const Template& a, const Template& b) {
        return a.slot != b.slot ? a.slot < b.slot : a.file < b.file;
    });
    return out;
}

std::string TestName(const testing::TestParamInfo<Template>& i) {
    return i.param.file.substr(0, i.param.file.find('.'));  // "Level4_Classic", "Level21"
}

shine::autoplay::SessionOptions Options(const Template& t) {
    shine::autoplay::SessionOptions o;
    o.level = t.slot;
    if (!t.pack) o.templatePath = eng::io::AssetDir() + "/Levels/" + t.file;
    o.quiet = true;
    return o;
}

class LevelSound : public testing::TestWithParam<Template> {
protected:
    void SetUp() override {
        auto& mixer = eng::AudioMixer::Current();
        mixer.EnableJournal(true);
        mixer.ClearJournal();
    }
    void TearDown() override { eng::AudioMixer::Current().EnableJournal(false); }
};

TEST_P(LevelSound, IsSilentButForItsMusicUntilTouched) {
    constexpr float kSeconds = 5;
    auto o = Options(GetParam());
    o.play = false;  // nobody touches the screen
    o.maxFrames = static_cast<int>(kSeconds * o.fps);
    // Sources that start as the level comes to life. One on an object the template keeps inactive is the
    // level's to start (by switching the object on), and the journal below catches it if that is too soon.
    std::vector<std::string> wakers;
    bool looked = false;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::GameManager* gm = shine::GameManager::instance.Get();
        shine::LevelData* level = gm ? gm->currentLevel.Get() : nullptr;
        if (looked || !level) return;
        looked = true;
        for (eng::AudioSource* s : level->object().GetComponentsInChildren<eng::AudioSource>(true))
            if (s->playOnAwake && s->object().activeInHierarchy()) wakers.push_back(s->object().path());
    };
    eng::LogCapture log;
    auto r = shine::autoplay::PlayLevel(o);
    ASSERT_TRUE(looked) << "the level never loaded: " << r.failure;
    EXPECT_EQ(r.playedSlot, GetParam().slot);
    EXPECT_TRUE(wakers.empty()) << "sources that play on awake: " << testing::PrintToString(wakers);

    std::vector<std::string> played;
    bool music = false;
    for (const eng::AudioEvent& e : eng::AudioMixer::Current().Journal()) {
        if (e.kind != eng::AudioEventKind::Play) continue;
        if (e.group == "Music") music = true;
        else played.push_back(e.clip + " at " + std::to_string(e.time) + " s");
    }
    EXPECT_TRUE(music) << "no music";
    std::vector<std::string> clips;
    for (const eng::AudioEvent& e : eng::AudioMixer::Current().Journal())
        if (e.kind == eng::AudioEventKind::Play && e.group != "Music") clips.push_back(e.clip);
    const auto scripted = kScriptedEarlySounds.find(GetParam().file);
    if (scripted != kScriptedEarlySounds.end()) {
        EXPECT_EQ(clips, scripted->second) << "played before any touch: " << testing::PrintToString(played);
    } else {
        EXPECT_TRUE(played.empty()) << "played before any touch: " << testing::PrintToString(played);
    }
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

TEST_P(LevelSound, PlayThroughMixStaysUnderTheCeilingAndInTheTargetBand) {
    auto o = Options(GetParam());
    eng::AudioMeter meter;
    o.onAudio = [&](const float* samples, int frames) { meter.Add(samples, static_cast<int64_t>(frames) * 2); };
    eng::LogCapture log;
    auto r = shine::autoplay::PlayLevel(o);
    ASSERT_TRUE(r.ok()) << r.failure;
    ASSERT_GT(meter.Samples(), 0);
    RecordProperty("rmsDb", std::to_string(meter.RmsDb()));
    RecordProperty("peak", std::to_string(meter.Peak()));
    EXPECT_LE(meter.Peak(), kPeakCeiling + 1e-4f);
    EXPECT_EQ(meter.Clipped(), 0);
    EXPECT_GE(meter.RmsDb(), kRmsLowDb) << "peak " << meter.Peak();
    EXPECT_LE(meter.RmsDb(), kRmsHighDb) << "peak " << meter.Peak();
}

// The set above is read from the folders: a moved folder must not leave the pack's levels unheard.
TEST(LevelSoundSet, HearsTheResourceLevelsAndThePack) {
    std::vector<int> resources, pack;
    for (const Template& t : Templates()) (t.pack ? pack : resources).push_back(t.slot);
    for (int slot = 1; slot <= 20; ++slot)
        EXPECT_NE(std::find(resources.begin(), resources.end(), slot), resources.end()) << "slot " << slot;
    EXPECT_NE(std::find(pack.begin(), pack.end(), 21), pack.end()) << "no level of the pack";
}

INSTANTIATE_TEST_SUITE_P(Templates, LevelSound, testing::ValuesIn(Templates()), TestName);

}  // namespace
