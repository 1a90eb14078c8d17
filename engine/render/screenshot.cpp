#include "engine/render/screenshot.h"

#include "engine/core/engine.h"
#include "engine/render/gl_device.h"
#include "engine/render/render_system.h"

namespace eng {

bool CaptureFrames(Engine& engine, const ScreenshotOptions& o, Image& out, std::string* error) {
    GlDeviceOptions go;
    go.width = o.width;
    go.height = o.height;
    go.offscreen = true;
    go.title = "screenshot";
    auto device = GlDevice::Create(go, error);
    if (!device) return false;
    // Every frame draws through the render phase like the game; the state after the last one is
    // drawn once more and read back.
    RenderSystem system(engine, *device);
    engine.Step(o.frames > 1 ? o.frames : 1, o.delta);
    if (!system.RenderToImage(out)) {
        if (error) *error = "could not read the framebuffer";
        return false;
    }
    return true;
}

}  // namespace eng
