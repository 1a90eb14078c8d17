// The tool-variant choice on a small level: a scratching step offering three foam bottles (a set with tips,
// brush sizes and particle targets) and a scraping step offering three scrapers (a set with collision
// triggers), played against the real HUD popup and save: slot 0 at fill time, a coin slot bought and refused,
// an ad slot, a swap while the old tool is held, where swapped-out tools go, the hide rules, the teardown,
// the closed gate, and the OnToolUnlocked handler going with the level.
#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"
#include "engine/tween/object_tweens.h"
#include "engine/ui/rect_transform.h"
#include "app/registration.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/collision_actions.h"
#include "kit/scratch/scratch_card.h"
#include "kit/scratch/scratch_card_manager.h"
#include "levels/common/tool_variants.h"
#include "shell/coins_manager.h"
#include "shell/ui/ui_manager.h"
#include "tests/shell/fixture.h"

namespace shine::test {
namespace {

using steps::PopupHide;
using steps::ToolVariants;
using steps::VariantMove;
using steps::VariantSlot;
using steps::VariantStyle;

class VariantLevel : public LevelData {
    ENG_COMPONENT(VariantLevel, LevelData)
public:
    VariantLevel() : variants(*this) {}
    eng::Ref<BasicDrag> ToolStep2, ToolStep3;
    ZoomPos ZoomStep2{{3, 1, -10}, 2};
    UnlockScratchToolData FoamUnlock2;
    UnlockToolData ScraperUnlock3;
    std::vector<eng::Ref<PlayParticlesOnCollision>> Particles_2;
    std::vector<eng::Ref<CollisionActionHandler>> Triggers_3;
    ToolVariants variants;
    int foam = -1, scraper = -1;
    static void Reflect(eng::TypeBuilder<VariantLevel>&) {}
};

class ToolVariantsTest : public ShellTest {
protected:
    void SetUp() override {
        static const bool registered = [] {
            RegisterAllTypes();
            eng::TypeRegistry::Instance().Register<VariantLevel>();
            return true;
        }();
        (void)registered;
        ShellTest::SetUp();
        save = MakeSaveSystem();  // kinds 0-2: slot 0 unlocked, slot 1 for 100 coins, slot 2 by ad
        coins = engine->CreateObject("Coins")->AddComponent<CoinsManager>();
        eng::Object* hud = engine->CreateObject("HUD");
        ui = hud->AddComponent<UI_Manager>();
        for (int i = 0; i < 3; ++i) {
            ToolsUIRewarded slot;
            slot.Parent = engine->CreateObject("Slot" + std::to_string(i), hud);
            ui->toolsRewardedUI.push_back(slot);
            eng::Object* r = engine->CreateObject("Rect" + std::to_string(i), hud);
            auto* rt = r->AddComponent<eng::ui::RectTransform>();
            rt->anchoredPosition = {0, -1200};
            ui->toolsRect.push_back(rt);
        }
        eng::Object* camObj = engine->CreateObject("Cam");
        auto* cam = camObj->AddComponent<eng::Camera>();
        cam->orthographic = true;
        camera = camObj->AddComponent<CameraController>();
        camera->cam = cam;
    }

