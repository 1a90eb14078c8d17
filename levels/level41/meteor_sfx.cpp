/*
 * Plays Source once on the first frame, then again after each random wait, in a routine with no
 * exit of its own.
 */
#include "levels/level41/meteor_sfx.h"

#include "engine/core/random.h"

namespace shine {

void Lvl41MeteorSfx::PlaySfx() {
    if (eng::AudioSource* s = Source.Get()) s->Play();
}

void Lvl41MeteorSfx::OnFirstFrame() { eng::StartRoutine(this, Loop()); }

eng::Routine Lvl41MeteorSfx::Loop() {
    for (;;) {
        PlaySfx();
        // The integer Range leaves out 20.
        co_await eng::WaitSeconds(static_cast<float>(eng::Random::Global().Range(15, 20)));
    }
}

void Lvl41MeteorSfx::Reflect(eng::TypeBuilder<Lvl41MeteorSfx>& t) {
    t.Field(ENG_FIELD(Lvl41MeteorSfx, Source), eng::Required).Method("PlaySfx", &Lvl41MeteorSfx::PlaySfx);
}

}  // namespace shine
