#pragma once
// The moon's background: a far meteor now and then, every 15 to 19 whole seconds, for as long as the level
// lives.
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"

namespace shine {

class Lvl41MeteorSfx : public eng::Component {
    ENG_COMPONENT(Lvl41MeteorSfx, eng::Component)
public:
    eng::Ref<eng::AudioSource> Source;

    void PlaySfx();

    void OnFirstFrame() override;
    static void Reflect(eng::TypeBuilder<Lvl41MeteorSfx>& t);

private:
    eng::Routine Loop();
};

}  // namespace shine
