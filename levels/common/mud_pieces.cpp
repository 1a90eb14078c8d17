/*
 * Knocks a sprite off when a tool's trigger meets it, with one shared routine driven by a rules
 * value. A member's trigger entry builds a MudKnock from its fields and a MudRules from its
 * preset; the hit collider is matched to an index, and that piece gets its burst, its shake or
 * tape motion, its report and its hit sound. The fall is a second stage that starts only when the
 * shake completes, so it works on copies and checked references, not on the MudKnock. The one
 * state shared between falls is the optional sound clock, which lives in the component.
 */
#include "levels/common/mud_pieces.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/object_tweens.h"
#include "kit/kit_services.h"
#include "levels/common/step_kit.h"
#include "shell/level_data.h"

namespace shine {

namespace tw = eng::tween;

namespace {

// Sound-effect source a or a + 1, even odds.
int EitherSource(int a) { return a + eng::Random::Global().Range(0, 2); }

// Throws when the list has no clip i. Each caller wraps it in a try block, so a missing clip costs
// the sound and whatever follows it in that block, but not the rest of the knock.
void PlayClip(const std::vector<eng::AssetRef>& clips, size_t i, int firstSource) {
    if (i >= clips.size()) throw std::runtime_error("mud piece: clip " + std::to_string(i) + " is missing");
    kit::PlaySfx(EitherSource(firstSource), clips[i], 0);
}

// Strength goes to x and y only, so a shaken piece or head keeps its depth.
eng::tween::ShakeOptions Shake(float strength) {
    eng::tween::ShakeOptions o;
    o.strength = {strength, strength, 0};
    o.vibrato = 7;
    o.randomness = 10;
    o.snapping = false;
    o.fadeOut = true;
    o.mode = eng::tween::ShakeMode::Full;
    return o;
}

// The plain material back on a piece; a failure of it is ignored (the piece still comes off).
void Plain(eng::Object* obj) {
    try {
        kit::SetPlainMaterial(obj);
    } catch (...) {
    }
}

// The fall sound, where the cooldown of its component allows (a component gone takes its clock with it).
void FallSound(const std::vector<eng::AssetRef>& clips, const MudRules& rules, const eng::Ref<eng::Component>& self,
               float* lastSfxTime) {
    if (rules.tape) return;
    if (rules.fallSfxCooldown >= 0) {
        // Must come before the clock is read: lastSfxTime points into the component, so it may be
        // dereferenced only while self still resolves.
        if (!self || !lastSfxTime) return;
        const float now = eng::Time::time();
        // With a cooldown of 0.25 and a last sound at 10.0, a fall at 10.2 is silent and leaves
        // the clock alone, while one at 10.25 sounds and moves it. Silent falls therefore don't
        // prolong the wait.
        if (now < *lastSfxTime + rules.fallSfxCooldown) return;
        *lastSfxTime = now;
    }
    try {
        PlayClip(clips, rules.fallClip, 2);
        if (rules.fallHaptic) kit::MediumImpact();
    } catch (...) {
    }
}

// Runs when the two 0.2 s shake loops are over, long after the trigger call has returned. That is
// why its arguments come by value and the sprite is looked up again; a piece destroyed meanwhile
// ends here without a sound.
void Fall(eng::Ref<eng::SpriteRenderer> piece, std::vector<eng::AssetRef> clips, MudRules rules,
          eng::Ref<eng::Component> self, float* lastSfxTime) {
    eng::SpriteRenderer* sr = piece.Get();
    if (!sr) return;
    FallSound(clips, rules, self, lastSfxTime);
    // Pieces that got their plain material at the hit skip this, as do those that only lose their
    // outline. The kill has to precede the fade below, which is bound to the same sprite and would
    // be stopped with the rest.
    if (!rules.plainAtHit && !rules.outlineOnly) {
        kit::SetPlainMaterial(&sr->object());
        tw::KillTweens(sr);
    }
    // The fade outlasts the drop: with the default fadeDelay of 1 the piece lands after 0.5 s and
    // is invisible after 1.5 s. With a delay of 0.15 it is gone after 0.65 s.
    steps::FadeAlpha(sr, 0, 0.5f, rules.fadeDelay);
    eng::Object* obj = &sr->object();
    // A target height, not a distance, drawn anew for each piece so that they don't all stop on
    // one line.
    const float y = eng::Random::Global().Range(rules.fallMin, rules.fallMax);
    if (rules.worldFall) tw::MoveY(obj, y, rules.fallDuration);
    else tw::LocalMoveY(obj, y, rules.fallDuration);
    // Each incremental loop goes on from the end of the last, so a piece that starts at 0 degrees
    // turns to -30 and then to -60 within 0.4 s.
    if (rules.spin) tw::LocalRotate(obj, {0, 0, -30}, 0.2f).SetLoops(2, tw::LoopType::Incremental);
}

// A tape piece: material, fade, drop and spin from the hit on, no burst and no shake.
void TapeOff(eng::SpriteRenderer* sr, const MudRules& rules) {
    eng::Object* obj = &sr->object();
    Plain(obj);
    // Both kills come before the new tweens, which are bound to the same sprite and object and
    // would otherwise be stopped too.
    tw::KillTweens(sr);
    tw::KillTweens(obj);
    // The fade counts from the hit, as the drop does. With the Tape() timings the drop runs from
    // 0.1 s to 0.6 s and the fade from 1 s to 1.5 s.
    steps::FadeAlpha(sr, 0, 0.5f, rules.fadeDelay);
    auto& rng = eng::Random::Global();
    tw::LocalMoveY(obj, rng.Range(rules.fallMin, rules.fallMax), rules.fallDuration).SetDelay(rules.tapeDelay);
    const int angle = rng.Range(50, -50);
    tw::LocalRotate(obj, {0, 0, static_cast<float>(angle)}, 0.2f)
        .SetDelay(rules.tapeDelay)
        .SetLoops(2, tw::LoopType::Incremental);
}

// Pieces knocked in quick succession share one head. Each moving case therefore stops the running
// jolt and puts the head back into a fixed pose first; without that, a jolt cut short would leave
// its offset behind and the offsets would add up.
void JoltHead(eng::Object* head, const MudRules& rules) {
    if (!head) return;
    switch (rules.head) {
    case MudRules::Head::None:
        return;
    case MudRules::Head::ResetAndShake:
        tw::KillTweens(head);
        // headReset is a fixed local position, not one read from the scene. A member whose head
        // rests elsewhere has to supply its own, or the head jumps at every hit.
        head->transform().SetLocalPosition(rules.headReset);
        tw::ShakePosition(head, 0.2f, Shake(0.1f)).SetLoops(2, tw::LoopType::Yoyo);
        return;
    case MudRules::Head::Tilt:
        tw::KillTweens(head);
        head->transform().SetLocalEulerAngles({0, 0, 0});
        // The second loop runs backwards, so the head tilts to -5 degrees and is back at 0 after
        // 0.2 s.
        tw::LocalRotate(head, {0, 0, -5}, 0.1f).SetLoops(2, tw::LoopType::Yoyo);
        return;
    }
}

void Knock(const MudKnock& k, const MudRules& rules, eng::SpriteRenderer* sr) {
    eng::Object* obj = &sr->object();
    if (rules.outlineOnly) {
        kit::SetOutline(obj, false);
    } else if (rules.plainAtHit) {
        Plain(obj);
    }
    // Clears older tweens before the shake is created, since the shake is bound to the same object
    // and its completion is what starts the fall.
    tw::KillTweens(sr);
    tw::KillTweens(obj);
    // k is a temporary of the trigger call, so the fall gets copies of what it needs. The clock
    // stays a raw pointer and is paired with the self reference that tells whether it may still be
    // used.
    eng::Ref<eng::SpriteRenderer> piece(sr);
    std::vector<eng::AssetRef> clips = k.clips;
    eng::Ref<eng::Component> self(k.self);
    float* clock = k.lastSfxTime;
    tw::ShakePosition(obj, 0.2f, Shake(0.03f))
        .SetLoops(2, tw::LoopType::Yoyo)
        .OnComplete([piece, clips, rules, self, clock] { Fall(piece, clips, rules, self, clock); });

    JoltHead(k.toolHead.Get(), rules);
}

// Called at the hit, so the level can hear of the last piece while that piece is still shaking or
// falling.
void Report(const MudKnock& k, const MudRules& rules) {
    switch (rules.report) {
    case MudRules::Report::AtHit:
        // An event with neither bindings nor listeners is not invoked at all.
        if (k.onComplete && k.onComplete->BindingCount() + k.onComplete->ListenerCount() > 0) k.onComplete->Invoke();
        break;
    case MudRules::Report::DelayedUnscaled:
        if (k.onComplete && k.self) {
            const eng::EditorEvent* ev = k.onComplete;
            // Unscaled time lets the report arrive even when game time is slowed or stopped. The
            // event is a field of the member, and the same member owns the delayed call, which
            // ties the pointer's use to its lifetime.
            tw::DelayedCall(k.self, 0.5f, [ev] { ev->Invoke(); }, tw::TimeMode::Unscaled);
        }
        break;
    case MudRules::Report::LevelMethod:
        // The level is called by method name, and the name must match one the level has
        // registered. An empty level reference means no report.
        if (LevelData* lvl = k.level.Get()) eng::InvokeMethod(*lvl, k.levelMethod);
        break;
    case MudRules::Report::None:
        break;
    }
}

// Under one guard the order matters: with the haptic first, a missing clip costs only the sound,
// but with the sound first it costs the haptic too. With separate handling the haptic plays
// whatever happens to the clip.
void HitSoundAndHaptic(const MudKnock& k, const MudRules& rules) {
    if (rules.soundAndHapticOneGuard) {
        try {
            if (rules.hapticBeforeSound) kit::MediumImpact();
            PlayClip(k.clips, 0, 0);
            if (!rules.hapticBeforeSound) kit::MediumImpact();
        } catch (...) {
        }
    } else {
        try {
            PlayClip(k.clips, 0, 0);
        } catch (...) {
        }
        kit::MediumImpact();
    }
}

}  // namespace

namespace mud {

int OnTrigger(const MudKnock& k, const MudRules& rules, eng::Collider2D& other) {
    eng::Object* hit = &other.object();
    // Empty entries are skipped but still counted, so the index passed on is the position in the
    // member's list. If a sprite is listed twice, its first position is used.
    for (size_t i = 0; i < k.muds.size(); ++i) {
        eng::SpriteRenderer* sr = k.muds[i].Get();
        if (!sr || &sr->object() != hit) continue;
        // Switched off before the knock starts, so nothing the knock or its report sets off can
        // meet this collider again.
        other.SetEnabled(false);
        Remove(k, rules, static_cast<int>(i));
        return static_cast<int>(i);
    }
    return -1;
}

// Also reached directly through each member's RemoveMud, in which case the piece's collider is
// left as it is. An index out of range or a destroyed sprite does nothing, so no report goes out
// for it.
void Remove(const MudKnock& k, const MudRules& rules, int index) {
    if (index < 0 || static_cast<size_t>(index) >= k.muds.size()) return;
    eng::SpriteRenderer* sr = k.muds[static_cast<size_t>(index)].Get();
    if (!sr) return;
    eng::Object* obj = &sr->object();

    if (eng::Object* fx = rules.tape ? nullptr : k.particles.Get()) {
        if (eng::Object* burst = eng::Engine::Get().Instantiate(*fx)) {
            burst->SetActive(true);
            eng::Object* head = k.toolHead.Get();
            // With fxAtHead set but no head present, the burst falls back to the piece's position.
            burst->transform().SetPosition((rules.fxAtHead && head ? head : obj)->transform().position());
            if (rules.burstLife >= 0) steps::DestroyWhenSpent(burst, rules.burstLife);
        }
    }
    if (rules.tape) {
        TapeOff(sr, rules);
    } else {
        Knock(k, rules, sr);
    }
    Report(k, rules);
    HitSoundAndHaptic(k, rules);
}

}  // namespace mud

// ---- Members ----

MudRules MudRules::Scrub() {
    MudRules r;
    r.plainAtHit = false;
    r.fallMin = -13.5f;
    r.fallMax = -13;
    r.head = Head::None;
    r.soundAndHapticOneGuard = true;
    r.hapticBeforeSound = true;
    r.fallSfxCooldown = 0.25f;
    r.fallClip = 0;
    r.fallHaptic = true;
    r.burstLife = 5;
    return r;
}

// The hit's order and guard of the scrub-away piece; the fall's fields do not apply to a tape.
MudRules MudRules::Tape() {
    MudRules r = Scrub();
    r.tape = true;
    r.fallMax = -12.9f;
    return r;
}

MudRules MudRules::ScrubEveryFall() {
    MudRules r = Scrub();
    r.fallMin = -9.5f;
    r.fallMax = -9;
    // A negative cooldown makes the fall sound skip the clock, so members using this preset need
    // not supply lastSfxTime.
    r.fallSfxCooldown = -1;
    r.fallClip = 1;
    r.fallHaptic = false;
    return r;
}

MudRules Lvl7RemoveMudUpdated::Rules() { return MudRules{}; }
// Built afresh for each hit from the current fields. The values are positional and must follow the
// field order of MudKnock; the last one is the level, left empty here because the report goes
// through OnComplete.
MudKnock Lvl7RemoveMudUpdated::Knock() { return {this, MudParticles, ToolHead, Muds, Clips, &OnComplete, {}}; }
void Lvl7RemoveMudUpdated::OnTriggerEnter(eng::Collider2D& other) { mud::OnTrigger(Knock(), Rules(), other); }
void Lvl7RemoveMudUpdated::RemoveMud(int index) { mud::Remove(Knock(), Rules(), index); }
void Lvl7RemoveMudUpdated::Reflect(eng::TypeBuilder<Lvl7RemoveMudUpdated>& t) {
    t.Field(ENG_FIELD(Lvl7RemoveMudUpdated, MudParticles))
        .Field(ENG_FIELD(Lvl7RemoveMudUpdated, ToolHead))
        .Field(ENG_FIELD(Lvl7RemoveMudUpdated, Muds))
        .Field(ENG_FIELD(Lvl7RemoveMudUpdated, OnComplete))
        .Field(ENG_FIELD(Lvl7RemoveMudUpdated, Clips))
        .Method("RemoveMud", &Lvl7RemoveMudUpdated::RemoveMud);
}

MudRules Lvl5RemoveMudUpdated::Rules() {
    MudRules r;
    // The range below is in world height, so where the pieces land doesn't depend on their
    // parent's position.
    r.worldFall = true;
    r.fallMin = -3.2f;
    r.fallMax = -2.9f;
    return r;
}
MudKnock Lvl5RemoveMudUpdated::Knock() { return {this, MudParticles, ToolHead, Muds, Clips, &OnComplete, {}}; }
void Lvl5RemoveMudUpdated::OnTriggerEnter(eng::Collider2D& other) { mud::OnTrigger(Knock(), Rules(), other); }
void Lvl5RemoveMudUpdated::RemoveMud(int index) { mud::Remove(Knock(), Rules(), index); }
void Lvl5RemoveMudUpdated::Reflect(eng::TypeBuilder<Lvl5RemoveMudUpdated>& t) {
    t.Field(ENG_FIELD(Lvl5RemoveMudUpdated, MudParticles))
        .Field(ENG_FIELD(Lvl5RemoveMudUpdated, ToolHead))
        .Field(ENG_FIELD(Lvl5RemoveMudUpdated, Muds))
        .Field(ENG_FIELD(Lvl5RemoveMudUpdated, OnComplete))
        .Field(ENG_FIELD(Lvl5RemoveMudUpdated, Clips))
        .Method("RemoveMud", &Lvl5RemoveMudUpdated::RemoveMud);
}

MudRules Lvl1RemoveMud::Rules() {
    MudRules r;
    r.plainAtHit = false;
    r.fadeDelay = 0.15f;
    r.fallMin = -5;
    r.fallMax = -4;
    r.head = MudRules::Head::None;
    r.report = MudRules::Report::DelayedUnscaled;
    r.soundAndHapticOneGuard = true;
    return r;
}
// The empty third value is the tool head: this member has none, which fits Head::None in its
// rules.
MudKnock Lvl1RemoveMud::Knock() { return {this, MudParticles, {}, Muds, Clips, &OnComplete, {}}; }
void Lvl1RemoveMud::OnTriggerEnter(eng::Collider2D& other) { mud::OnTrigger(Knock(), Rules(), other); }
void Lvl1RemoveMud::RemoveMud(int index) { mud::Remove(Knock(), Rules(), index); }
void Lvl1RemoveMud::Reflect(eng::TypeBuilder<Lvl1RemoveMud>& t) {
    t.Field(ENG_FIELD(Lvl1RemoveMud, MudParticles))
        .Field(ENG_FIELD(Lvl1RemoveMud, Muds))
        .Field(ENG_FIELD(Lvl1RemoveMud, Clips))
        .Field(ENG_FIELD(Lvl1RemoveMud, OnComplete))
        .Method("RemoveMud", &Lvl1RemoveMud::RemoveMud);
}

// Read at each hit, so a change of isStep2 applies from the next piece on, while pieces already
// shaking keep the rules they were hit with.
MudRules Lvl6RemoveMud::Rules() const {
    MudRules r;
    r.plainAtHit = false;
    if (isStep2) {
        r.fadeDelay = 0.15f;
        r.fallMin = -5;
        r.fallMax = -4;
        r.head = MudRules::Head::Tilt;
        r.report = MudRules::Report::None;
    } else {
        r.fallMin = -7;
        r.fallMax = -6;
        r.headReset = {-0.0547451f, 3.102222f, 0};
        r.report = MudRules::Report::LevelMethod;
    }
    return r;
}
// No event is passed; in the first step the report goes to thisLevel by method name, and in the
// second the rules send none.
MudKnock Lvl6RemoveMud::Knock() { return {this, MudParticles, ToolHead, Muds, Clips, nullptr, thisLevel}; }
void Lvl6RemoveMud::OnTriggerEnter(eng::Collider2D& other) { mud::OnTrigger(Knock(), Rules(), other); }
void Lvl6RemoveMud::RemoveMud(int index) { mud::Remove(Knock(), Rules(), index); }
void Lvl6RemoveMud::Reflect(eng::TypeBuilder<Lvl6RemoveMud>& t) {
    t.Field(ENG_FIELD(Lvl6RemoveMud, thisLevel))
        .Field(ENG_FIELD(Lvl6RemoveMud, MudParticles))
        .Field(ENG_FIELD(Lvl6RemoveMud, ToolHead))
        .Field(ENG_FIELD(Lvl6RemoveMud, Muds))
        .Field(ENG_FIELD(Lvl6RemoveMud, Clips))
        .Field(ENG_FIELD(Lvl6RemoveMud, isStep2))
        .Method("RemoveMud", &Lvl6RemoveMud::RemoveMud);
}

MudRules Lvl7RemoveMud::Rules() {
    MudRules r;
    r.fallMin = -1.8f;
    r.fallMax = -1.2f;
    r.report = MudRules::Report::LevelMethod;
    return r;
}
MudKnock Lvl7RemoveMud::Knock() { return {this, MudParticles, ToolHead, Muds, Clips, nullptr, thisLevel}; }
void Lvl7RemoveMud::OnTriggerEnter(eng::Collider2D& other) { mud::OnTrigger(Knock(), Rules(), other); }
void Lvl7RemoveMud::RemoveMud(int index) { mud::Remove(Knock(), Rules(), index); }
void Lvl7RemoveMud::Reflect(eng::TypeBuilder<Lvl7RemoveMud>& t) {
    t.Field(ENG_FIELD(Lvl7RemoveMud, thisLevel))
        .Field(ENG_FIELD(Lvl7RemoveMud, MudParticles))
        .Field(ENG_FIELD(Lvl7RemoveMud, ToolHead))
        .Field(ENG_FIELD(Lvl7RemoveMud, Muds))
        .Field(ENG_FIELD(Lvl7RemoveMud, Clips))
        .Method("RemoveMud", &Lvl7RemoveMud::RemoveMud);
}

MudRules Lvl41RemoveMud::Rules() const {
    MudRules r = MudRules::Scrub();
    // A negative value becomes 0 so that the clock stays in use: now < last + 0 fails, so every
    // fall sounds, yet lastSfxTime is still written.
    r.fallSfxCooldown = sfxCooldown < 0 ? 0 : sfxCooldown;
    return r;
}
MudKnock Lvl41RemoveMud::Knock() {
    MudKnock k{this, MudParticles, {}, Muds, Clips, &OnComplete, {}};
    // All pieces of this component share the one clock, so two that land together give one sound.
    k.lastSfxTime = &lastSfxTime;
    return k;
}
void Lvl41RemoveMud::OnTriggerEnter(eng::Collider2D& other) { mud::OnTrigger(Knock(), Rules(), other); }
void Lvl41RemoveMud::RemoveMud(int index) { mud::Remove(Knock(), Rules(), index); }
void Lvl41RemoveMud::Reflect(eng::TypeBuilder<Lvl41RemoveMud>& t) {
    using C = Lvl41RemoveMud;
    // One clip is enough because the hit and the fall both play clip 0.
    t.Field(ENG_FIELD(C, MudParticles))
        .Field(ENG_FIELD(C, Muds)).MinCount(1)
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, Clips)).MinCount(1)
        .Field(ENG_FIELD(C, sfxCooldown))
        .Field(ENG_FIELD(C, lastSfxTime))
        .Method("RemoveMud", &C::RemoveMud);
}

