#pragma once
// EraseProgress: how much of a scratch surface's mask is set, 0 (nothing scratched) to 1 (all of it). It
// measures the CPU mask's running sums (what a one-pixel read-back of the mask's mean would give), every
// frame the surface was drawn into until the mode's end value is reached, and on demand (GiveProgress).
#include "engine/core/events.h"
#include "kit/scratch/scratch_card.h"
#include "kit/scratch/scratch_progress_counter.h"

namespace shine {

class EraseProgress : public eng::Component {
    ENG_COMPONENT(EraseProgress, eng::Component)
public:
    using ProgressHandler = eng::Event<float>;

    eng::Ref<ScratchCard> Card;
    ProgressHandler OnProgress;
    ProgressHandler OnCompleted;
    ScratchCard::ScratchMode scratchMode = ScratchCard::ScratchMode::Erase;
    float currentProgress = 0;
    bool isCompleted = false;

    // Measure now (also raises OnProgress); no completion test.
    float GiveProgress();
    float GetProgress() const { return currentProgress; }
    void ResetProgress();

    void OnFirstFrame() override;
    // Measured late in the frame, after this frame's stamps, fills and clears.
    void OnLateFrame() override;
    static void Reflect(eng::TypeBuilder<EraseProgress>& t);

private:
    Velmora::ScratchProgressCounter counter_;
};

}  // namespace shine

namespace Velmora {
using shine::EraseProgress;
}