    // The level with both steps; tools wait at x 10, 12, 14 (foam) and -10, -12, -14 (scrapers).
    // rootX shifts the level (and every tool with it) along x.
    void MakeLevel(VariantStyle style = {}, float rootX = 0) {
        eng::Object* root = engine->CreateObject("Level");
        root->transform().SetPosition({rootX, 0, 0});
        level = root->AddComponent<VariantLevel>();
        level->variants.style() = style;
        level->levelName = "V";
        eng::Object* surface = engine->CreateObject("Surface", root);
        surface->SetActive(false);  // the manager sets its card up when it wakes
        card = surface->AddComponent<ScratchCard>();
        auto* manager = surface->AddComponent<ScratchCardManager>();
        manager->Card = card;
        manager->RenderType = ScratchCardManager::ScratchCardRenderType::SpriteRenderer;
        manager->SpriteCard = surface;
        surface->AddComponent<eng::SpriteRenderer>();
        surface->SetActive(true);
        level->FoamUnlock2.scratchManager = {ScratchCardData{manager, {{1, 1}, {2, 2}}}};  // no size for slot 2
        for (int i = 0; i < 3; ++i) {
            BasicDrag* f = Tool(root, "Foam" + std::to_string(i), 10.0f + 2 * i);
            level->FoamUnlock2.tool_list.push_back(f);
            level->FoamUnlock2.tool_tips.push_back(engine->CreateObject("Tip", &f->object()));
            level->FoamUnlock2.tool_Sprites.push_back(eng::AssetRef{"art:icons/foam1"});
            BasicDrag* s = Tool(root, "Scraper" + std::to_string(i), -10.0f - 2 * i);
            level->ScraperUnlock3.tool_list.push_back(s);
            level->ScraperUnlock3.detect_obj.push_back(engine->CreateObject("Edge", &s->object()));
            level->ScraperUnlock3.tool_Sprites.push_back(eng::AssetRef{"art:icons/scraper1"});
        }
        level->ToolStep2 = level->FoamUnlock2.tool_list[0];
        level->ToolStep3 = level->ScraperUnlock3.tool_list[0];
        level->Particles_2 = {engine->CreateObject("Spot", root)->AddComponent<PlayParticlesOnCollision>()};
        level->Triggers_3 = {engine->CreateObject("Mud", root)->AddComponent<CollisionActionHandler>()};
        VariantSlot foam;
        foam.kind = Tools::foam1;
        foam.tool = &level->ToolStep2;
        foam.scratch = &level->FoamUnlock2;
        foam.targetX = 0.5f;
        foam.zoom = &level->ZoomStep2;
        foam.particles = &level->Particles_2;
        level->foam = level->variants.Add(foam);
        VariantSlot scraper;
        scraper.kind = Tools::scraper1;
        scraper.tool = &level->ToolStep3;
        scraper.plain = &level->ScraperUnlock3;
        scraper.triggers = &level->Triggers_3;
        level->scraper = level->variants.Add(scraper);
        engine->Step(2);
        level->variants.Subscribe();
    }

    // A new scene for the next case of a table.
    void Fresh() {
        TearDown();
        SetUp();
    }

    BasicDrag* Tool(eng::Object* root, const std::string& name, float x) {
        eng::Object* o = engine->CreateObject(name, root);
        o->transform().SetLocalPosition({x, -1, 0});
        auto* c = o->AddComponent<eng::Collider2D>();
        auto* d = o->AddComponent<BasicDrag>();
        d->thisCollider = c;
        d->canDrag = false;
        o->AddComponent<Vorn_CameraFollow>()->SetEnabled(false);
        return d;
    }

    // The step's own slide-in has brought its tool to x 0 and the popup block runs.
    void Arrive(int slot, eng::Ref<BasicDrag>& field) {
        field->transform().SetLocalPosition({0, -1, 0});
        level->variants.Open(slot);
    }
    BasicDrag* Foam(int i) { return level->FoamUnlock2.tool_list[size_t(i)].Get(); }
    bool Armed(BasicDrag* d) { return d->canDrag && d->thisCollider->enabled(); }
    float PopupY() { return ui->toolsRect[0]->anchoredPosition.y; }
    bool Hooked(BasicDrag* d) { return d->OnMouseDownEvent.Count() > 0 && d->OnMouseUpEvent.Count() > 0; }

