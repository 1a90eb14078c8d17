#pragma once
// Draws the scenes each frame (engine phase 8): walks the active and persistent scenes in tree order,
// lets every enabled renderer on an active object submit itself, and draws the list through the
// device with the main camera. Overlays (the UI) draw afterwards through the same device.
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/device.h"
#include "engine/render/draw_list.h"

namespace eng {

class Camera;
class Engine;

// Registers every render component type and the "shader" asset kind.
void RegisterRenderTypes();

class RenderSystem {
public:
    // Not owned; must outlive the system. Installs itself into the engine's render phase.
    RenderSystem(Engine& engine, RenderDevice& device);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem* Current();

    // Builds (and finishes) the world draw list for `camera` (main camera when null).
    void BuildWorldList(DrawList& list, const Camera* camera = nullptr) const;
    // One whole frame: clear, world, overlays, present. Called by the engine every frame.
    void RenderFrame();
    // Like RenderFrame but reads the framebuffer before presenting.
    bool RenderToImage(Image& out);
    // Off: the engine's frames draw nothing, and only RenderToImage does (a tool taking a picture now and then
    // spends no time on the frames between). The interface is still laid out every frame.
    void SetDrawEachFrame(bool on) { drawEachFrame_ = on; }

    // Drawn after the world, in the order added, with the same device (the UI's canvases).
    int AddOverlay(std::function<void(RenderDevice&)> draw);
    void RemoveOverlay(int id);

    RenderDevice& device() { return device_; }
    const DrawList& lastWorldList() const { return world_; }
    // The letterboxed viewport of the virtual screen inside the framebuffer.
    RectInt viewport() const;

private:
    void DrawFrame(Image* capture);

    Engine& engine_;
    RenderDevice& device_;
    bool drawEachFrame_ = true;
    DrawList world_;
    int systemId_ = 0;
    struct Overlay {
        int id;
        std::function<void(RenderDevice&)> draw;
    };
    std::vector<Overlay> overlays_;
    int nextOverlay_ = 1;
    RenderSystem* previous_ = nullptr;
};

}  // namespace eng
