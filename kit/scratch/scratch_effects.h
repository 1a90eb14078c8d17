#pragma once
// The card's two timed drawing routines as plain objects the card advances once a frame, in the routine
// phase (after the frame's updates): spreading lines and the smooth clear.
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "kit/scratch/scratch_card_renderer.h"

namespace Velmora {

// Each segment is drawn one frame after it was added, then again every 0.02 s with growing factors while
// spreading stays on, so a stroke widens by 10 % over 0.14 s. Segments of consecutive frames overlap.
class ScratchSpreadLines {
public:
    static constexpr float kWait = 0.02f;
    static constexpr std::array<float, 7> kFactors{1.015f, 1.03f, 1.045f, 1.06f, 1.075f, 1.09f, 1.1f};

    // A new segment (one frame's stroke); it waits for the next Advance.
    void Add(eng::Vec2 start, eng::Vec2 end);
    // One frame: dt is the frame's scaled delta, tipAngle the tip's current z angle (read at each draw).
    // Returns the number of line draws made.
    int Advance(ScratchCardRenderer& renderer, float dt, bool canSpreadMask, float tipAngle = 0.0f);
    // The routines end (the card was disabled or destroyed).
    void Stop() { strokes_.clear(); }
    size_t Running() const { return strokes_.size(); }

private:
    struct Stroke {
        eng::Vec2 start, end;
        int draws = 0;       // 0: still waiting for its first frame
        bool added = true;   // added this frame: the first Advance only ends that frame's wait
        float waited = 0.0f;
    };
    std::vector<Stroke> strokes_;
};

// Fades the mask toward clear over a duration, then clears it. The fade draws the copy taken at the start
// with "_Fade" = clamp01(t / duration): texel = round(copy x (1 - fade)).
class ScratchSmoothClear {
public:
    // Starts on the renderer's mask and runs the first frame at once (a routine runs up to its first wait).
    // A null renderer logs "Cannot clear smoothly: cardRenderer or RenderTexture is null." and changes
    // nothing. Returns whether it is still running.
    bool Start(ScratchCardRenderer* renderer, float duration, float dt);
    // One later frame. Returns whether it is still running; a renderer that went away or whose mask was
    // remade ends it without touching anything.
    bool Step(ScratchCardRenderer* renderer, float dt);
    bool Running() const { return running_; }
    float Fade() const { return fade_; }
    void Stop() { running_ = false; }

private:
    std::vector<uint8_t> copy_, frame_;
    int width_ = 0, height_ = 0;
    float elapsed_ = 0.0f, duration_ = 0.0f, fade_ = 0.0f;
    bool running_ = false;
};

}  // namespace Velmora
