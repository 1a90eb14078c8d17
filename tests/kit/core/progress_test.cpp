// Scratch surfaces on the frame, their erase progress, and the cleaning progress of a tool.
#include "engine/render/sprite.h"
#include "kit/scratch/scratch_card_manager.h"
#include "kit/vorn_progress.h"
#include "shell/level_data.h"
#include "kit_fixture.h"

namespace kittest {
namespace {

using Mode = shine::ScratchCard::ScratchMode;

struct Surface {
    shine::ScratchCardManager* manager;
    shine::ScratchCard* card;
    shine::EraseProgress* progress;
    eng::SpriteRenderer* sprite;
    void Set(float share) {  // every mask texel to the share
        card->GetCardrenderer()->Mask().Fill(static_cast<uint8_t>(share * 255 + 0.5f));
    }
};

struct ProgressScene : KitScene {
    eng::Object* tip = nullptr;

    ProgressScene() {
        tip = engine.CreateObject("Tip");
        tip->transform().SetPosition({50, 50, 0});  // off every surface: strokes leave no mark
    }

    // A 4 x 4 unit sprite surface of 40 x 40 pixels at `pos`.
    Surface MakeSurface(Mode mode, Vec3 pos = {0, -2, 0}) {
        static int n = 0;
        const std::string name = "Surface" + std::to_string(++n);
        eng::Object* spriteObj = engine.CreateObject(name + " sprite");
        spriteObj->transform().SetPosition(pos);
        auto* sr = spriteObj->AddComponent<eng::SpriteRenderer>();
        std::vector<uint8_t> px(40 * 40 * 4, 255);
        auto sprite = eng::Sprite::FromTexture(eng::Texture::Create(40, 40, eng::TextureFormat::RGBA8, px.data()), 10);
        sprite->name = "test:" + name;
        sr->SetSprite(sprite);
        auto* card = engine.CreateObject(name + " card")->AddComponent<shine::ScratchCard>();
        card->ToolTip = tip;
        auto* progress = card->object().AddComponent<shine::EraseProgress>();
        progress->Card = card;
        auto detached = engine.CreateDetached(name);
        auto* m = detached->AddComponent<shine::ScratchCardManager>();
        m->RenderType = shine::ScratchCardManager::ScratchCardRenderType::SpriteRenderer;
        m->SpriteCard = spriteObj;
        m->Card = card;
        m->Progress = progress;
        m->Mode = mode;
        engine.Place(std::move(detached));
        return {m, card, progress, sr};
    }

    shine::Vorn_Progress* Tool(std::vector<Surface> surfaces, shine::BasicDrag** dragOut = nullptr) {
        shine::BasicDrag* d = Item({1, 1, 0}, "Tool");
        auto* vp = d->object().AddComponent<shine::Vorn_Progress>();
        for (auto& s : surfaces) vp->AllScratches.push_back({s.manager, 0.5f, false});
        vp->SubCompleteEvent.Add({nullptr, "sub"}, [this] { journal.push_back("sub"); });
        vp->OnScratchComplete.AddListener({nullptr, "complete"}, [this] { journal.push_back("complete"); });
        Watch(d);
        if (dragOut) *dragOut = d;
        return vp;
    }

    // One script at a time: a script going away unhooks the feeder, so the old one goes first.
    void Pick() {
        script.reset();
        script = std::make_unique<eng::InputScript>(engine);
        script->Press(0, At({1, 1, 0})).Hold(1, At({1, 1, 0}), 100000);
    }
    void Release() {
        script.reset();
        script = std::make_unique<eng::InputScript>(engine);
        script->Release(0, At({1, 1, 0}));
        engine.Step(1);
    }
    // Holds the pointer (the tip, not the pointer, says where) and switches scratching on after the press
    // frame, which clears it.
    void ScratchUnderTip(Surface& s, int frames) {
        script.reset();
        script = std::make_unique<eng::InputScript>(engine);
        script->Hold(0, At({4, 4, 0}), frames);
        engine.Step(1);
        s.card->IsScratching = true;
    }

