/*
 * Runs two timed mask effects a frame at a time: redrawing recent segments with growing factors,
 * and fading the mask to zero. Add queues a segment and Advance steps it until its factors run
 * out. Start snapshots the mask and runs the first Step; later Steps continue until one returns
 * false.
 */
#include "kit/scratch/scratch_effects.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace Velmora {

void ScratchSpreadLines::Add(eng::Vec2 start, eng::Vec2 end) { strokes_.push_back({start, end}); }

int ScratchSpreadLines::Advance(ScratchCardRenderer& renderer, float dt, bool canSpreadMask, float tipAngle) {
    int draws = 0;
    for (Stroke& s : strokes_) {
        if (s.added) {
            s.added = false;  // the frame it was added in: its one-frame wait ends next frame
            continue;
        }
        if (s.draws == 0) {
            renderer.ScratchLine(s.start, s.end, 1.0f, tipAngle);
            s.draws = 1;
            s.waited = 0.0f;
            ++draws;
            continue;
        }
        s.waited += dt;
        // The wait restarts from zero after a draw and drops any excess, so at dt 0.016 a segment
        // is redrawn every second frame.
        if (s.waited < kWait) continue;
        if (!canSpreadMask) {
            s.draws = static_cast<int>(kFactors.size()) + 1;  // ends
            continue;
        }
        renderer.ScratchLine(s.start, s.end, kFactors[static_cast<size_t>(s.draws - 1)], tipAngle);
        ++s.draws;
        s.waited = 0.0f;
        ++draws;
    }
    // A segment has used all seven factors once draws reaches 8, the value the early end also
    // sets.
    std::erase_if(strokes_, [](const Stroke& s) { return s.draws > static_cast<int>(kFactors.size()); });
    return draws;
}

bool ScratchSmoothClear::Start(ScratchCardRenderer* renderer, float duration, float dt) {
    running_ = false;
    if (renderer == nullptr) {
        eng::log::Warning("Cannot clear smoothly: cardRenderer or RenderTexture is null.");
        return false;
    }
    const ScratchMask& mask = renderer->Mask();
    width_ = mask.Width();
    height_ = mask.Height();
    copy_.assign(mask.Data(), mask.Data() + mask.TexelCount());
    frame_.resize(copy_.size());
    elapsed_ = 0.0f;
    duration_ = duration;
    fade_ = 0.0f;
    running_ = true;
    return Step(renderer, dt);
}

bool ScratchSmoothClear::Step(ScratchCardRenderer* renderer, float dt) {
    if (!running_) return false;
    // Assign reads one byte per mask texel, so frame_ fits only a mask of the size copied in
    // Start.
    if (renderer == nullptr || renderer->Mask().Width() != width_ || renderer->Mask().Height() != height_) {
        running_ = false;
        return false;
    }
    // A duration of zero skips the fade, and with it the division by duration_, and clears at
    // once.
    if (elapsed_ < duration_) {
        elapsed_ += dt;
        fade_ = eng::mathf::Clamp01(elapsed_ / duration_);
        const float keep = 1.0f - fade_;
        // Scaling the untouched copy keeps rounding errors from adding up over the frames: 200 at
        // fade 0.25 becomes 150.
        for (size_t i = 0; i < copy_.size(); ++i) {
            frame_[i] = static_cast<uint8_t>(static_cast<float>(copy_[i]) * keep + 0.5f);
        }
        renderer->Mask().Assign(frame_.data());
        renderer->IsScratched = true;
        return true;  // waits one frame
    }
    renderer->ClearInstantly();
    running_ = false;
    return false;
}

}  // namespace Velmora
