#pragma once
// A render device draws finished draw lists into a framebuffer. The base class keeps the bookkeeping
// every backend shares (which textures it holds, what was uploaded, draw calls per frame), so the null
// backend answers the same questions as the GL one. Frame: BeginFrame, Draw (world, then UI, ...),
// ReadPixels if wanted, EndFrame (presents).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/art/image.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace eng {

struct UploadRecord {
    uint64_t texture = 0;
    RectInt rect;
    bool created = false;  // first upload of the whole texture
};

struct DrawCallRecord {
    std::string shader;
    uint64_t material = 0;
    uint64_t texture = 0;
    StencilMode stencil = StencilMode::None;
    uint32_t items = 0;
    uint32_t indices = 0;
};

struct FrameStats {
    int drawCalls = 0;
    int itemsDrawn = 0;
    int listsDrawn = 0;
    std::vector<UploadRecord> uploads;
    std::vector<DrawCallRecord> calls;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual std::string_view Name() const = 0;

    // Framebuffer size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Clears the framebuffer to black and `viewport` (empty: all of it) to `clear`; drawing stays inside
    // the viewport until the next BeginFrame. Also frees GPU copies of textures that were destroyed.
    void BeginFrame(Color clear, RectInt viewport = {});
    // Finishes the list if needed, uploads what its textures have dirty, draws its batches.
    void Draw(DrawList& list);
    void EndFrame();
    // The framebuffer as drawn so far this frame; false when the backend cannot read.
    virtual bool ReadPixels(Image& out) = 0;

    const RectInt& Viewport() const { return viewport_; }
    // This frame's (after EndFrame: the last frame's) numbers.
    const FrameStats& Stats() const { return stats_; }
    bool HoldsTexture(uint64_t uid) const { return held_.count(uid) != 0; }
    size_t HeldTextureCount() const { return held_.size(); }
    // Uploads a texture now (normally done on first use in a frame).
    void Sync(Texture& t);

protected:
    virtual void DoBeginFrame(Color clear, const RectInt& viewport) = 0;
    virtual void DoCreateTexture(const Texture& t) = 0;
    virtual void DoUploadTexture(const Texture& t, const RectInt& rect) = 0;
    virtual void DoDestroyTexture(uint64_t uid) = 0;
    virtual void DoDraw(const DrawList& list) = 0;
    virtual void DoPresent() = 0;

    void ForgetAllTextures() { held_.clear(); }

private:
    std::unordered_map<uint64_t, bool> held_;
    FrameStats stats_;
    FrameStats building_;
    RectInt viewport_;
    bool inFrame_ = false;

};

// Draws nothing, answers everything: logic tests and servers.
class NullRenderDevice final : public RenderDevice {
public:
    explicit NullRenderDevice(int width = 1080, int height = 1920) : width_(width), height_(height) {}
    std::string_view Name() const override { return "null"; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Resize(int width, int height) { width_ = width; height_ = height; }
    // The clear colour inside the viewport, black outside.
    bool ReadPixels(Image& out) override;

protected:
    void DoBeginFrame(Color clear, const RectInt& viewport) override { clear_ = clear; }
    void DoCreateTexture(const Texture&) override {}
    void DoUploadTexture(const Texture&, const RectInt&) override {}
    void DoDestroyTexture(uint64_t) override {}
    void DoDraw(const DrawList&) override {}
    void DoPresent() override {}

private:
    int width_, height_;
    Color clear_ = Color::Black();
};

// The largest rectangle of `virtualW`:`virtualH` that fits a `windowW` x `windowH` framebuffer, centred.
RectInt LetterboxViewport(int windowW, int windowH, int virtualW, int virtualH);

}  // namespace eng
