#pragma once
// KeepAcrossScenes: a scene's way to say "this object lives for the whole run". At its creation the object
// (a child is detached first) moves to the persistent scene, so scene loads leave it and its components alone.
#include "engine/core/engine.h"
#include "engine/core/reflect.h"

namespace eng {

class KeepAcrossScenes : public Component {
    ENG_COMPONENT(KeepAcrossScenes, Component)
public:
    void OnCreate() override { Engine::Get().KeepAcrossScenes(&object()); }
    static void Reflect(TypeBuilder<KeepAcrossScenes>&) {}
};

}  // namespace eng
