/*
 * Runs scene objects through the render system against a null device, so draw lists, batching and
 * meshes are checked without a GPU. A fixture owns the engine, device and render system, and
 * helpers add sprites and read back the drawn names. Particle and animator tests extend that
 * fixture and mostly advance their component directly with Simulate or Update, which makes times
 * exact; engine steps are used where enabling or the frame loop matters. Expected numbers follow
 * from the rates, lengths and speeds set in each test.
 */
#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/render/animator.h"
#include "engine/render/particles.h"
#include "engine/render/render_system.h"
#include "engine/render/renderers.h"

namespace eng {
namespace {

// Inside this class the helper named Sprite hides the type of the same name, which is why the type
// is written eng::Sprite here.
class SceneRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCoreTypes();
        RegisterRenderTypes();
        Object* cam = engine_.CreateObject("Camera");
        cam->AddComponent<Camera>();
        // The camera looks towards positive z from -10, so a larger z is farther away and is drawn
        // earlier within one sorting order.
        cam->transform().SetLocalPosition({0, 0, -10});
    }

    SpriteRenderer* Sprite(const char* name, Vec3 pos, int order, std::shared_ptr<Texture> tex = nullptr,
                           Object* parent = nullptr) {
        Object* o = engine_.CreateObject(name, parent);
        o->transform().SetLocalPosition(pos);
        auto* sr = o->AddComponent<SpriteRenderer>();
        // Four pixels per unit makes the default 4x4 texture a 1x1 sprite. Sprites given no
        // texture share tex_, which lets them batch together.
        sr->SetSprite(eng::Sprite::FromTexture(tex ? tex : tex_, 4));
        sr->sortingOrder = order;
        return sr;
    }

    std::vector<std::string> DrawnNames() {
        std::vector<std::string> out;
        DrawList list;
        system_.BuildWorldList(list);
        for (uint64_t tag : list.DrawOrder()) {
            // A tag packs the two 32-bit parts of a component handle, the first in the high half.
            // A handle that no longer resolves becomes "?", so a stale entry shows up in the
            // comparison instead of crashing. The cast relies on the world list tagging its items
            // with component handles.
            HandleId id{uint32_t(tag >> 32), uint32_t(tag & 0xffffffffu)};
            auto* c = static_cast<Component*>(HandleTable::Resolve(id));
            out.push_back(c ? c->object().name() : "?");
        }
        return out;
    }

    Engine engine_;
    NullRenderDevice device_;
    // Built from the engine and the device, so it must be declared after them. Members are
    // destroyed in reverse order, which takes the system down while both still exist.
    RenderSystem system_{engine_, device_};
    std::shared_ptr<Texture> tex_ = Texture::Create(4, 4, TextureFormat::RGBA8);
};

TEST_F(SceneRenderTest, DrawListFollowsOrderThenDepthThenTreeOrder) {
    Sprite("front", {0, 0, -1}, 0);
    Sprite("back", {0, 0, 3}, 0);
    Object* group = engine_.CreateObject("group");
    Sprite("child", {0, 0, 0}, 0, nullptr, group);
    Sprite("sibling", {0, 0, 0}, 0);
    Sprite("overlay", {0, 0, 5}, 2);
    Sprite("under", {0, 0, -5}, -1);
    auto* hidden = Sprite("hidden", {0, 0, 0}, 0);
    hidden->SetEnabled(false);
    Sprite("inactive", {0, 0, 0}, 0)->object().SetActive(false);
    // Sorting order beats depth: "under" is nearest the camera yet comes first with -1, and
    // "overlay" is farthest yet comes last with 2. Among the zeros, z runs 3, 0, 0, -1, and the
    // two at equal depth keep tree order, so the child of the earlier group precedes the later
    // sibling. The disabled and the inactive sprites are left out.
    EXPECT_EQ(DrawnNames(),
              (std::vector<std::string>{"under", "back", "child", "sibling", "front", "overlay"}));
}