    std::unique_ptr<eng::InputScript> script;
};

TEST_F(ProgressScene, SwitchOnAfterATenthChecksEveryFifthAndReportsOnTheFirstReleaseAfterClean) {
    Surface s = MakeSurface(Mode::Erase);
    shine::Vorn_Progress* vp = Tool({s});
    engine.Step(2);
    Pick();
    Seconds(0.08f);
    EXPECT_FALSE(s.card->IsScratching);
    EXPECT_TRUE(bar.empty());
    Seconds(0.04f);  // 0.12 s after the pick: switched on, first check made
    EXPECT_TRUE(s.card->IsScratching);
    EXPECT_TRUE(s.manager->InputEnabled);
    EXPECT_EQ(bar.size(), 1u);
    Seconds(0.4f);  // checks at 0.3 and 0.5 s
    EXPECT_EQ(bar.size(), 3u);
    s.Set(0.6f);
    Seconds(0.2f);
    EXPECT_TRUE(vp->isProgDone);
    EXPECT_EQ(bar.back(), 1.0f);
    EXPECT_EQ(journal, (Journal{"start:1", "down:1", "sub"}));
    Seconds(1.1f);
    EXPECT_NEAR(s.sprite->color.a, 0.0f, 1e-4f);  // the dirt faded away
    journal.clear();
    Release();
    // Raised from within ProgEndEvent, before the release's OnMouseUpEvent.
    EXPECT_EQ(journal, (Journal{"end:0", "complete", "up:0"}));
    EXPECT_FALSE(s.card->IsScratching);
    journal.clear();
    Pick();
    Seconds(0.5f);
    Release();
    EXPECT_EQ(journal, (Journal{"start:1", "down:1", "end:0", "up:0"}));  // reported once only
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(ProgressScene, AReleaseWithinTheTenthNeverSwitchesTheSurfacesOn) {
    Surface s = MakeSurface(Mode::Erase);
    Tool({s});
    engine.Step(2);
    Pick();
    engine.Step(3);
    Release();
    Seconds(0.5f);
    EXPECT_FALSE(s.card->IsScratching);
    EXPECT_FALSE(s.manager->InputEnabled);
    EXPECT_TRUE(bar.empty());
}

TEST_F(ProgressScene, AnEmptyListIsFinishedAtTheFirstCheck) {
    shine::Vorn_Progress* vp = Tool({});
    engine.Step(2);
    Pick();
    Seconds(0.12f);
    EXPECT_EQ(bar, (std::vector<float>{1.0f}));
    EXPECT_EQ(vp->giveCollectiveProgress(), 1.0f);
    Release();
    EXPECT_EQ(journal, (Journal{"start:1", "down:1", "sub", "end:0", "complete", "up:0"}));
}

TEST_F(ProgressScene, EachSurfaceFinishesAtItsOwnLimit) {
    Surface a = MakeSurface(Mode::Erase, {-3, -2, 0});
    Surface b = MakeSurface(Mode::Erase, {3, -2, 0});
    shine::Vorn_Progress* vp = Tool({a, b});
    engine.Step(2);
    a.Set(0.7f);
    b.Set(0.2f);
    Pick();
    Seconds(1.3f);
    EXPECT_TRUE(vp->AllScratches[0].isComplete);
    EXPECT_FALSE(vp->AllScratches[1].isComplete);
    EXPECT_NEAR(a.sprite->color.a, 0.0f, 1e-4f);
    EXPECT_EQ(b.sprite->color.a, 1.0f);
    EXPECT_NEAR(bar.back(), 0.45f, 0.01f);
    EXPECT_FALSE(vp->isProgDone);
}

TEST_F(ProgressScene, CollectiveAppearHoldsTheEffectsUntilAllAreFinished) {
    Surface a = MakeSurface(Mode::Erase, {-3, -2, 0});
    Surface b = MakeSurface(Mode::Restore, {3, -2, 0});
    shine::Vorn_Progress* vp = Tool({a, b});
    vp->CollectiveAppear = true;
    engine.Step(2);
    a.Set(0.7f);
    b.Set(1.0f);  // a Restore surface not restored at all counts 0
    Pick();
    Seconds(0.3f);
    EXPECT_NEAR(bar.back(), 0.35f, 0.01f);
    EXPECT_EQ(a.sprite->color.a, 1.0f);
    b.Set(0.49f);  // at its limit
    Seconds(0.2f);
    EXPECT_TRUE(vp->isProgDone);
    EXPECT_TRUE(b.card->SmoothClearRunning());
    Seconds(1.1f);
    EXPECT_NEAR(a.sprite->color.a, 0.0f, 1e-4f);
    EXPECT_EQ(b.progress->GiveProgress(), 0.0f);  // the restored layer shows whole
}

// A stamp larger than the surface, from a tip held over it: Erase completes once; after the mode turns to
// Restore, measuring runs again and completes once more at 0.
TEST_F(ProgressScene, EraseProgressCompletesOncePerMode) {
    Surface s = MakeSurface(Mode::Erase);
    tip->transform().SetPosition({0, -2, 0});
    s.card->BrushScale = {100, 100};
    s.card->canSpreadMask = false;
    std::vector<float> done;
    s.progress->OnCompleted.Add({nullptr, "done"}, [&](float p) { done.push_back(p); });
    engine.Step(2);
    ScratchUnderTip(s, 200);
    engine.Step(10);
    EXPECT_EQ(done, (std::vector<float>{1.0f}));
    EXPECT_TRUE(s.progress->isCompleted);
    s.card->SetMode(Mode::Restore);
    engine.Step(10);
    EXPECT_EQ(done, (std::vector<float>{1.0f, 0.0f}));
    EXPECT_EQ(s.progress->GiveProgress(), 0.0f);  // measures whatever isCompleted says
}

// The mask reaches the surface material once per frame, only what changed.
TEST_F(ProgressScene, TheMaskIsUploadedToTheSurfaceMaterial) {
    Surface s = MakeSurface(Mode::Erase);
    engine.Step(2);
    auto tex = s.card->ScratchSurface->GetTexture("_MaskTex");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex.get(), s.card->RenderTexture.get());
    EXPECT_EQ(s.sprite->sharedMaterial(), s.card->ScratchSurface);
    s.card->RenderTexture->MarkUploaded();
    tip->transform().SetPosition({0, -2, 0});  // the middle of the surface
    ScratchUnderTip(s, 20);
    s.card->canSpreadMask = false;
    s.card->BrushScale = {4, 4};
    engine.Step(1);
    const eng::RectInt dirty = s.card->RenderTexture->DirtyRect();
    EXPECT_FALSE(dirty.Empty());
    EXPECT_LE(dirty.width, 6);
    EXPECT_EQ(s.card->RenderTexture->Get(20, 20), 255);
    EXPECT_EQ(s.card->RenderTexture->Get(2, 2), 0);
}

// Hole mode stamps where the tip is, not at the world origin.
TEST_F(ProgressScene, HoleModeStampsAtTheTip) {
    Surface s = MakeSurface(Mode::Erase, {0, 0, 0});
    tip->transform().SetPosition({1.5f, 1.5f, 0});  // upper-right quarter; the origin is the middle
    s.card->shouldPaintHoles = true;
    s.card->BrushScale = {2, 2};
    engine.Step(2);
    ScratchUnderTip(s, 20);
    engine.Step(2);
    const auto* mask = s.card->Mask();
    EXPECT_EQ(mask->At(35, 35), 255);
    EXPECT_EQ(mask->At(20, 20), 0);
    EXPECT_EQ(tip->transform().position().x, 1.5f);
}

// The helper fades a sprite with the tool's collective progress while the tool is held: alpha p with
// fadeIn, 1 - p without; it stands still while the tool is down and stops for good once the tool is done.
TEST_F(ProgressScene, TheHelperFadesItsSpriteWithTheProgressWhileHeldAndStopsOnceDone) {
    Surface s = MakeSurface(Mode::Erase);
    shine::Vorn_Progress* vp = Tool({s});
    struct Fader {
        bool fadeIn;
        eng::SpriteRenderer* sprite;
        float Expected(float p) const { return fadeIn ? p : 1 - p; }
    };
    std::vector<Fader> faders;
    for (bool fadeIn : {false, true}) {
        eng::Object* o = engine.CreateObject(fadeIn ? "Shine" : "Grime");
        auto* helper = o->AddComponent<shine::Vorn_ProgressHelper>();
        helper->Vorn_Progress = vp;
        helper->fadeIn = fadeIn;
        helper->fadeSprite = o->AddComponent<eng::SpriteRenderer>();
        faders.push_back({fadeIn, helper->fadeSprite.Get()});
    }
    engine.Step(1);
    Seconds(0.1f);  // the helpers hook to the tool 0.05 s in
    s.Set(0.3f);
    Pick();
    Seconds(3.0f);  // each 0.2 s a new 1 s fade toward the present value
    for (const Fader& f : faders) EXPECT_NEAR(f.sprite->color.a, f.Expected(0.3f), 0.02f) << f.fadeIn;

    Release();
    s.Set(0.45f);
    Seconds(1.0f);  // down: no fading
    for (const Fader& f : faders) EXPECT_NEAR(f.sprite->color.a, f.Expected(0.3f), 0.02f) << f.fadeIn;

    Pick();
    Seconds(3.0f);
    for (const Fader& f : faders) EXPECT_NEAR(f.sprite->color.a, f.Expected(0.45f), 0.02f) << f.fadeIn;
    s.Set(0.9f);  // past the limit: the tool is done and the helper stops there
    Seconds(0.3f);
    ASSERT_TRUE(vp->isProgDone);
    Seconds(1.2f);
    std::vector<float> settled;
    for (const Fader& f : faders) settled.push_back(f.sprite->color.a);
    s.Set(0.1f);
    Seconds(1.0f);
    for (size_t i = 0; i < faders.size(); ++i) EXPECT_EQ(faders[i].sprite->color.a, settled[i]);
}

// Surfaces the level switches on in a later step: they start from the state the level base gave them,
// not from the card's own first clear (a Restore layer shown whole would count as restored at once).
TEST_F(ProgressScene, ASurfaceSwitchedOnAfterTheLevelStartedKeepsTheLevelsStartingState) {
    Surface restore = MakeSurface(Mode::Restore);
    Surface erase = MakeSurface(Mode::Erase, {3, -2, 0});
    for (Surface* s : {&restore, &erase}) {
        s->card->object().SetActive(false);
        s->sprite->object().SetActive(false);
    }
    auto* level = engine.CreateObject("Level")->AddComponent<shine::LevelData>();
    level->AllScratches = {restore.manager, erase.manager};
    level->LevelStart();
    Seconds(1.2f);
    for (Surface* s : {&restore, &erase}) {
        s->card->object().SetActive(true);
        s->sprite->object().SetActive(true);
    }
    engine.Step(2);
    EXPECT_FLOAT_EQ(restore.progress->GiveProgress(), 1);  // all of the layer still to bring back
    EXPECT_FALSE(restore.progress->isCompleted);
    EXPECT_FLOAT_EQ(erase.progress->GiveProgress(), 0);
    EXPECT_EQ(restore.sprite->color.a, 1);
    // A later Clear still clears.
    restore.card->Clear();
    engine.Step(1);
    EXPECT_FLOAT_EQ(restore.progress->GiveProgress(), 0);
}

// A surface started again from a picture measures against that picture: it becomes the progress
// material's source and its transparent parts drop out of a cut-off surface's progress.
TEST_F(ProgressScene, SetScratchTextureMakesThePictureTheProgressSourceAndItsCutOff) {
    Surface s = MakeSurface(Mode::Erase);
    s.card->progressCutOff = true;
    s.card->Progress = eng::Material::Create("shader:scratch_progress_cutoff");
    s.card->Progress->SetTexture("_SourceTex", nullptr);
    engine.Step(2);
    // Left half opaque and scratched, right half transparent and not.
    std::vector<uint8_t> px(40 * 40 * 4, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x)
            for (int c = 0; c < 4; ++c) px[size_t((y * 40 + x) * 4 + c)] = 255;
    auto pic = eng::Texture::Create(40, 40, eng::TextureFormat::RGBA8, px.data());
    s.card->SetScratchTexture(*pic);
    ASSERT_TRUE(s.card->Progress->GetTexture("_SourceTex"));
    EXPECT_EQ(s.card->Progress->GetTexture("_SourceTex")->Width(), 40);
    EXPECT_EQ(s.card->Progress->GetTexture("_SourceTex")->Data()[0], 255);
    EXPECT_NEAR(s.progress->GiveProgress(), 1, 1e-2f);  // all that counts is scratched
    s.card->progressCutOff = false;
    EXPECT_NEAR(s.progress->GiveProgress(), 0.5f, 1e-2f);
}

TEST_F(ProgressScene, AManagerWithoutCardLogsAndTheSceneGoesOn) {
    auto detached = engine.CreateDetached("Broken");
    detached->AddComponent<shine::ScratchCardManager>();
    engine.Place(std::move(detached));
    engine.Step(2);
    EXPECT_EQ(logs.Errors(), (std::vector<std::string>{"ScratchCard is null!"}));
}

}  // namespace
}  // namespace kittest
