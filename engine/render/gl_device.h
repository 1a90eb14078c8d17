#pragma once
// GL ES 2 (or 3, used as 2) device on an SDL window. With `offscreen` it asks SDL for its offscreen
// video driver (EGL pbuffer), which needs no display: screenshots and GL tests on a server.
#include <memory>
#include <string>

#include "engine/render/device.h"

struct SDL_Window;

namespace eng {

struct GlDeviceOptions {
    int width = 540;
    int height = 960;
    std::string title = "Shine Shop";
    bool offscreen = false;   // SDL's offscreen driver, no window on screen
    bool hidden = false;
    bool resizable = true;
    bool vsync = true;
};

class GlDevice final : public RenderDevice {
public:
    // Null (and `error` filled) when no window or GL ES context can be made.
    static std::unique_ptr<GlDevice> Create(const GlDeviceOptions& options, std::string* error = nullptr);
    ~GlDevice() override;

    std::string_view Name() const override { return "gles"; }
    int Width() const override;
    int Height() const override;
    bool ReadPixels(Image& out) override;

    SDL_Window* Window() const;
    // Renderer and version strings of the context, for logs.
    std::string Description() const;

    struct Impl;

protected:
    void DoBeginFrame(Color clear, const RectInt& viewport) override;
    void DoCreateTexture(const Texture& t) override;
    void DoUploadTexture(const Texture& t, const RectInt& rect) override;
    void DoDestroyTexture(uint64_t uid) override;
    void DoDraw(const DrawList& list) override;
    void DoPresent() override;

private:
    explicit GlDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