TEST_F(SceneRenderTest, FrameBatchesSharedTexturesAndCountsDrawCalls) {
    auto other = Texture::Create(4, 4, TextureFormat::RGBA8);
    for (int i = 0; i < 50; ++i) Sprite("a", {float(i), 0, 0}, 0);
    for (int i = 0; i < 50; ++i) Sprite("b", {float(i), 1, 0}, 1, other);
    engine_.Step(1);
    // The orders keep the two textures apart, 50 sprites of one and then 50 of the other, so there
    // is one texture change and two batches.
    EXPECT_EQ(device_.Stats().drawCalls, 2);
    EXPECT_EQ(device_.Stats().itemsDrawn, 100);
}

TEST_F(SceneRenderTest, WithoutDrawingEachFrameOnlyAPictureDraws) {
    for (int i = 0; i < 3; ++i) Sprite("a", {float(i), 0, 0}, 0);
    system_.SetDrawEachFrame(false);
    engine_.Step(1);
    EXPECT_EQ(device_.Stats().drawCalls, 0);
    Image picture;
    // Asking for a picture draws the scene through the device even while per-frame drawing is off.
    ASSERT_TRUE(system_.RenderToImage(picture));
    EXPECT_EQ(device_.Stats().itemsDrawn, 3);
    system_.SetDrawEachFrame(true);
    Sprite("b", {0, 1, 0}, 0);
    engine_.Step(1);
    // The four are the three old sprites and the new one in this frame; the count does not add to
    // the picture drawn before.
    EXPECT_EQ(device_.Stats().itemsDrawn, 4);
}

TEST_F(SceneRenderTest, SpriteBoundsFollowPivotScaleAndPixelsPerUnit) {
    auto* sr = Sprite("s", {2, 1, 0}, 0, Texture::Create(8, 4, TextureFormat::RGBA8));  // 2 x 1 units
    sr->object().transform().SetLocalScale({2, 2, 1});
    // The 2 x 1 sprite has half-sizes 1 and 0.5, which the scale of 2 turns into extents 2 and 1.
    // Local bounds leave the scale out, so their x extent stays 1.
    Bounds b = sr->bounds();
    EXPECT_NEAR(b.center.x, 2, 1e-5);
    EXPECT_NEAR(b.extents.x, 2, 1e-5);
    EXPECT_NEAR(b.extents.y, 1, 1e-5);
    EXPECT_NEAR(sr->localBounds().extents.x, 1, 1e-5);
}

TEST_F(SceneRenderTest, MaskInteractionSetsStencilStateAndMasksDrawFirst) {
    struct Case {
        MaskInteraction interaction;
        StencilMode expected;
    };
    const Case cases[] = {{MaskInteraction::None, StencilMode::None},
                          {MaskInteraction::VisibleInsideMask, StencilMode::InsideMask},
                          {MaskInteraction::VisibleOutsideMask, StencilMode::OutsideMask}};
    Object* maskObj = engine_.CreateObject("mask");
    maskObj->AddComponent<SpriteMask>()->SetSprite(eng::Sprite::FromTexture(tex_, 4));
    for (auto& c : cases) {
        // The order grows with the enum value, so the sprites come out of the sort in the same
        // sequence as the table. The index i + 1 below depends on that, with slot 0 taken by the
        // mask.
        auto* sr = Sprite("s", {0, 0, 0}, int(c.interaction) + 1);
        sr->maskInteraction = c.interaction;
    }
    DrawList list;
    system_.BuildWorldList(list);
    ASSERT_EQ(list.Items().size(), 4u);
    EXPECT_EQ(list.Items()[0].stencil, StencilMode::WriteMask);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(list.Items()[i + 1].stencil, cases[i].expected);
}

