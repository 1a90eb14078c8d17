/*
 * Runs the part of a frame that does not depend on the backend: BeginFrame frees released
 * textures, Draw finishes a list, syncs its textures and counts its batches, and EndFrame
 * presents. Counts gather in building_ and are copied to stats_ by Draw and EndFrame, so Stats()
 * still shows the previous frame until the first Draw. Sync chooses between a full create and a
 * partial upload by looking in held_, which therefore has to agree with what the backend really
 * holds.
 */
#include "engine/render/device.h"

#include <algorithm>
#include <cmath>

#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace eng {

void RenderDevice::BeginFrame(Color clear, RectInt viewport) {
    if (viewport.Empty()) viewport = {0, 0, Width(), Height()};
    viewport_ = viewport;
    building_ = {};
    inFrame_ = true;
    for (uint64_t uid : TakeReleasedTextures()) {
        // A released texture that was not synced here is absent from held_, so the backend is
        // asked to destroy only what it was asked to create.
        if (held_.erase(uid)) DoDestroyTexture(uid);
    }
    DoBeginFrame(clear, viewport_);
}

void RenderDevice::Sync(Texture& t) {
    auto it = held_.find(t.Uid());
    if (it == held_.end()) {
        DoCreateTexture(t);
        held_.emplace(t.Uid(), true);
        building_.uploads.push_back({t.Uid(), {0, 0, t.Width(), t.Height()}, true});
        t.MarkUploaded();
    } else if (!t.DirtyRect().Empty()) {
        RectInt r = t.DirtyRect();
        DoUploadTexture(t, r);
        building_.uploads.push_back({t.Uid(), r, false});
        t.MarkUploaded();
    }
}

void RenderDevice::Draw(DrawList& list) {
    if (!inFrame_) BeginFrame(Color::Black());
    list.Finish();
    for (auto& item : list.Items()) {
        Sync(*item.texture);
        for (auto& [name, value] : item.material->Values())
            if (auto* tex = std::get_if<std::shared_ptr<Texture>>(&value); tex && *tex) Sync(**tex);
    }
    DoDraw(list);
    building_.listsDrawn += 1;
    for (auto& b : list.Batches()) {
        building_.drawCalls += 1;
        building_.itemsDrawn += int(b.itemCount);
        building_.calls.push_back({b.material->GetShader()->Name(), b.material->Uid(), b.texture->Uid(), b.stencil,
                                   b.itemCount, b.indexCount});
    }
    stats_ = building_;
}

void RenderDevice::EndFrame() {
    stats_ = building_;
    DoPresent();
    inFrame_ = false;
}

bool NullRenderDevice::ReadPixels(Image& out) {
    auto b = [](float f) { return uint8_t(std::lround(mathf::Clamp01(f) * 255.0f)); };
    out = Image(width_, height_, Rgba8{0, 0, 0, 255});
    const RectInt& v = Viewport();
    const Rgba8 c{b(clear_.r), b(clear_.g), b(clear_.b), b(clear_.a)};
    for (int y = 0; y < height_; ++y) {
        // The viewport's y counts from the bottom, as in GL, while image rows count from the top:
        // at height 100, row 0 is glY 99.
        const int glY = height_ - 1 - y;
        if (glY < v.y || glY >= v.yMax()) continue;
        for (int x = std::max(v.x, 0); x < std::min(v.xMax(), width_); ++x) out.at(x, y) = c;
    }
    return true;
}

RectInt LetterboxViewport(int windowW, int windowH, int virtualW, int virtualH) {
    if (windowW <= 0 || windowH <= 0 || virtualW <= 0 || virtualH <= 0) return {0, 0, windowW, windowH};
    // The smaller ratio makes both sides fit: 1080x1920 in a 1920x1080 window gives 0.5625, so
    // 608x1080 placed at x = 656.
    double scale = std::min(double(windowW) / virtualW, double(windowH) / virtualH);
    int w = std::max(1, int(std::lround(virtualW * scale)));
    int h = std::max(1, int(std::lround(virtualH * scale)));
    return {(windowW - w) / 2, (windowH - h) / 2, w, h};
}

}  // namespace eng
