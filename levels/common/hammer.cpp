/*
 * Plays a hammer blow as a chain of timed stages. A press goes through one gate; the member then
 * packs its references and its two callbacks into a HammerSwing, and a single routine plays it
 * with the timings of a HammerRules preset. What is due at the tap happens at once, while the blow
 * waits in a delayed call that in turn starts two independent timers, one for the hammer's exit
 * and one for the report. canTap is cleared before anything is scheduled and isDone is set only in
 * the blow, so the two flags together cover the time before and after it.
 */
#include "levels/common/hammer.h"

#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/object_tweens.h"
#include "kit/kit_services.h"
#include "levels/common/step_kit.h"
#include "shell/camera_controller.h"

namespace shine {

namespace tw = eng::tween;
using steps::StepKit;

namespace {
// The upper bound is exclusive, so this draws source 0, 1, 2 or 3.
int AnySource() { return eng::Random::Global().Range(0, 4); }

void Shake() {
    if (CameraController* cam = CameraController::Instance.Get()) cam->Camera_Shake();
}
}  // namespace

namespace hammer {

bool Accept(bool isDone, bool& canTap) {
    if (kit::IsOverUI() || kit::IsPaused() || isDone || !canTap) return false;
    canTap = false;
    return true;
}

void Swing(const HammerSwing& s, const HammerRules& rules) {
    if (!s.self) return;
    if (eng::Object* h = s.hammer.Get()) {
        if (rules.moveHammer) {
            const eng::Vec3 p = s.self->transform().position();
            h->transform().SetPosition({p.x, p.y, 0});
        }
        h->SetActive(true);
    }
    if (eng::Animator* a = s.animator.Get()) a->Play("Hammer");
    StepKit::SetActive(s.indication.Get(), false);
    kit::MediumImpact();
    if (rules.sfxAtTap >= 0) kit::PlaySfx(AnySource(), s.sfx, rules.sfxAtTap);

    // Every later part runs from delayed calls owned by the member: a thing destroyed mid-swing stops there.
    eng::Component* self = s.self;
    // s and rules are captured by value because the caller's HammerSwing is a local that is gone
    // before the blow. The inner delays count from the blow, not from the tap: with Window() the
    // blow comes at 0.25 s, the exit at 0.5 s and the report at 1.25 s.
    tw::DelayedCall(self, rules.blowDelay, [self, s, rules] {
        if (rules.shakeFirst) Shake();
        if (s.blow) s.blow();
        if (!rules.shakeFirst) Shake();
        if (rules.sfxAtTap < 0) kit::PlaySfx(AnySource(), s.sfx, 0);
        eng::Ref<eng::Object> hammer = s.hammer;
        tw::DelayedCall(self, rules.hammerAfter, [hammer, rules] {
            eng::Object* h = hammer.Get();
            if (!h) return;
            if (!rules.slideOut) {
                h->SetActive(false);
                return;
            }
            // Ends any move still running on the hammer, which would otherwise fight the slide
            // over its x.
            tw::KillTweens(h);
            tw::MoveX(h, 8, 0.5f).SetEase(tw::Ease::InBack).OnComplete([hammer] {
                if (eng::Object* g = hammer.Get()) g->SetActive(false);
            });
        });
        if (s.report) tw::DelayedCall(self, rules.reportAfter, s.report);
    });
}

}  // namespace hammer

HammerRules HammerRules::Window() { return HammerRules{}; }

HammerRules HammerRules::Glass() {
    HammerRules r;
    r.moveHammer = false;
    r.blowDelay = 0.3f;
    r.sfxAtTap = 0.3f;
    r.shakeFirst = false;
    r.hammerAfter = 0.5f;
    r.slideOut = true;
    r.reportAfter = 0.5f;
    return r;
}

// Starts from Glass(), so a change to the glass timings carries over to the lock, except for the
// two fields set here.
HammerRules HammerRules::Lock() {
    HammerRules r = Glass();
    r.sfxAtTap = 0.25f;
    r.slideOut = false;
    return r;
}

// ---- Lvl32GlassDestroy ----

void Lvl32GlassDestroy::OnPress() {
    if (hammer::Accept(isDone, canTap)) DestroyGlass();
}

// Tests neither isDone nor canTap; OnPress does that before it calls.
void Lvl32GlassDestroy::DestroyGlass() {
    HammerSwing s{.self = this, .hammer = Hammer, .animator = HammerAnimator, .indication = Indication,
                  .sfx = GlassDestroySfx};
    s.blow = [this] {
        isDone = true;
        if (auto* c = GetComponent<eng::Collider2D>()) c->SetEnabled(false);
        if (eng::ParticleSystem* p = BurstParticles.Get()) p->Play();
        // Glass is a renderer, so only its drawing stops and its object stays active, while
        // GlassBroken is a whole object that gets activated.
        StepKit::SetEnabled(Glass.Get(), false);
        StepKit::SetActive(GlassBroken.Get(), true);
    };
    s.report = [this] { OnComplete.Invoke(); };
    hammer::Swing(s, HammerRules::Window());
}

void Lvl32GlassDestroy::Reflect(eng::TypeBuilder<Lvl32GlassDestroy>& t) {
    using C = Lvl32GlassDestroy;
    t.Field(ENG_FIELD(C, GlassDestroySfx))
        .Field(ENG_FIELD(C, BurstParticles))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, Indication))
        .Field(ENG_FIELD(C, Hammer), eng::Required)
        .Field(ENG_FIELD(C, HammerAnimator))
        .Field(ENG_FIELD(C, Glass), eng::Required)
        .Field(ENG_FIELD(C, GlassBroken), eng::Required)
        .Field(ENG_FIELD(C, isDone))
        .Field(ENG_FIELD(C, canTap))
        .Method("DestroyGlass", &C::DestroyGlass);
}

}  // namespace shine
