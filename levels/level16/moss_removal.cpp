/*
 * Both ways in, the trigger and the call by index, build a fresh knock and rule set from the
 * current fields and pass them to the shared mud code, so no state is kept here between hits.
 */
#include "levels/level16/moss_removal.h"

namespace shine {

MudRules Lvl16RemoveMoss::Rules() const {
    MudRules r;
    r.head = MudRules::Head::None;
    r.fxAtHead = true;  // the burst where the head is
    r.burstLife = 5;
    // Ice falls to a height between -5 and -4.5, other pieces to one between -7 and -6, with
    // worldFall and spin left at their MudRules defaults.
    if (isIce) {
        r.worldFall = true;
        r.fallMin = -5;
        r.fallMax = -4.5f;
        r.spin = false;
    } else {
        r.fallMin = -7;
        r.fallMax = -6;
    }
    return r;
}

MudKnock Lvl16RemoveMoss::Knock() {
    return {this, MossParticles, eng::Ref<eng::Object>(&object()), Moss, Clips, &OnComplete, {}};
}

void Lvl16RemoveMoss::OnTriggerEnter(eng::Collider2D& other) { mud::OnTrigger(Knock(), Rules(), other); }
void Lvl16RemoveMoss::RemoveMoss(int index) { mud::Remove(Knock(), Rules(), index); }

void Lvl16RemoveMoss::Reflect(eng::TypeBuilder<Lvl16RemoveMoss>& t) {
    using C = Lvl16RemoveMoss;
    t.Field(ENG_FIELD(C, MossParticles))
        .Field(ENG_FIELD(C, Moss), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(C, Clips))
        .Field(ENG_FIELD(C, isIce))
        .Field(ENG_FIELD(C, OnComplete))
        .Method("RemoveMoss", &C::RemoveMoss);
}

}  // namespace shine