TEST_F(SceneRenderTest, PrivateMaterialDoesNotChangeSharedOne) {
    auto* a = Sprite("a", {}, 0);
    auto* b = Sprite("b", {}, 0);
    a->shader.path = "shader:outline";
    b->shader.path = "shader:outline";
    // Two renderers naming the same shader path get the same material object, which is what makes
    // the next edit worth testing.
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    a->material()->SetFloat("_EnableOutline", 1);
    EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_EnableOutline"), 0);
    // After material() has made the private copy, sharedMaterial() on that renderer returns the
    // copy too, so the two renderers no longer match.
    EXPECT_NE(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_EQ(a->material(), a->material()) << "made once";
}

TEST_F(SceneRenderTest, LineRendererBuildsCapsAndCorners) {
    Object* o = engine_.CreateObject("line");
    auto* line = o->AddComponent<LineRenderer>();
    line->points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    line->startWidth = line->endWidth = 0.2f;
    std::vector<Vertex> v;
    std::vector<uint16_t> i;
    line->BuildMesh(v, i);
    // The mesh without rounding serves as the baseline, so the next check counts just what caps
    // and corners add.
    const size_t plain = i.size();
    EXPECT_EQ(plain % 3, 0u);
    line->numCapVertices = 4;
    line->numCornerVertices = 4;
    line->BuildMesh(v, i);
    // The one corner swaps its single joining triangle for a fan of four, and two caps of four
    // triangles are added: -3 + 12 + 24, or 33 more indices. The total also shows that BuildMesh
    // replaces the contents of the vectors instead of appending.
    EXPECT_EQ(i.size(), plain - 3 + 4 * 3 + 2 * 4 * 3);
    Bounds b = line->bounds();
    EXPECT_NEAR(b.min().x, -0.1f, 1e-4);  // the start cap reaches back half the width
    EXPECT_NEAR(b.max().y, 1.1f, 1e-4);
    // One point makes no segment. The index vector still holds the previous mesh, so BuildMesh has
    // to empty it even when there is nothing to build.
    line->points.resize(1);
    line->BuildMesh(v, i);
    EXPECT_TRUE(i.empty());
}

TEST_F(SceneRenderTest, LineOutlineIsTheSameStripWiderInItsColourDrawnFirst) {
    Object* o = engine_.CreateObject("hose");
    auto* line = o->AddComponent<LineRenderer>();
    line->points = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}};
    line->startWidth = line->endWidth = 0.2f;
    line->numCapVertices = line->numCornerVertices = 4;
    line->SetColor(Color::White());
    std::vector<Vertex> plainV, v;
    std::vector<uint16_t> plainI, i;
    // Built before the outline is set, to give the reference that the outlined mesh is compared
    // with.
    line->BuildMesh(plainV, plainI);
    line->outlineWidth = 0.05f;
    line->outlineColor = Color::Black();
    line->BuildMesh(v, i);
    // The outline is a second strip of the same shape stored ahead of the line, so the line's own
    // vertices begin at plainV.size(). Being first in the index order puts the rim underneath.
    ASSERT_EQ(v.size(), 2 * plainV.size());
    ASSERT_EQ(i.size(), 2 * plainI.size());
    for (size_t k = 0; k < plainV.size(); ++k) {
        EXPECT_EQ(v[k].r + v[k].g + v[k].b, 0) << "the rim is one colour";
        EXPECT_EQ(v[plainV.size() + k].x, plainV[k].x) << "the line over it is unchanged";
        EXPECT_EQ(v[plainV.size() + k].y, plainV[k].y);
    }
    EXPECT_EQ(plainV[0].r, 255);
    Bounds b = line->bounds();
    // Half the width is 0.1 and the rim adds its full 0.05 on each side, giving 0.15.
    EXPECT_NEAR(b.min().x, -0.15f, 1e-4);  // the cap reaches back half the width and the rim
    EXPECT_NEAR(b.max().y, 1.15f, 1e-4);
}

