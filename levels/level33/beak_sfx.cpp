/*
 * Plays the referenced audio source when PlayBeakSfx is called, and does nothing if no source is
 * set.
 */
#include "levels/level33/beak_sfx.h"

namespace shine {

void Lvl33BeakSfx::PlayBeakSfx() {
    if (eng::AudioSource* s = Source.Get()) s->Play();
}

void Lvl33BeakSfx::Reflect(eng::TypeBuilder<Lvl33BeakSfx>& t) {
    t.Field(ENG_FIELD(Lvl33BeakSfx, Source), eng::Required).Method("PlayBeakSfx", &Lvl33BeakSfx::PlayBeakSfx);
}

}  // namespace shine
