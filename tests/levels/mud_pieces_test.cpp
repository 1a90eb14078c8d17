// The scrub-away piece family's later kin: the fall sound's clip, cooldown and haptic, the tape pieces, and
// burst copies that go once spent. Sounds and haptics are read through the kit's hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"
#include "engine/render/render_system.h"
#include "engine/render/renderers.h"
#include "engine/tween/object_tweens.h"
#include "kit/kit_services.h"
#include "levels/common/mud_pieces.h"

namespace shine {
namespace {

// A tool head of the family with the rules under test; it keeps the clock of its fall sounds.
class Head : public eng::Component {
    ENG_COMPONENT(Head, eng::Component)
public:
    MudRules rules;
    eng::Ref<eng::Object> particles;
    std::vector<eng::Ref<eng::SpriteRenderer>> muds;
    std::vector<eng::AssetRef> clips{{"sound:hit"}, {"sound:fall"}};
    eng::EditorEvent OnComplete;
    float lastSfxTime = 0;
    void Knock(int i) {
        MudKnock k{this, particles, {}, muds, clips, &OnComplete, {}};
        k.lastSfxTime = &lastSfxTime;
        mud::Remove(k, rules, i);
    }
    static void Reflect(eng::TypeBuilder<Head>&) {}
};

struct Event {
    std::string what;  // "haptic" or the clip's path
    int source = -1;
};

class MudPieces : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = [] {
            eng::RegisterCoreTypes();
            eng::RegisterPhysicsTypes();
            eng::RegisterRenderTypes();
            eng::TypeRegistry::Instance().Register<Head>();
            RegisterMudPieceTypes();
            return true;
        }();
        (void)registered;
        eng::tween::Install(engine);
        KitHooks h;
        h.playSfx = [this](int source, const eng::AssetRef& clip, float) { events.push_back({clip.path, source}); };
        h.mediumImpact = [this] { events.push_back({"haptic"}); };
        InstallKitHooks(h);
        head = engine.CreateObject("Head")->AddComponent<Head>();
        head->OnComplete.AddListener(eng::HandlerKey{this, "report"}, [this] { ++reports; });
        for (int i = 0; i < 2; ++i) {
            eng::Object* piece = engine.CreateObject("Piece" + std::to_string(i));
            piece->AddComponent<eng::Collider2D>();
            head->muds.push_back(piece->AddComponent<eng::SpriteRenderer>());
        }
        engine.Step(2);
    }
    void TearDown() override { ResetKitHooks(); }

    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& e : events) n += e.what == what;
        return n;
    }

    eng::Engine engine;
    eng::LogCapture log;
    Head* head = nullptr;
    std::vector<Event> events;
    int reports = 0;
};

// Two pieces knocked 0.1 s apart fall 0.1 s apart: the later levels' cooldown of 0.25 s keeps the second fall
// silent, and their fall sound is clip 0 with a haptic; today's members play clip 1 at every fall.
TEST_F(MudPieces, TheFallSoundFollowsItsClipCooldownAndHaptic) {
    struct Case {
        const char* name;
        MudRules rules;
        int fallSounds;
        const char* fallClip;
        int haptics;  // hits and falls
    };
    const Case cases[] = {{"today's members", MudRules{}, 2, "sound:fall", 2},
                          {"the scrub-away kin", MudRules::Scrub(), 1, "sound:hit", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        head->rules = c.rules;
        head->lastSfxTime = -10;
        head->Knock(0);
        engine.Run(0.1f);
        head->Knock(1);
        engine.Run(1.0f);
        int falls = 0;
        for (const auto& e : events)
            if (e.source >= 2) {
                ++falls;
                EXPECT_LE(e.source, 3);
                EXPECT_EQ(e.what, c.fallClip);
            }
        EXPECT_EQ(falls, c.fallSounds);
        EXPECT_EQ(Count("haptic"), c.haptics);
        for (auto& m : head->muds) m->object().transform().SetLocalPosition({0, 0, 0});
    }
}

// A tape piece comes off at the hit: no burst, no shake, no fall sound; a haptic then clip 0 on source 0 or 1,
// the report at once, and after 0.1 s a drop and a spin of a whole number of degrees.
TEST_F(MudPieces, ATapePieceDropsAndSpinsFromTheHit) {
    eng::Object* fx = engine.CreateObject("Burst");
    fx->SetActive(false);
    head->particles = fx;
    head->rules = MudRules::Tape();
    const size_t objects = engine.activeScene().roots().size();
    head->Knock(0);
    EXPECT_EQ(engine.activeScene().roots().size(), objects) << "a tape piece makes no burst";
    EXPECT_EQ(reports, 1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].what, "haptic");
    EXPECT_EQ(events[1].what, "sound:hit");
    EXPECT_LE(events[1].source, 1);
    eng::Object* piece = &head->muds[0]->object();
    engine.Run(0.08f);
    EXPECT_NEAR(piece->transform().localPosition().x, 0, 1e-5) << "a tape piece does not shake";
    EXPECT_NEAR(piece->transform().localPosition().y, 0, 1e-5);
    engine.Run(1.0f);
    const float y = piece->transform().localPosition().y;
    EXPECT_GE(y, -13.5f - 1e-3f);
    EXPECT_LE(y, -12.9f + 1e-3f);
    const float z = piece->transform().localEulerAngles().z;
    EXPECT_NEAR(z, std::round(z), 1e-3) << z;
    engine.Run(1.0f);
    EXPECT_NEAR(head->muds[0]->color.a, 0, 1e-3);
    EXPECT_EQ(events.size(), 2u) << "a tape piece has no fall sound";
}