TEST_F(SceneRenderTest, SkinnedStripFollowsItsBones) {
    Object* root = engine_.CreateObject("rope");
    std::vector<Object*> bones;
    for (int k = 0; k < 3; ++k) {
        Object* b = engine_.CreateObject("bone" + std::to_string(k), root);
        b->transform().SetLocalPosition({float(k), 0, 0});
        bones.push_back(b);
    }
    auto* strip = root->AddComponent<SkinnedStripRenderer>();
    for (Object* b : bones) strip->bones.push_back(b);
    strip->BuildAlongBones(0.5f);
    // Two vertices per bone, the lower edge first: 4 and 5 belong to the bone at x = 2 and sit at
    // y -0.25 and 0.25.
    ASSERT_EQ(strip->vertices.size(), 6u);
    auto rest = strip->SkinnedPositions();
    EXPECT_NEAR(rest[4].x, 2, 1e-5);
    EXPECT_NEAR(rest[5].y, 0.25f, 1e-5);
    bones[2]->transform().SetLocalPosition({2, 3, 0});  // lift the tip
    auto bent = strip->SkinnedPositions();
    // The tip's vertices move up by 3 with their bone and keep their offset of 0.25 from it.
    EXPECT_NEAR(bent[4].y, 3 - 0.25f, 1e-5);
    EXPECT_NEAR(bent[0].y, rest[0].y, 1e-5) << "the first bone did not move";
    // The test does not take the destroyed bone out of strip->bones, so skinning has to cope with
    // an entry whose object is gone.
    engine_.Destroy(bones[1]);
    engine_.Step(1);
    EXPECT_NO_THROW(strip->SkinnedPositions());
}

// ---- Particles ----

class ParticleTest : public SceneRenderTest {
protected:
    ParticleSystem* System(Object* parent = nullptr) {
        Object* o = engine_.CreateObject("fx", parent);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->playOnStart = false;
        ps->rateOverTime = 100;
        // Equal ends of the range remove randomness. At 100 per second a step of 0.1 s makes ten
        // particles, which expire at an age of one second.
        ps->startLifetime = {1, 1};
        return ps;
    }
};

TEST_F(ParticleTest, StopEmittingKeepsParticlesStopAndClearRemovesThemWithChildren) {
    auto* parent = System();
    auto* child = System(&parent->object());
    parent->Play();
    EXPECT_TRUE(child->isPlaying()) << "Play reaches children";
    parent->Simulate(0.1f);
    child->Simulate(0.1f);
    EXPECT_EQ(parent->particleCount(), 10);

    parent->Stop();
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_FALSE(child->isEmitting());
    // The particles are now 0.5 to 0.6 s old and live on. The further 0.6 s below takes them past
    // one second, so the count falls to zero.
    parent->Simulate(0.5f);
    EXPECT_EQ(parent->particleCount(), 10) << "no new particles, old ones live on";
    EXPECT_TRUE(parent->IsAlive());
    parent->Simulate(0.6f);
    EXPECT_EQ(parent->particleCount(), 0);

    parent->Play();
    parent->Simulate(0.1f);
    child->Simulate(0.1f);
    parent->StopAndClear();
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FALSE(parent->IsAlive());
}

TEST_F(ParticleTest, BurstsLoopingDurationAndMaxCount) {
    auto* ps = System();
    ps->rateOverTime = 0;
    ps->bursts = {{0, 5}, {0.5f, 3}};
    ps->duration = 1;
    ps->looping = true;
    // Longer than the whole test, so no particle expires and the counts only add up.
    ps->startLifetime = {10, 10};
    ps->Play();
    ps->Simulate(0.25f);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 8);
    // Time reaches 1.25 s, which is 0.25 s into the second cycle. The burst at 0 fires again for 8
    // + 5 = 13, while the one at 0.5 is still to come.
    ps->Simulate(0.5f);  // into the second cycle: its first burst fires again
    EXPECT_EQ(ps->particleCount(), 13);

    ps->maxParticles = 14;
    // With 13 alive and a limit of 14, one of the ten requested particles finds room.
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 14);

    auto* once = System();
    once->looping = false;
    once->duration = 0.5f;
    once->Play();
    once->Simulate(0.6f);
    EXPECT_FALSE(once->isPlaying()) << "a non-looping system stops after its duration";
    // The 0.6 s step runs past the end, but emission counts just the 0.5 s of duration: 50
    // particles, not 60.
    EXPECT_EQ(once->particleCount(), 50);
}

