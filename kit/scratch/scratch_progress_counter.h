#pragma once
// CPU side of a surface's erase progress: reads the mask's running sums, so measuring is O(1) and gives the
// byte an 8-bit one-pixel read-back of the mean would, divided by 255.
#include "kit/scratch/scratch_mask.h"
#include "kit/scratch/scratch_types.h"

namespace Velmora {

class ScratchProgressCounter {
public:
    // cutOff: the picture has transparent parts and they are left out of the count.
    explicit ScratchProgressCounter(bool cutOff = false) : cutOff_(cutOff) {}

    void SetCutOff(bool cutOff) { cutOff_ = cutOff; }
    bool CutOff() const { return cutOff_; }

    // The first frame: take the card's mode.
    void Start(ScratchMode cardMode) { scratchMode_ = cardMode; }

    static float Measure(const ScratchMask& mask, bool cutOff) { return mask.Progress(cutOff); }

    // Measure now, store and return the value; no completion test.
    float GiveProgress(const ScratchMask& mask);
    // The last value read.
    float GetProgress() const { return currentProgress_; }
    // Per-frame measuring resumes.
    void ResetProgress() { isCompleted_ = false; }
    bool IsCompleted() const { return isCompleted_; }
    ScratchMode Mode() const { return scratchMode_; }

    struct FrameResult {
        bool measured = false;   // raise OnProgress with progress
        bool completed = false;  // raise OnCompleted with progress
        float progress = 0.0f;
    };
    // The per-frame step. mask is null when the card has no renderer.
    FrameResult Frame(const ScratchMask* mask, ScratchMode cardMode, bool isScratched);

    // Difference below max(1e-6 x max(|a|, |b|), 8 x the smallest positive float).
    static bool Approximately(float a, float b);

private:
    bool cutOff_ = false;
    ScratchMode scratchMode_ = ScratchMode::Erase;
    float currentProgress_ = 0.0f;
    bool isCompleted_ = false;
};

}  // namespace Velmora
