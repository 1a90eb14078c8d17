#pragma once
// Activator: switches another object on or off when called from a template binding or by name, and tells
// its own listeners. Saves writing a one-line component for "show the lid when step 3 starts". `component`,
// when set, is enabled and disabled with it (a collider that should take taps from then on).
#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace eng {

class Activator : public Component {
    ENG_COMPONENT(Activator, Component)
public:
    Ref<Object> target;
    Ref<Component> component;
    EditorEvent onChanged;

    void Activate() { Set(true); }
    void Deactivate() { Set(false); }
    void Toggle() {
        if (Object* t = target.Get()) Set(!t->activeSelf());
    }
    void Set(bool on) {
        if (Object* t = target.Get()) {
            t->SetActive(on);
            if (Component* c = component.Get()) c->SetEnabled(on);
            onChanged.Invoke();
        }
    }

    static void Reflect(TypeBuilder<Activator>& t) {
        t.Field(ENG_FIELD(Activator, target), Required)
            .Field(ENG_FIELD(Activator, component))
            .Field(ENG_FIELD(Activator, onChanged))
            .Method("Activate", &Activator::Activate)
            .Method("Deactivate", &Activator::Deactivate)
            .Method("Toggle", &Activator::Toggle)
            .Method("Set", &Activator::Set);
    }
};

}  // namespace eng
