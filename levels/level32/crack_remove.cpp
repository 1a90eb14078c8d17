/*
 * Supplies level 32's own pieces and rules to the shared mud functions; a touch and a direct
 * RemoveMud call pass the same Knock and Rules, so both follow one course.
 */
#include "levels/level32/crack_remove.h"

namespace shine {

MudRules Lvl32RemoveCrack::Rules() { return MudRules::ScrubEveryFall(); }

// Built afresh for each call; OnComplete goes in by address.
MudKnock Lvl32RemoveCrack::Knock() { return {this, CrackParticles, {}, Cracks, Clips, &OnComplete, {}}; }
void Lvl32RemoveCrack::OnTriggerEnter(eng::Collider2D& other) { mud::OnTrigger(Knock(), Rules(), other); }
void Lvl32RemoveCrack::RemoveMud(int index) { mud::Remove(Knock(), Rules(), index); }

void Lvl32RemoveCrack::Reflect(eng::TypeBuilder<Lvl32RemoveCrack>& t) {
    using C = Lvl32RemoveCrack;
    t.Field(ENG_FIELD(C, CrackParticles))
        .Field(ENG_FIELD(C, Cracks), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, Clips))
        .MinCount(2)
        .Method("RemoveMud", &C::RemoveMud);
}

}  // namespace shine
