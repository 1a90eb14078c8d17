/*
 * Passes a scratch card's mask, mode and scratched flag to a progress counter late in each frame
 * and copies the counter's answers into the public fields. Fields are written before events are
 * raised, so a handler reads current values. GiveProgress measures outside that cycle and leaves
 * completion alone.
 */
#include "kit/scratch/erase_progress.h"

namespace shine {

void EraseProgress::Reflect(eng::TypeBuilder<EraseProgress>& t) {
    t.Field(ENG_FIELD(EraseProgress, Card))
        .Field(ENG_FIELD(EraseProgress, scratchMode))
        .Field(ENG_FIELD(EraseProgress, currentProgress))
        .Field(ENG_FIELD(EraseProgress, isCompleted))
        .Method("ResetProgress", &EraseProgress::ResetProgress);
}

void EraseProgress::OnFirstFrame() {
    if (ScratchCard* c = Card.Get()) scratchMode = c->Mode();
    counter_.Start(scratchMode);
}

void EraseProgress::ResetProgress() {
    counter_.ResetProgress();
    isCompleted = false;
}

float EraseProgress::GiveProgress() {
    ScratchCard* c = Card.Get();
    const Velmora::ScratchMask* mask = c ? c->Mask() : nullptr;
    // Without a mask the last known value is raised and returned again.
    if (!mask) {
        OnProgress.Raise(currentProgress);
        return currentProgress;
    }
    counter_.SetCutOff(c->progressCutOff);
    currentProgress = counter_.GiveProgress(*mask);
    OnProgress.Raise(currentProgress);
    return currentProgress;
}

void EraseProgress::OnLateFrame() {
    ScratchCard* c = Card.Get();
    if (!c) return;
    counter_.SetCutOff(c->progressCutOff);
    // The counter takes a new card mode and clears its completion itself.
    const auto r = counter_.Frame(c->Mask(), c->Mode(), c->IsScratched());
    scratchMode = counter_.Mode();
    isCompleted = counter_.IsCompleted();
    // Mode and completion are already copied, so they stay current in a frame without a
    // measurement.
    if (!r.measured) return;
    currentProgress = r.progress;
    OnProgress.Raise(currentProgress);
    if (r.completed) OnCompleted.Raise(currentProgress);
}

}  // namespace shine
