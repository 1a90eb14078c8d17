/*
 * Measures a mask's progress on frames when it is being scratched, and latches once the value
 * reaches the end of the current mode. Frame reads through GiveProgress, so GetProgress agrees
 * with the result it returns. A change of mode or ResetProgress releases the latch.
 */
#include "kit/scratch/scratch_progress_counter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Velmora {

bool ScratchProgressCounter::Approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

float ScratchProgressCounter::GiveProgress(const ScratchMask& mask) {
    currentProgress_ = Measure(mask, cutOff_);
    return currentProgress_;
}

ScratchProgressCounter::FrameResult ScratchProgressCounter::Frame(const ScratchMask* mask, ScratchMode cardMode,
                                                                  bool isScratched) {
    FrameResult result;
    if (cardMode != scratchMode_) {
        scratchMode_ = cardMode;
        isCompleted_ = false;
    }
    if (mask == nullptr || !isScratched || isCompleted_) return result;
    result.measured = true;
    result.progress = GiveProgress(*mask);
    const float end = scratchMode_ == ScratchMode::Erase ? 1.0f : 0.0f;
    // The tolerance shrinks with the value: in Restore mode 1/255 (about 0.0039) is tested against
    // about 3.9e-9, so it does not count as 0.
    if (Approximately(result.progress, end)) {
        result.completed = true;
        isCompleted_ = true;
    }
    return result;
}

}  // namespace Velmora
