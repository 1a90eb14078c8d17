#pragma once
// The loose horn of level 31: a tap on it sets it in its place (a half-second glide and turn to its target).
#include "engine/core/events.h"
#include "engine/core/reflect.h"

namespace shine {

class Lvl31TapHorn : public eng::Component {
    ENG_COMPONENT(Lvl31TapHorn, eng::Component)
public:
    eng::Ref<eng::Object> Horn;
    eng::Ref<eng::Object> HornTarget;  // the local position and rotation the horn takes
    eng::EditorEvent OnComplete;
    bool isDone = false;

    void OnPress() override;
    static void Reflect(eng::TypeBuilder<Lvl31TapHorn>& t);
};

}  // namespace shine
