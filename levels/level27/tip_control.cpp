/*
 * Docks once and then watches the tip's height. The trigger leads to PerformAction, which applies
 * the values chosen by isClean and sets updateStarted last; until then OnFrame does nothing, and
 * from then on it rewrites both pipes' yAxisControl each frame.
 */
#include "levels/level27/tip_control.h"

#include "kit/basic_drag.h"
#include "kit/rope/pipes.h"

namespace shine {

const Lvl27WaterSet& Lvl27Water(bool isClean) {
    // Built once and returned by reference, so the per-frame call costs no copy.
    static const Lvl27WaterSet clean{-2, 1.5f, 2.15f}, dirty{-17, 0.7f, 2.25f};
    return isClean ? clean : dirty;
}

void Lvl27TipControl::OnTriggerEnter(eng::Collider2D& other) {
    // Compares object identity, so another collider entering is ignored, and an unset Target
    // matches nothing.
    if (isDone || &other.object() != Target.Get()) return;
    isDone = true;
    PerformAction();
}

void Lvl27TipControl::PerformAction() {
    for (auto& o : ObjsEnable)
        if (eng::Object* x = o.Get()) x->SetActive(true);
    for (auto& o : ObjsDisable)
        if (eng::Object* x = o.Get()) x->SetActive(false);
    const Lvl27WaterSet& set = Lvl27Water(isClean);
    BasicDrag* drag = ToolDrag.Get();
    if (drag) drag->startPos = {kRailX, kHomeY, 0};
    if (eng::Object* pump = WaterPump.Get()) pump->SetActive(true);
    if (eng::SpriteRenderer* sr = ToolSR.Get()) sr->sortingOrder = set.tipOrder;
    if (drag) {
        // Equal x limits leave vertical movement only. The dirty rail runs from 0.7 to 3 and the
        // clean one from 1.5 to 3, so the home at 2.5 lies on both.
        drag->ClampX_L = drag->ClampX_H = kRailX;
        drag->ClampY_L = set.clampYLow;
        drag->ClampY_H = kRailTop;
    }
    updateStarted = true;
}

void Lvl27TipControl::OnFrame() {
    if (!updateStarted) return;
    BasicDrag* drag = ToolDrag.Get();
    if (!drag) return;
    // At y 2.2 the clean tip counts as high (2.15) and the dirty one does not (2.25).
    const bool high = drag->transform().position().y >= Lvl27Water(isClean).followHeight;
    for (size_t i = 0; i < 2 && i < Pipe.size(); ++i)
        if (StretchyPipe* p = Pipe[i].Get()) p->yAxisControl = high;
}

void Lvl27TipControl::Reflect(eng::TypeBuilder<Lvl27TipControl>& t) {
    using C = Lvl27TipControl;
    t.Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, Pipe), eng::Required)
        .MinCount(2)
        .Field(ENG_FIELD(C, ToolDrag), eng::Required)
        .Field(ENG_FIELD(C, WaterPump), eng::Required)
        .Field(ENG_FIELD(C, ToolSR), eng::Required)
        .Field(ENG_FIELD(C, ObjsEnable))
        .Field(ENG_FIELD(C, ObjsDisable))
        .Field(ENG_FIELD(C, isClean))
        .Field(ENG_FIELD(C, isDone))
        .Field(ENG_FIELD(C, updateStarted))
        .Method("PerformAction", &C::PerformAction);
}

}  // namespace shine
