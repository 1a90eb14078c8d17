#include "shell/ui/screen_preview.h"

#include "shell/ui/ui_manager.h"

namespace shine {

void ScreenPreview::Reflect(eng::TypeBuilder<ScreenPreview>& t) {
    t.Field("hud", &ScreenPreview::hud, eng::Required)
        .Field("toolIcons", &ScreenPreview::toolIcons)
        .Field("progress", &ScreenPreview::progress)
        .Field("advances", &ScreenPreview::advances)
        .Field("dragHand", &ScreenPreview::dragHand)
        .Field("variantKind", &ScreenPreview::variantKind)
        .Field("variantIcons", &ScreenPreview::variantIcons)
        .Field("complete", &ScreenPreview::complete)
        .Field("completeIcon", &ScreenPreview::completeIcon);
}

void ScreenPreview::OnFirstFrame() { eng::StartRoutine(this, Play()); }

eng::Routine ScreenPreview::Play() {
    UI_Manager* h = hud.Get();
    if (!h) co_return;
    h->InitializeTools(toolIcons);
    for (int i = 0; i < advances; ++i) {
        h->SetProgressBar(1, 0.1f);
        co_await eng::WaitSeconds(0.15f);
        h->SetProgressBarPos();
        co_await eng::WaitSeconds(0.6f);
    }
    h->SetProgressBar(progress, 0.1f);
    h->EnableDragHandUI(dragHand);
    if (variantKind >= 0) {
        h->canShowSelection = true;
        h->LoadToolSel(variantIcons, variantKind);
        h->ShowToolSelection(true);
    }
    if (complete) {
        h->ShowCompleteParticles();
        h->Complete(0.3f);
        co_await eng::WaitSeconds(0.35f);
        if (auto* icon = h->CompleteIcon.Get(); icon && !completeIcon.empty()) icon->sprite = completeIcon;
    }
}

}  // namespace shine
