#include "shell/ui/screen_preview.h"

#include "shell/ui/ui_manager.h"

namespace shine {

void ScreenPreview::Reflect(eng::TypeBuilder<ScreenPreview>& t) {
    t.Field(ENG_FIELD(ScreenPreview, hud), eng::Required)
        .Field(ENG_FIELD(ScreenPreview, toolIcons))
        .Field(ENG_FIELD(ScreenPreview, progress))
        .Field(ENG_FIELD(ScreenPreview, advances))
        .Field(ENG_FIELD(ScreenPreview, dragHand))
        .Field(ENG_FIELD(ScreenPreview, variantKind))
        .Field(ENG_FIELD(ScreenPreview, variantIcons))
        .Field(ENG_FIELD(ScreenPreview, complete))
        .Field(ENG_FIELD(ScreenPreview, completeIcon));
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
