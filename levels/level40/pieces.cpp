/*
 * Forwards trigger touches and the reflected remove calls to the shared mud functions, which do
 * the knocking off. The two components differ in the rule set they pass and the fields they lend;
 * each call builds its MudKnock afresh from those fields.
 */
#include "levels/level40/pieces.h"

namespace shine {

// ---- Lvl40RemoveTape ----

MudRules Lvl40RemoveTape::Rules() { return MudRules::Tape(); }
// The braces fill MudKnock by position, so their order matters; the second slot stays empty here,
// where the scrapper passes its particles.
MudKnock Lvl40RemoveTape::Knock() { return {this, {}, {}, Tapes, Clips, &OnComplete, {}}; }
void Lvl40RemoveTape::OnTriggerEnter(eng::Collider2D& other) { mud::OnTrigger(Knock(), Rules(), other); }
void Lvl40RemoveTape::RemoveMud(int index) { mud::Remove(Knock(), Rules(), index); }
void Lvl40RemoveTape::Reflect(eng::TypeBuilder<Lvl40RemoveTape>& t) {
    t.Field(ENG_FIELD(Lvl40RemoveTape, Tapes), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(Lvl40RemoveTape, OnComplete))
        .Field(ENG_FIELD(Lvl40RemoveTape, Clips))
        .MinCount(1)
        .Method("RemoveMud", &Lvl40RemoveTape::RemoveMud);
}

// ---- Lvl40Scrapper ----

// Every fall sounds (clip 1, no cooldown, no haptic); the flake drops to local y -9.5 .. -9.
MudRules Lvl40Scrapper::Rules() { return MudRules::ScrubEveryFall(); }
// OnComplete goes by address, so the event raised is this component's own.
MudKnock Lvl40Scrapper::Knock() { return {this, ScrapParticles, {}, Scraps, Clips, &OnComplete, {}}; }
void Lvl40Scrapper::OnTriggerEnter(eng::Collider2D& other) { mud::OnTrigger(Knock(), Rules(), other); }
void Lvl40Scrapper::RemoveScrap(int index) { mud::Remove(Knock(), Rules(), index); }
void Lvl40Scrapper::Reflect(eng::TypeBuilder<Lvl40Scrapper>& t) {
    // Two clips are required, since the fall sound is clip 1.
    t.Field(ENG_FIELD(Lvl40Scrapper, ScrapParticles))
        .Field(ENG_FIELD(Lvl40Scrapper, Scraps), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(Lvl40Scrapper, OnComplete))
        .Field(ENG_FIELD(Lvl40Scrapper, Clips))
        .MinCount(2)
        .Method("RemoveScrap", &Lvl40Scrapper::RemoveScrap);
}

}  // namespace shine