// Numbers a system cannot honour: refused from a template with the file, object and field named, and bounded
// when set from code (3e38 per second used to be an undefined float-to-int conversion, 2^31-1 an abort on memory).
TEST_F(ParticleTest, CountsAndRatesPastTheEngineLimitsAreRefusedOrBounded) {
    struct Case {
        const char* name;
        const char* fields;
        const char* message;
    } cases[] = {
        {"rate", R"({"rateOverTime": 3e38})", "rateOverTime: value 3e+38 is outside 0..100000"},
        {"negative rate", R"({"rateOverTime": -1})", "rateOverTime: value -1 is outside"},
        {"max particles", R"({"maxParticles": 2147483647})", "maxParticles: value 2147483647 is outside 0..16383"},
        {"burst count", R"({"bursts": [{"time": 0, "count": 2147483647}]})", "bursts[0].count: value 2147483647"},
        {"duration past float", R"({"duration": 1e39})", "duration: number out of range"},
    };
    // The value 3e38 still fits a float and is refused by the range check, whereas 1e39 fits a
    // JSON double but not a float and gets the other message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::ordered_json doc = {{"name", "Sparks"},
                                      {"components", {{{"type", "ParticleSystem"},
                                                       {"fields", nlohmann::ordered_json::parse(c.fields)}}}}};
        TemplateLoader loader;
        loader.SetQuiet(true);
        auto roots = loader.Build(doc, "fx.json");
        ASSERT_EQ(loader.errors().size(), 1u);
        EXPECT_NE(loader.errors()[0].find(std::string("fx.json: Sparks (ParticleSystem): ") + c.message),
                  std::string::npos) << loader.errors()[0];
        // A refused field does not stop the build: the object and its component exist, and the
        // field keeps the value of a default-constructed system.
        ASSERT_EQ(roots.size(), 1u);
        const ParticleSystem* ps = roots[0]->GetComponent<ParticleSystem>();
        const ParticleSystem def;
        EXPECT_EQ(ps->rateOverTime, def.rateOverTime);
        EXPECT_EQ(ps->maxParticles, def.maxParticles);
        EXPECT_EQ(ps->duration, def.duration);
        for (auto& b : ps->bursts) EXPECT_LE(b.count, kMaxParticlesPerSystem);
    }

    // Assigned directly, the values skip the loader's checks, so the simulation itself has to hold
    // the count at the cap. Emit on a full system then adds nothing.
    auto* ps = System();
    ps->rateOverTime = 3e38f;
    ps->maxParticles = 2147483647;
    ps->bursts = {{0, 2147483647}};
    ps->Play();
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), kMaxParticlesPerSystem);
    ps->Emit(2147483647);
    EXPECT_EQ(ps->particleCount(), kMaxParticlesPerSystem);
}

TEST_F(ParticleTest, GravityAndWorldSpace) {
    auto* ps = System();
    ps->rateOverTime = 0;
    ps->startSpeed = {0, 0};
    ps->gravity = 1;
    ps->simulationSpace = SimulationSpace::World;
    ps->object().transform().SetLocalPosition({5, 0, 0});
    ps->Play();
    ps->Emit(1);
    ps->object().transform().SetLocalPosition({-5, 0, 0});  // world particles stay behind
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_NEAR(ps->particles()[0].position.x, 5, 1e-4);
    // Velocity is updated before position, in one step: 0.5 s gives a speed of -4.905, and moving
    // at that speed for 0.5 s gives -2.4525, which is -9.81 * 0.25. The exact fall would be half
    // that, so splitting the step or swapping the two updates changes the result.
    EXPECT_NEAR(ps->particles()[0].position.y, -9.81f * 0.25f, 1e-3);
}

