#pragma once
// The bird's chirp at the end of level 33: the template calls PlayBeakSfx (from the bird's animation) to play
// its source.
#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"

namespace shine {

class Lvl33BeakSfx : public eng::Component {
    ENG_COMPONENT(Lvl33BeakSfx, eng::Component)
public:
    eng::Ref<eng::AudioSource> Source;

    void PlayBeakSfx();
    static void Reflect(eng::TypeBuilder<Lvl33BeakSfx>& t);
};

}  // namespace shine