MudRules Lvl30RemoveMud::Rules() {
    MudRules r = MudRules::ScrubEveryFall();
    r.head = MudRules::Head::Tilt;
    return r;
}
MudKnock Lvl30RemoveMud::Knock() { return {this, MudParticles, ToolHead, Muds, Clips, &OnComplete, {}}; }
void Lvl30RemoveMud::OnTriggerEnter(eng::Collider2D& other) { mud::OnTrigger(Knock(), Rules(), other); }
void Lvl30RemoveMud::RemoveMud(int index) { mud::Remove(Knock(), Rules(), index); }
void Lvl30RemoveMud::Reflect(eng::TypeBuilder<Lvl30RemoveMud>& t) {
    using C = Lvl30RemoveMud;
    // Two clips are required: the hit plays clip 0 and the fall clip 1.
    t.Field(ENG_FIELD(C, MudParticles))
        .Field(ENG_FIELD(C, ToolHead))
        .Field(ENG_FIELD(C, Muds)).MinCount(1)
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, Clips)).MinCount(2)
        .Method("RemoveMud", &C::RemoveMud);
}

// A new member has to be added here too, or the registry doesn't know its type.
void RegisterMudPieceTypes() {
    auto& r = eng::TypeRegistry::Instance();
    r.Register<Lvl7RemoveMudUpdated>();
    r.Register<Lvl5RemoveMudUpdated>();
    r.Register<Lvl1RemoveMud>();
    r.Register<Lvl6RemoveMud>();
    r.Register<Lvl7RemoveMud>();
    r.Register<Lvl41RemoveMud>();
    r.Register<Lvl30RemoveMud>();
}

}  // namespace shine
