// The UI is laid out once a frame and each graphic's mesh is rebuilt only when something it is made of changed.
#include "engine/render/device.h"
#include "engine/render/render_system.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace eng::ui::test {
namespace {

std::vector<Vertex> Drawn() {
    DrawList list;
    UiSystem::Instance().BuildDrawList(list);
    list.Finish();
    return list.SortedVertices();
}

bool Same(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(Vertex)) != 0) return false;
    return true;
}

struct MeshCache : UiFixture {
    MeshCache() {
        canvas = MakeCanvas("C");
        image = MakeImage("Panel", &canvas->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 200});
        label = MakeRect("Label", &canvas->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100}, {0, -300})
                    ->object().AddComponent<Text>();
        label->text = "Level 3";
        engine.Step();
    }
    Canvas* canvas;
    Image* image;
    Text* label;
};

TEST_F(MeshCache, ASecondLayoutWithNothingChangedRebuildsNothing) {
    const std::vector<Vertex> first = Drawn();
    ASSERT_FALSE(first.empty());
    const uint64_t builds = Graphic::meshBuilds();
    const std::vector<Vertex> second = Drawn();
    EXPECT_EQ(Graphic::meshBuilds(), builds);
    EXPECT_TRUE(Same(first, second));
}

TEST_F(MeshCache, AChangeStillShows) {
    struct Case {
        const char* what;
        std::function<void(MeshCache&)> change;
        uint64_t rebuilt;  // meshes rebuilt by it
    };
    const Case cases[] = {
        {"text", [](MeshCache& f) { f.label->text = "Level 4"; }, 1},
        {"colour", [](MeshCache& f) { f.image->color = {1, 0, 0, 1}; }, 1},
        {"fill", [](MeshCache& f) {
             f.image->imageType = ImageType::Filled;
             f.image->fillAmount = 0.3f;
         }, 1},
        {"size", [](MeshCache& f) { f.image->rectTransform()->sizeDelta = {320, 200}; }, 1},
        {"position (moved, not rebuilt)", [](MeshCache& f) { f.image->rectTransform()->anchoredPosition = {40, 0}; }, 0},
        {"tint (recoloured, not rebuilt)", [](MeshCache& f) { f.image->SetTint({0.5f, 0.5f, 0.5f, 1}); }, 0},
        {"typewriter", [](MeshCache& f) { f.label->maxVisibleCharacters = 3; }, 1},
    };
    for (const Case& c : cases) {
        const std::vector<Vertex> before = Drawn();
        const uint64_t builds = Graphic::meshBuilds();
        c.change(*this);
        const std::vector<Vertex> after = Drawn();
        EXPECT_EQ(Graphic::meshBuilds() - builds, c.rebuilt) << c.what;
        EXPECT_FALSE(Same(before, after)) << c.what << " did not show";
        // What is drawn is what a fresh mesh gives.
        UiMesh fresh;
        for (Graphic* g : std::initializer_list<Graphic*>{image, label}) {
            g->BuildMesh(fresh);
            const UiMesh& kept = g->Mesh();
            ASSERT_EQ(kept.parts.size(), fresh.parts.size()) << c.what;
            for (size_t k = 0; k < fresh.parts.size(); ++k) {
                EXPECT_TRUE(Same(kept.parts[k].vertices, fresh.parts[k].vertices)) << c.what;
                EXPECT_EQ(kept.parts[k].indices, fresh.parts[k].indices) << c.what;
            }
        }
    }
}

// From the late phase to the end of the frame's draw the interface is laid out once (the pointer's hit test
// at the frame's start lays it out for itself), and its meshes are kept from frame to frame.
TEST_F(MeshCache, AFrameLaysTheInterfaceOutOnceAndDrawsIt) {
    NullRenderDevice device;
    RenderSystem rs(engine, device);
    UiSystem::Instance().AttachTo(rs);
    UiSystem& ui = UiSystem::Instance();
    uint64_t atLate = 0, afterDraw = 0, layoutsAfterLate = 0;
    const int late = engine.AddSystem(FramePhase::Late, [&] { atLate = ui.refreshCount(); });
    const int drawn = engine.AddSystem(FramePhase::Render, [&] {
        afterDraw = ui.refreshCount();
        layoutsAfterLate += afterDraw - atLate;
    });
    engine.Step();
    const uint64_t builds = Graphic::meshBuilds();
    layoutsAfterLate = 0;
    engine.Step(3);
    EXPECT_EQ(layoutsAfterLate, 3u);
    EXPECT_EQ(Graphic::meshBuilds(), builds);
    EXPECT_EQ(device.Stats().listsDrawn, 2) << "the world and the interface";
    // A change made late in a frame is drawn in that frame.
    const int id = engine.AddSystem(FramePhase::Late, [&] { label->text = "Done"; });
    engine.Step();
    engine.RemoveSystem(id);
    EXPECT_EQ(Graphic::meshBuilds() - builds, 1u);
    EXPECT_EQ(layoutsAfterLate, 4u);
    engine.RemoveSystem(late);
    engine.RemoveSystem(drawn);
}

}  // namespace
}  // namespace eng::ui::test