    SaveSystem* save = nullptr;
    CoinsManager* coins = nullptr;
    UI_Manager* ui = nullptr;
    CameraController* camera = nullptr;
    VariantLevel* level = nullptr;
    ScratchCard* card = nullptr;
};

TEST_F(ToolVariantsTest, FillingThePopupPicksSlotZeroAndArmsTheTemplateTool) {
    MakeLevel();
    Arrive(level->foam, level->ToolStep2);
    EXPECT_EQ(level->variants.lastIndex, 0);
    EXPECT_EQ(ui->selectedTool, static_cast<int>(Tools::foam1));
    EXPECT_TRUE(level->variants.canShowSelection());
    EXPECT_TRUE(ui->canShowSelection);
    EXPECT_EQ(card->ToolTip.Get(), level->FoamUnlock2.tool_tips[0].Get());
    EXPECT_FLOAT_EQ(card->BrushScale.x, 1);
    engine->Run(0.45f);
    EXPECT_NEAR(Foam(0)->transform().localPosition().x, 0.5f, 1e-3) << "slot 0 goes to the step's target x";
    EXPECT_TRUE(Armed(Foam(0)));
    engine->Run(0.3f);
    EXPECT_NEAR(PopupY(), 0, 1) << "the popup slid in";
    EXPECT_EQ(level->ToolStep2.Get(), Foam(0));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
}

struct CoinCase {
    int balance;
    bool bought;
};

TEST_F(ToolVariantsTest, ACoinSlotIsBoughtWithTheBalanceAndRefusedWithout) {
    for (const CoinCase c : {CoinCase{100, true}, CoinCase{99, false}}) {
        SCOPED_TRACE(c.balance);
        Fresh();
        save->DataFields.totalCoins = c.balance;
        coins->currentCoins = c.balance;
        MakeLevel();
        Arrive(level->foam, level->ToolStep2);
        engine->Run(0.5f);
        ui->SelectTool(1);
        engine->Run(0.5f);
        EXPECT_EQ(level->ToolStep2.Get(), c.bought ? Foam(1) : Foam(0));
        EXPECT_EQ(level->variants.lastIndex, c.bought ? 1 : 0);
        EXPECT_EQ(coins->currentCoins, c.bought ? 0 : c.balance);
        EXPECT_EQ(save->DataFields.toolsData[size_t(Tools::foam1)].allTools[1].toolStatus, c.bought);
        EXPECT_EQ(Armed(Foam(1)), c.bought);
        EXPECT_EQ(Armed(Foam(0)), !c.bought);
    }
}

TEST_F(ToolVariantsTest, AnAdSlotIsTakenAtOnceAndKeepsThePreviousBrushSizeWhereTheSetHasNone) {
    MakeLevel();
    Arrive(level->foam, level->ToolStep2);
    engine->Run(0.5f);
    ui->SelectTool(2);
    EXPECT_EQ(level->ToolStep2.Get(), Foam(2));
    EXPECT_TRUE(save->DataFields.toolsData[size_t(Tools::foam1)].allTools[2].toolStatus);
    EXPECT_EQ(card->ToolTip.Get(), level->FoamUnlock2.tool_tips[2].Get());
    EXPECT_FLOAT_EQ(card->BrushScale.x, 1) << "no brush size for slot 2: the card keeps slot 0's";
    EXPECT_EQ(level->Particles_2[0]->Target.Get(), level->FoamUnlock2.tool_tips[2].Get());
    engine->Run(1.1f);
    EXPECT_NEAR(camera->cam->transform().position().x, 3, 1e-3) << "the step's framing after a swap";
    // Picking the slot in hand again does nothing.
    Foam(2)->transform().SetLocalPosition({0.2f, -1, 0});
    ui->SelectTool(2);
    engine->Run(0.5f);
    EXPECT_NEAR(Foam(2)->transform().localPosition().x, 0.2f, 1e-4);
}

struct MoveCase {
    const char* name;
    VariantMove move;
    eng::Vec3 midway;  // where the outgoing tool is heading, 0.35 s into the swap
    eng::Vec3 after;   // where it is once the swap is over
    float rootX = 0;   // where the level's root stands
};

TEST_F(ToolVariantsTest, ASwapWhileTheOldToolIsHeldTakesItsInputAndSendsItHome) {
    const MoveCase cases[] = {
        // Foam 0's own home is (10, -1): it leaves to x -10, then jumps back.
        {"each variant its home", VariantMove::PerSlot, {-10, -1, 0}, {10, -1, 0}},
        // The one home of the step is foam 0's: every outgoing variant goes there, through (-10, -1).
        {"one home per step", VariantMove::SharedHome, {-10, -1, 0}, {10, -1, 0}},
        // To the home taken as a local position, and it stays there.
        {"straight home", VariantMove::Direct, {10, -1, 0}, {10, -1, 0}},
        // Foam 0 waits at world (15, -1) under a level shifted by 5: it goes back there, not to 15 locally.
        {"straight home under a shifted parent", VariantMove::Direct, {15, -1, 0}, {15, -1, 0}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        VariantStyle style;
        style.move = c.move;
        MakeLevel(style, c.rootX);
        Arrive(level->foam, level->ToolStep2);
        engine->Run(0.5f);
        Foam(0)->isDragging = true;
        ui->SelectTool(2);
        EXPECT_FALSE(Foam(0)->isDragging) << "the old tool's input goes off at once";
        EXPECT_FALSE(Armed(Foam(0)));
        EXPECT_FALSE(Armed(Foam(2))) << "the new one is armed on its arrival";
        EXPECT_EQ(level->ToolStep2.Get(), Foam(2)) << "the step's field names the new tool at once";
        engine->Run(c.move == VariantMove::Direct ? 0.3f : 0.38f);
        eng::Vec3 p = Foam(0)->transform().position();
        EXPECT_NEAR(p.x, c.midway.x, 0.6f);
        engine->Run(0.2f);
        p = Foam(0)->transform().position();
        EXPECT_NEAR(p.x, c.after.x, 1e-3);
        EXPECT_NEAR(p.y, c.after.y, 1e-3);
        EXPECT_TRUE(Armed(Foam(2)));
        EXPECT_NEAR(Foam(2)->transform().localPosition().x, 0.5f, 1e-3);
        engine->Run(0.25f);
        EXPECT_TRUE(Foam(2)->object().GetComponent<Vorn_CameraFollow>()->enabled()) << "follow on 0.2 s later";
        EXPECT_FALSE(Foam(0)->object().GetComponent<Vorn_CameraFollow>()->enabled());
    }
}

TEST_F(ToolVariantsTest, AStepWithoutScratchSurfacesRetargetsItsCollisionTriggers) {
    MakeLevel();
    Arrive(level->scraper, level->ToolStep3);
    engine->Run(0.5f);
    ui->SelectTool(2);
    EXPECT_EQ(level->ToolStep3.Get(), level->ScraperUnlock3.tool_list[2].Get());
    EXPECT_EQ(level->Triggers_3[0]->triggerObject.Get(), level->ScraperUnlock3.detect_obj[2].Get());
    EXPECT_EQ(level->ToolStep2.Get(), Foam(0)) << "the other step's tool is left alone";
}

struct HideCase {
    const char* name;
    PopupHide hide;
    float press;       // seconds held
    bool outWhileHeld; // the popup is out just before the release
};

TEST_F(ToolVariantsTest, PressesHideThePopupAsTheLevelSays) {
    const HideCase cases[] = {
        {"delayed, a tap", PopupHide::Delayed, 0.3f, false},
        {"delayed, a hold", PopupHide::Delayed, 1.5f, true},
        {"immediate, a tap", PopupHide::Immediate, 0.3f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        VariantStyle style;
        style.hide = c.hide;
        MakeLevel(style);
        Arrive(level->foam, level->ToolStep2);
        engine->Run(1);
        ASSERT_NEAR(PopupY(), 0, 1);
        Foam(0)->OnMouseDownEvent.Raise();
        engine->Run(c.press);
        EXPECT_EQ(PopupY() < -100, c.outWhileHeld) << PopupY();
        Foam(0)->OnMouseUpEvent.Raise();
        engine->Run(1);
        EXPECT_NEAR(PopupY(), 0, 1) << "the release brings it back";
    }
}

TEST_F(ToolVariantsTest, AHidePendingWhenTheNextPopupOpensNeverTakesItAway) {
    MakeLevel();
    level->variants.HideSelection();  // the previous step's tool leaving
    engine->Run(0.5f);
    Arrive(level->foam, level->ToolStep2);  // 0.05 s before the delayed hide would run
    engine->Run(1.5f);
    EXPECT_NEAR(PopupY(), 0, 1) << "the popup flashed away after it came in";
}

TEST_F(ToolVariantsTest, TheStepEndUnhooksEveryToolAndTheFinishingReleaseLeavesThePopupOut) {
    MakeLevel();
    Arrive(level->foam, level->ToolStep2);
    engine->Run(0.5f);
    ui->SelectTool(2);
    engine->Run(1);
    Foam(2)->OnMouseDownEvent.Raise();
    engine->Run(1);
    ASSERT_LT(PopupY(), -100);
    level->variants.StopShowing();  // the last piece, while held
    Foam(2)->OnMouseUpEvent.Raise();
    engine->Run(1);
    EXPECT_LT(PopupY(), -100) << "the finishing release brought the popup back";
    level->variants.Close(level->foam);
    EXPECT_FALSE(ui->canShowSelection);
    // Each tool lost one pair; slot 0's tool was hooked twice (arrival and the pick of slot 0 at fill time).
    EXPECT_TRUE(Hooked(Foam(0)));
    EXPECT_FALSE(Hooked(Foam(1)));
    EXPECT_FALSE(Hooked(Foam(2)));
    EXPECT_FALSE(Foam(2)->object().GetComponent<Vorn_CameraFollow>()->enabled());
}

TEST_F(ToolVariantsTest, APickOnThePopupLeftInAfterItsStepSwapsNothing) {
    MakeLevel();
    Arrive(level->foam, level->ToolStep2);
    engine->Run(1);
    level->variants.Close(level->foam);  // the step is done; its popup is still in
    ASSERT_NEAR(PopupY(), 0, 1);
    ui->SelectTool(2);
    engine->Run(0.5f);
    EXPECT_EQ(level->ToolStep2.Get(), Foam(0)) << "a finished step's tool was swapped";
    EXPECT_NEAR(Foam(2)->transform().localPosition().x, 14, 1e-4) << "the variant came in";
    EXPECT_FALSE(Armed(Foam(2)));
    EXPECT_EQ(card->ToolTip.Get(), level->FoamUnlock2.tool_tips[0].Get());
    EXPECT_EQ(level->variants.lastIndex, 0);
    // The next step's choice works as ever.
    Arrive(level->scraper, level->ToolStep3);
    ui->SelectTool(2);
    EXPECT_EQ(level->ToolStep3.Get(), level->ScraperUnlock3.tool_list[2].Get());
}

TEST_F(ToolVariantsTest, WithTheGateClosedTheStepPlaysItsTemplateTool) {
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "level switch off" : "saved switch off");
        Fresh();
        MakeLevel();
        save->tools_Toggle = saved;
        level->tools_Toggle_Lvl = !saved;
        ui->selectedTool = -1;
        Arrive(level->foam, level->ToolStep2);
        engine->Run(1);
        EXPECT_EQ(ui->selectedTool, -1) << "the popup was filled";
        EXPECT_EQ(level->variants.lastIndex, -1);
        EXPECT_FALSE(Hooked(Foam(0)));
        EXPECT_NEAR(PopupY(), -1200, 1);
        level->variants.Close(level->foam);
        EXPECT_EQ(UI_Manager::OnToolUnlocked.Count(), 1u) << "the subscription is not gated";
    }
}

TEST_F(ToolVariantsTest, TheHandlerGoesWithTheLevel) {
    MakeLevel();
    EXPECT_EQ(UI_Manager::OnToolUnlocked.Count(), 1u);
    engine->Destroy(&level->object());
    engine->Step(1);
    EXPECT_EQ(UI_Manager::OnToolUnlocked.Count(), 0u);
    // The next level's popup reports reach no destroyed level.
    ui->selectedTool = static_cast<int>(Tools::foam1);
    UI_Manager::OnToolUnlocked.Raise(1);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
}

// ---- The later levels' switches ----

// A follower stops camera moves it did not start: one switched on 0.6 s into a swap whose framing lasts 1 s
// would cut it. With the later levels' switch it waits for the move to end.
TEST_F(ToolVariantsTest, TheSwappedInFollowerWaitsForTheSwapsFraming) {
    struct Case {
        const char* name;
        bool afterFraming;
        float onBy;          // the follower is on from then, not before
        bool framingEnds;    // the camera reaches the step's framing
    };
    const Case cases[] = {{"today's fixed delay", false, 0.6f, false}, {"after the framing", true, 1.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        VariantStyle style;
        style.cameraDuration = -1;  // the camera's default 1 s
        style.followAfterFraming = c.afterFraming;
        MakeLevel(style);
        for (int i = 0; i < 3; ++i) Foam(i)->object().GetComponent<Vorn_CameraFollow>()->Tool = Foam(i);
        Arrive(level->foam, level->ToolStep2);
        engine->Run(1.5f);
        ui->SelectTool(2);
        auto* follow = Foam(2)->object().GetComponent<Vorn_CameraFollow>();
        float t = 0;
        bool early = false;
        while (t < 1.4f) {
            engine->Run(0.05f);
            t += 0.05f;
            if (t < c.onBy - 0.06f && follow->enabled()) early = true;
        }
        EXPECT_FALSE(early);
        EXPECT_TRUE(follow->enabled());
        EXPECT_EQ(std::abs(camera->object().transform().position().x - 3) < 1e-3f, c.framingEnds)
            << camera->object().transform().position().x;
    }
}

TEST_F(ToolVariantsTest, ALevelOfPoolFollowersSwitchesThoseInTheSwap) {
    VariantStyle style;
    style.follower = steps::VariantFollower::Pool;
    MakeLevel(style);
    for (int i = 0; i < 3; ++i) Foam(i)->object().AddComponent<Vorn_CameraFollow_Pool>()->SetEnabled(i == 0);
    Arrive(level->foam, level->ToolStep2);
    engine->Run(1);
    ui->SelectTool(2);
    EXPECT_FALSE(Foam(0)->object().GetComponent<Vorn_CameraFollow_Pool>()->enabled()) << "the outgoing one goes off";
    engine->Run(0.7f);
    EXPECT_TRUE(Foam(2)->object().GetComponent<Vorn_CameraFollow_Pool>()->enabled());
    EXPECT_FALSE(Foam(2)->object().GetComponent<Vorn_CameraFollow>()->enabled()) << "the other kind is left alone";
    level->variants.Close(level->foam);
    EXPECT_FALSE(Foam(2)->object().GetComponent<Vorn_CameraFollow_Pool>()->enabled());
}

// A popup filled but kept out at the arrival: in at the first release, or never; and a teardown that takes it out.
TEST_F(ToolVariantsTest, ThePopupComesInWhenTheLevelSaysAndTheTeardownMayTakeItOut) {
    struct Case {
        const char* name;
        steps::PanelShow show;
        bool hideOnClose;
        bool inAtArrival, inAfterRelease, inAfterClose;
    };
    const Case cases[] = {
        {"on open", steps::PanelShow::OnOpen, false, true, true, true},
        {"at the first release", steps::PanelShow::AtRelease, false, false, true, true},
        {"never", steps::PanelShow::Never, false, false, false, false},
        {"on open, out at the end", steps::PanelShow::OnOpen, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        VariantStyle style;
        style.show = c.show;
        style.hideOnClose = c.hideOnClose;
        MakeLevel(style);
        Arrive(level->foam, level->ToolStep2);
        EXPECT_EQ(ui->selectedTool, static_cast<int>(Tools::foam1)) << "filled in every case";
        EXPECT_EQ(level->variants.lastIndex, 0);
        engine->Run(1);
        EXPECT_EQ(PopupY() > -100, c.inAtArrival) << PopupY();
        Foam(0)->OnMouseDownEvent.Raise();
        Foam(0)->OnMouseUpEvent.Raise();
        engine->Run(1);
        EXPECT_EQ(PopupY() > -100, c.inAfterRelease) << PopupY();
        level->variants.Close(level->foam);
        engine->Run(1);
        EXPECT_EQ(PopupY() > -100, c.inAfterClose) << PopupY();
    }
}

// A swap with no slot known for the outgoing tool (no pick since the level reset its record): today it goes back
// to the place in view it left; with the switch it goes to its own slot's home.
TEST_F(ToolVariantsTest, AnOutgoingToolOfNoKnownSlotGoesToItsOwnHome) {
    struct Case {
        const char* name;
        bool byTool;
        float x;  // where foam 0 ends
    };
    const Case cases[] = {{"today: back in view", false, 0.5f}, {"its slot's home", true, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        VariantStyle style;
        style.homeByTool = c.byTool;
        MakeLevel(style);
        Arrive(level->foam, level->ToolStep2);
        engine->Run(1);
        ASSERT_NEAR(Foam(0)->transform().position().x, 0.5f, 1e-3);
        level->variants.lastIndex = -1;
        ui->SelectTool(2);
        engine->Run(1);
        EXPECT_NEAR(Foam(0)->transform().position().x, c.x, 1e-3);
        EXPECT_NEAR(Foam(2)->transform().localPosition().x, 0.5f, 1e-3);
    }
}

// The later levels keep the last pick per step. A pick from an earlier step must neither hide this step's pick of
// the same slot nor name the home of a variant that is not the outgoing one (here the step's automatic pick of
// slot 0 failed: a coin slot the player cannot pay for).
TEST_F(ToolVariantsTest, APickOfAnEarlierStepNeverActsOnThisStepsSwap) {
    struct Case {
        const char* name;
        bool perStep;
        int earlier;        // the slot picked in the foam step
        bool swapped;       // the scraper step's pick of slot 2 swapped the tool
        float outgoingX;    // where scraper 0 ends
    };
    const Case cases[] = {
        {"level-wide: the same slot is taken for a repeat", false, 2, false, 0},
        {"level-wide: the outgoing tool goes to another variant's home", false, 1, true, -12},
        {"per step, the same slot", true, 2, true, -10},
        {"per step, another slot", true, 1, true, -10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        save->DataFields.totalCoins = 100;
        coins->currentCoins = 100;
        VariantStyle style;
        style.homeByTool = true;
        style.indexPerStep = c.perStep;
        MakeLevel(style);
        Arrive(level->foam, level->ToolStep2);
        engine->Run(0.5f);
        ui->SelectTool(c.earlier);
        ASSERT_EQ(level->ToolStep2.Get(), Foam(c.earlier));
        engine->Run(0.5f);
        level->variants.Close(level->foam);
        // The scraper step: its slot 0 now costs coins the player no longer has, so no pick comes at the fill.
        save->DataFields.toolsData[size_t(Tools::scraper1)].allTools[0] = ToolsData{false, UnlockType::Coins, 100};
        save->DataFields.totalCoins = 0;
        coins->currentCoins = 0;
        BasicDrag* scraper0 = level->ScraperUnlock3.tool_list[0].Get();
        BasicDrag* scraper2 = level->ScraperUnlock3.tool_list[2].Get();
        Arrive(level->scraper, level->ToolStep3);
        ASSERT_EQ(level->ToolStep3.Get(), scraper0);
        ui->SelectTool(2);
        engine->Run(1);
        EXPECT_EQ(level->ToolStep3.Get(), c.swapped ? scraper2 : scraper0);
        EXPECT_NEAR(scraper0->transform().position().x, c.outgoingX, 1e-3);
        if (c.perStep) {
            EXPECT_EQ(level->variants.stepIndex(level->scraper), 2);
        }
    }
}

}  // namespace
}  // namespace shine::test
