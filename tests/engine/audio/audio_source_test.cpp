// The AudioSource component in a headless engine: templates, hooks, bound methods, the frame loop.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/template.h"

namespace eng {
namespace {

// Runs a whole engine without a sound device. The order of the members matters: they are destroyed
// from the last to the first, so the engine goes before the mixer and the backend that its sources
// use.
struct AudioSourceTest : ::testing::Test {
    AudioSourceTest() {
        RegisterAudioTypes();
        // Events() reads the journal and the mute test reads the captured samples, so both are
        // switched on before a source can play.
        mixer.EnableJournal(true);
        backend.SetCapture(true);
        system = AdvanceAudioEachFrame(engine, backend);
    }
    ~AudioSourceTest() override {
        // Runs before any member is destroyed, while the engine and the backend still exist.
        engine.RemoveSystem(system);
    }
    Object* Load(const char* fields) {
        // Wraps the fields, given as the text of a JSON object, in a template of one object named
        // "Tool". The error test looks for that name in the log.
        auto doc = nlohmann::ordered_json::parse(std::string(R"({"id":"a","name":"Tool","components":[{"type":"AudioSource","fields":)") +
                                                 fields + "}]}");
        TemplateLoader loader;
        return loader.Instantiate(doc, "test", nullptr);
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        // Indexed by the journal's kind value, so the order here must match that enum.
        const char* kinds[] = {"play", "stop", "end"};
        for (auto& e : mixer.Journal()) out.push_back(std::string(kinds[int(e.kind)]) + " " + e.clip);
        return out;
    }
    LogCapture logs;
    AudioMixer mixer;
    NullAudioBackend backend{mixer};
    struct UseMixer {
        explicit UseMixer(AudioMixer& m) { AudioMixer::SetCurrent(&m); }
        ~UseMixer() { AudioMixer::SetCurrent(nullptr); }
    } useMixer{mixer};  // outlives the engine, so its sources stop on this mixer
    Engine engine;
    int system = 0;
};

TEST_F(AudioSourceTest, TemplateSourcePlaysOnAwakeAndStopsWithItsObject) {
    Object* o = Load(R"({"clip":"sound:brush_loop","loop":true,"volume":0.5,"outputGroup":"Sfx"})");
    ASSERT_TRUE(o);
    auto* src = o->GetComponent<AudioSource>();
    ASSERT_TRUE(src);
    engine.Step(30);
    EXPECT_TRUE(src->isPlaying());
    // 30 steps make half a second, so a step is 1/60 s and the tolerance is little more than one
    // step.
    EXPECT_NEAR(src->time(), 0.5, 0.02);
    o->SetActive(false);
    engine.Step(1);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(Events(), (std::vector<std::string>{"play sound:brush_loop", "stop sound:brush_loop"}));
    o->SetActive(true);  // playOnAwake plays again on every enable
    engine.Step(1);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(AudioSourceTest, FieldChangesReachTheSoundingVoice) {
    Object* o = Load(R"({"clip":"sound:brush_loop","loop":true})");
    auto* src = o->GetComponent<AudioSource>();
    engine.Step(5);
    src->mute = true;  // as a tween or game code would
    engine.Step(5);
    // Drops what was mixed before the mute took hold, so that the samples checked next must be
    // exactly zero.
    backend.ClearCapture();
    engine.Step(5);
    for (float s : backend.Captured()) ASSERT_EQ(s, 0.0f);
    EXPECT_TRUE(src->isPlaying());
    // Values above the range are clamped: 3 becomes 1.
    src->SetVolume(3.0f);
    EXPECT_EQ(src->volume, 1.0f);
}

TEST_F(AudioSourceTest, MethodsBoundByName) {
    Object* o = Load(R"({"clip":"sound:tick","playOnAwake":false})");
    auto* src = o->GetComponent<AudioSource>();
    engine.Step(2);
    EXPECT_FALSE(src->isPlaying());
    ASSERT_TRUE(InvokeMethod(*src, "Play"));
    ASSERT_TRUE(InvokeMethod(*src, "PlayOneShot", std::string("sound:pop")));
    ASSERT_TRUE(InvokeMethod(*src, "Pause"));
    // Half a second passes while paused. Both voices must survive it, as the journal below has a
    // "stop" for each and no "end".
    engine.Step(30);
    EXPECT_FALSE(src->isPlaying());
    ASSERT_TRUE(InvokeMethod(*src, "UnPause"));
    engine.Step(1);
    EXPECT_TRUE(src->isPlaying());
    ASSERT_TRUE(InvokeMethod(*src, "Stop"));
    engine.Step(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"play sound:tick", "play sound:pop", "stop sound:tick",
                                                  "stop sound:pop"}));
    // The one-shot played over the source without replacing its own clip.
    EXPECT_EQ(src->source().Clip()->name, "sound:tick");
}

TEST_F(AudioSourceTest, BadDataIsReportedAndPlayGoesOn) {
    Object* o = Load(R"({"clip":"sound:no_such_sound","outputGroup":"Voices"})");
    ASSERT_TRUE(o);
    engine.Step(2);
    auto errors = logs.Errors();
    // Both texts must occur in the same message, so an error has to name the object as well as the
    // bad value.
    auto logged = [&](const char* a, const char* b) {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(a) != std::string::npos && e.find(b) != std::string::npos;
        });
    };
    EXPECT_TRUE(logged("Tool", "no_such_sound"));
    EXPECT_TRUE(logged("Tool", "outputGroup 'Voices'"));
    EXPECT_FALSE(o->GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(AssetCatalog::Check({"sound:click"}), std::optional<bool>(true));
    EXPECT_EQ(AssetCatalog::Check({"sound:no_such_sound"}), std::optional<bool>(false));
}

}  // namespace
}  // namespace eng
