/*
 * Switches FlagAnimator between "anim" and its default state as Tip enters and leaves the trigger;
 * contacts with other objects change nothing.
 */
#include "levels/level32/flag_anim.h"

namespace shine {

void Lvl32FlagAnimPlay::SetAnim(const eng::Collider2D& other, bool on) {
    eng::Animator* a = FlagAnimator.Get();
    if (!a || !Tip || &other.object() != Tip.Get()) return;
    const std::string state = on ? std::string("anim") : a->defaultState;
    // A state already playing is not played again, so a repeated enter doesn't restart the wave.
    if (!state.empty() && !a->IsInState(state)) a->Play(state);
}

void Lvl32FlagAnimPlay::OnTriggerEnter(eng::Collider2D& other) { SetAnim(other, true); }
void Lvl32FlagAnimPlay::OnTriggerExit(eng::Collider2D& other) { SetAnim(other, false); }

void Lvl32FlagAnimPlay::Reflect(eng::TypeBuilder<Lvl32FlagAnimPlay>& t) {
    using C = Lvl32FlagAnimPlay;
    t.Field(ENG_FIELD(C, Tip), eng::Required).Field(ENG_FIELD(C, FlagAnimator), eng::Required);
}

}  // namespace shine
