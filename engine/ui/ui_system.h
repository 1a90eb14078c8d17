#pragma once
// The UI system: once a frame it lays out every root canvas (parents before children) and collects what
// they draw and what the pointer can hit, in draw order. The draw list it builds is in UI screen pixels
// and goes to the device after the world's list, so every canvas sits above the world.
//
// Hooking it in: Install(engine) lays the UI out once a frame just before rendering (phase Render, after
// deferred destroys and scene loads), and adds the UI as an overlay of the current RenderSystem (AttachTo
// does it for one made later), which draws it after the world through the same device: a draw in the render
// phase reuses that phase's layout. EventSystem::Process refreshes the layout on its own. Each graphic keeps
// its mesh and its screen vertices and rebuilds them only when what they are made from changed.
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/device.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

// One graphic the pointer can hit, in screen pixels.
struct RaycastEntry {
    Ref<Graphic> graphic;
    Vec2 quad[4];  // corners in UI screen pixels
    int canvasRank = 0;
};

class UiSystem {
public:
    static UiSystem& Instance();

    // Adds the layout passes to `engine` (once per engine) and attaches to RenderSystem::Current().
    void Install(Engine& engine);
    // Draws the UI as an overlay of `rs` (once per render system).
    void AttachTo(RenderSystem& rs);
    // Lays out every canvas and rebuilds the raycast list.
    void Refresh();
    // Refresh (unless laid out in this frame's render phase), then the UI's draw list (cleared first), view-projection over the UI screen.
    void BuildDrawList(DrawList& out);
    // Builds the list and draws it on the device (inside the device's frame).
    void Draw(RenderDevice& device);

    // Raycast targets in draw order (last = topmost), as of the last Refresh.
    const std::vector<RaycastEntry>& raycastTargets() const { return targets_; }
    // Root canvases in draw order, as of the last Refresh.
    const std::vector<Canvas*>& canvasesInOrder() const { return ordered_; }
    // Frames since start-up in which a Refresh laid something out (tests and stats).
    uint64_t refreshCount() const { return refreshes_; }

    // Maps element-space points of an object under `canvas` to UI screen pixels.
    static Vec2 ToScreen(const Canvas& canvas, const Object& obj, Vec2 local);

private:
    // One graphic to draw, as the layout left it.
    struct DrawItem {
        Ref<Graphic> graphic;
        int rank = 0;
        float alpha = 1;
        Mat4 matrix;
        const Camera* camera = nullptr;  // null: screen space
    };
    void OrderCanvases();
    void LayoutTree(Canvas& canvas, int rank, Object& obj, const Rect& parentRect, float alpha, bool blocks);
    void PlaceRoot(Canvas& canvas);
    void Layout(bool renderPhase);
    bool InRenderPhase() const;
    bool LaidOutThisRender() const;
    void Emit(const DrawItem& item, DrawList& out);

    std::vector<Canvas*> ordered_;
    Rect rootRect_{};
    DrawList list_;
    std::vector<RaycastEntry> targets_;
    std::vector<DrawItem> items_;
    std::string keyScratch_;
    Engine* installedIn_ = nullptr;
    RenderSystem* attachedTo_ = nullptr;
    std::weak_ptr<int> attachToken_;
    uint64_t refreshes_ = 0;
    // The frame whose late phase has run, the frame laid out in its render phase, and the screen it had.
    int64_t lateFrame_ = -1, renderLayoutFrame_ = -1;
    Vec2 layoutScreen_{};
};

// Registers every UI component type (RectTransform, Canvas, CanvasScaler, CanvasGroup, Graphic, Image,
// Text, Selectable, Button, Toggle, Slider, ScrollRect, layout groups, fitter, LayoutElement).
void RegisterUiTypes();

}  // namespace eng::ui