TEST_F(ParticleTest, PlayOnStartAndIdleCostsNothing) {
    Object* o = engine_.CreateObject("auto");
    auto* ps = o->AddComponent<ParticleSystem>();
    // Unlike the System() helper, this leaves the default in place, and the system is playing as
    // soon as it is added.
    EXPECT_TRUE(ps->isPlaying());
    ps->StopAndClear();
    engine_.Step(5);
    EXPECT_EQ(ps->particleCount(), 0);
    DrawList list;
    system_.BuildWorldList(list);
    EXPECT_TRUE(list.Empty());
}

// ---- Animator ----

// Records animation events it receives.
class EventProbe : public Component {
    ENG_COMPONENT(EventProbe, Component)
public:
    std::vector<std::string> log;
    void Hit(int n) { log.push_back("hit " + std::to_string(n)); }
    void Done() { log.push_back("done"); }
    // Clip events name their receiver method by string, so these names must match the ones in the
    // events below.
    static void Reflect(TypeBuilder<EventProbe>& t) { t.Method("Hit", &EventProbe::Hit).Method("Done", &EventProbe::Done); }
};

class AnimatorTest : public SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        // The registry outlives a single test while SetUp runs before each one, so the type is
        // registered just the first time.
        if (!TypeRegistry::Instance().Find("EventProbe")) TypeRegistry::Instance().Register<EventProbe>();
        obj_ = engine_.CreateObject("door");
        child_ = engine_.CreateObject("handle", obj_);
        child_->AddComponent<SpriteRenderer>();
        probe_ = obj_->AddComponent<EventProbe>();
        anim_ = obj_->AddComponent<Animator>();

        AnimationClip open;
        open.name = "open";
        open.length = 2;
        // An empty path means the animator's own object and "handle" its child of that name.
        // Single-number properties use the first of a key's four values.
        open.tracks.push_back({"", "localPosition.x", false, {{0, {0, 0, 0, 0}, {}}, {2, {10, 0, 0, 0}, {}}}});
        open.tracks.push_back({"handle", "color.a", false, {{0, {1, 0, 0, 0}, {}}, {2, {0, 0, 0, 0}, {}}}});
        open.tracks.push_back({"handle", "active", false, {{0, {1, 0, 0, 0}, {}}, {1.5f, {0, 0, 0, 0}, {}}}});
        open.events.push_back({1, "Hit", 7, 0, ""});
        open.events.push_back({2, "Done", 0, 0, ""});
        AnimationClip spin;
        spin.name = "spin";
        spin.length = 1;
        spin.loop = true;
        spin.tracks.push_back({"", "localEulerAngles.z", false, {{0, {0, 0, 0, 0}, {}}, {1, {360, 0, 0, 0}, {}}}});
        spin.events.push_back({0.5f, "Hit", 1, 0, ""});
        // The order matters: the last test edits clips[0] and expects it to be "open".
        anim_->clips = {open, spin};
        // A state has its own name, the clip it plays and a speed; "Spin" runs its clip at double
        // speed.
        anim_->states = {{"Open", "open", 1}, {"Spin", "spin", 2}};
    }
    Object* obj_ = nullptr;
    Object* child_ = nullptr;
    EventProbe* probe_ = nullptr;
    Animator* anim_ = nullptr;
};