// A burst copy of a long level goes once its particles are spent (the members of today keep theirs).
TEST_F(MudPieces, BurstCopiesGoOnceSpent) {
    struct Case {
        const char* name;
        float life;
        bool gone;
    };
    const Case cases[] = {{"kept", -1, false}, {"spent", 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Object* fx = engine.CreateObject(std::string("Burst_") + c.name);
        auto* ps = fx->AddComponent<eng::ParticleSystem>();
        ps->looping = false;
        ps->duration = 0.3f;
        ps->startLifetime = {0.3f, 0.3f};
        fx->SetActive(false);
        head->particles = fx;
        head->rules = MudRules::Scrub();
        head->rules.burstLife = c.life;
        for (auto& m : head->muds) m->object().GetComponent<eng::Collider2D>()->SetEnabled(true);
        const size_t before = engine.FindComponents<eng::ParticleSystem>().size();
        head->Knock(0);
        engine.Step(1);
        EXPECT_EQ(engine.FindComponents<eng::ParticleSystem>().size(), before + 1);
        engine.Run(2.0f);
        EXPECT_EQ(engine.FindComponents<eng::ParticleSystem>().size(), c.gone ? before : before + 1);
    }
}

// The scrub-away components of the later levels, driven by a real trigger: the head moved over a piece knocks it
// once (its collider goes off), a collider of no piece is ignored, and each member falls to its own depth with
// its own fall sound; level 30's head tilts at each hit.
template <class C> struct Member {
    static C* Make(eng::Engine& engine, eng::Object* head, std::vector<eng::Ref<eng::SpriteRenderer>> muds) {
        auto* c = head->AddComponent<C>();
        c->Muds = std::move(muds);
        c->Clips = {{"sound:hit"}, {"sound:fall"}};
        (void)engine;
        return c;
    }
};

TEST_F(MudPieces, TheScrubAwayMembersKnockEachTouchedPieceOnce) {
    struct Case {
        const char* name;
        bool level30;
        float fallMin, fallMax;
        const char* fallClip;
        int haptics;  // one hit and one fall
    };
    const Case cases[] = {{"last level", false, -13.5f, -13, "sound:hit", 2},
                          {"level 30", true, -9.5f, -9, "sound:fall", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        eng::Object* root = engine.CreateObject(std::string("Scene_") + c.name);
        eng::Object* tool = engine.CreateObject("Tool", root);
        tool->transform().SetPosition({-5, 0, 0});
        tool->AddComponent<eng::Collider2D>()->isTrigger = true;
        eng::Object* piece = engine.CreateObject("Mud", root);
        piece->transform().SetPosition({0, 0, 0});
        piece->AddComponent<eng::Collider2D>();
        auto* sr = piece->AddComponent<eng::SpriteRenderer>();
        eng::Object* stone = engine.CreateObject("Stone", root);
        stone->transform().SetPosition({-2.5f, 0, 0});
        stone->AddComponent<eng::Collider2D>();
        int told = 0;
        eng::EditorEvent* ev = nullptr;
        Lvl30RemoveMud* m30 = nullptr;
        if (c.level30) {
            m30 = Member<Lvl30RemoveMud>::Make(engine, tool, {sr});
            m30->ToolHead = tool;
            ev = &m30->OnComplete;
        } else {
            ev = &Member<Lvl41RemoveMud>::Make(engine, tool, {sr})->OnComplete;
        }
        ev->AddListener(eng::HandlerKey{this, "told"}, [&told] { ++told; });
        engine.Step(2);
        tool->transform().SetPosition({-2.5f, 0, 0});
        engine.Step(2);
        EXPECT_TRUE(events.empty()) << "a collider of no piece is ignored";
        EXPECT_TRUE(stone->GetComponent<eng::Collider2D>()->enabled());
        tool->transform().SetPosition({0, 0, 0});
        engine.Step(1);
        EXPECT_EQ(told, 1) << "the piece counts at its hit";
        EXPECT_FALSE(piece->GetComponent<eng::Collider2D>()->enabled());
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().what, "sound:hit");
        EXPECT_LE(events.back().source, 1);
        engine.Run(0.05f);
        if (c.level30) {
            EXPECT_LT(tool->transform().localEulerAngles().z, -0.5f) << "level 30's head tilts";
        }
        // Away and back over the piece: its collider is off, nothing more.
        tool->transform().SetPosition({-5, 0, 0});
        engine.Step(2);
        tool->transform().SetPosition({0, 0, 0});
        engine.Run(1.0f);
        EXPECT_EQ(told, 1);
        const float y = piece->transform().localPosition().y;
        EXPECT_GE(y, c.fallMin - 1e-3f);
        EXPECT_LE(y, c.fallMax + 1e-3f);
        EXPECT_NEAR(piece->transform().localEulerAngles().z, -60, 0.5f);
        int falls = 0;
        for (const auto& e : events)
            if (e.source >= 2) {
                ++falls;
                EXPECT_EQ(e.what, c.fallClip);
            }
        EXPECT_EQ(falls, 1);
        EXPECT_EQ(Count("haptic"), c.haptics);
        engine.Run(1.0f);
        EXPECT_NEAR(sr->color.a, 0, 1e-3) << "the piece ends transparent, still there";
        EXPECT_TRUE(piece->activeSelf());
        engine.Destroy(root);
        engine.Step(1);
    }
}

}  // namespace
}  // namespace shine