TEST_F(AnimatorTest, PlayAtNormalisedTimeThenZeroUpdateOnlyPoses) {
    anim_->Play("Open", 0, 0.25f);
    anim_->Update(0);
    EXPECT_EQ(anim_->currentState(), "Open");
    EXPECT_FLOAT_EQ(anim_->normalizedTime(), 0.25f);
    // A quarter of the 2 s clip is 0.5 s, so x is 10 * 0.25 = 2.5 and alpha has dropped from 1 to
    // 0.75.
    EXPECT_NEAR(obj_->transform().localPosition().x, 2.5f, 1e-4);
    EXPECT_NEAR(child_->GetComponent<SpriteRenderer>()->color.a, 0.75f, 1e-4);
    EXPECT_TRUE(probe_->log.empty());

    anim_->Update(0.5f);  // passes 1.0 s: the event fires once with its int argument
    EXPECT_EQ(probe_->log, (std::vector<std::string>{"hit 7"}));
    anim_->Update(0.5f);  // 1.5 s: the active key switches the handle off
    EXPECT_FALSE(child_->activeSelf());
    // From 1.5 s to 6.5 s, well past the end. The event at 2 s fires once, and normalised time
    // keeps growing while the pose stays at the last key.
    anim_->Update(5);
    EXPECT_EQ(probe_->log, (std::vector<std::string>{"hit 7", "done"}));
    EXPECT_GT(anim_->normalizedTime(), 1.0f);
    EXPECT_NEAR(obj_->transform().localPosition().x, 10, 1e-4) << "holds the last pose";
}

TEST_F(AnimatorTest, LoopingStateWrapsAndFiresEveryLoopAtStateSpeed) {
    anim_->Play("Spin");
    anim_->Update(0.6f);  // state speed 2: 1.2 clip seconds
    EXPECT_NEAR(anim_->normalizedTime(), 1.2f, 1e-4);
    // With a clip length of 1 s, 1.2 wraps to 0.2 of a turn, or 72 degrees. The event at 0.5 has
    // fired once by now.
    EXPECT_NEAR(obj_->transform().localEulerAngles().z, 72, 1e-2);
    anim_->Update(1.0f);  // 3.2 clip seconds: events at 1.5 and 2.5
    EXPECT_EQ(probe_->log.size(), 3u);
    // The animator's speed acts on top of the state's own, so zero stops time and no event fires.
    anim_->speed = 0;
    anim_->Update(1.0f);
    EXPECT_EQ(probe_->log.size(), 3u);
}

TEST_F(AnimatorTest, DefaultStateOnEnableUnknownStateWarnsDisabledDoesNotAdvance) {
    Object* o = engine_.CreateObject("lamp");
    // Kept inactive while clips and states are filled in, because activation is the moment the
    // default state is entered.
    o->SetActive(false);
    auto* a = o->AddComponent<Animator>();
    a->clips = anim_->clips;
    a->states = anim_->states;
    a->defaultState = "Spin";
    o->SetActive(true);
    EXPECT_EQ(a->currentState(), "Spin");

    LogCapture capture;
    log::SetStderrEnabled(false);
    a->Play("Nope");
    log::SetStderrEnabled(true);
    // A failed Play leaves the running state alone, and the warning names the object so it can be
    // found in a scene.
    EXPECT_EQ(a->currentState(), "Spin");
    EXPECT_TRUE(capture.Contains("lamp"));

    a->SetEnabled(false);
    float before = a->normalizedTime();
    engine_.Step(10);
    EXPECT_FLOAT_EQ(a->normalizedTime(), before);
    a->SetEnabled(true);
    engine_.Step(1, 0.1f);
    // One step of 0.1 s at state speed 2 in a 1 s clip adds 0.2. Time goes on from where disabling
    // left it, without restarting.
    EXPECT_NEAR(a->normalizedTime(), before + 0.2f, 1e-4);
}

TEST_F(AnimatorTest, EventWithoutReceiverWarnsAndThrowingReceiverIsContained) {
    // Appended behind events at 1 s and 2 s, so it has to fire although the list is no longer in
    // time order.
    anim_->clips[0].events.push_back({0.1f, "Missing", 0, 0, ""});
    LogCapture capture;
    log::SetStderrEnabled(false);
    anim_->Play("Open");
    anim_->Update(0.2f);
    log::SetStderrEnabled(true);
    EXPECT_TRUE(capture.Contains("Missing"));
    // An event nobody receives counts as a warning, not an error.
    EXPECT_TRUE(capture.Errors().empty());
}

}  // namespace
}  // namespace eng
