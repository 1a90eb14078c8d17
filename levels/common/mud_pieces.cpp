#include "levels/common/mud_pieces.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/tween/object_tweens.h"
#include "kit/kit_services.h"
#include "shell/level_data.h"

namespace shine {

namespace tw = eng::tween;

namespace {

// Sound-effect source a or a + 1, even odds.
int EitherSource(int a) { return a + eng::Random::Global().Range(0, 2); }

void PlayClip(const std::vector<eng::AssetRef>& clips, size_t i, int firstSource) {
    if (i >= clips.size()) throw std::runtime_error("mud piece: clip " + std::to_string(i) + " is missing");
    kit::PlaySfx(EitherSource(firstSource), clips[i], 0);
}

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

void Fall(eng::Ref<eng::SpriteRenderer> piece, std::vector<eng::AssetRef> clips, MudRules rules) {
    eng::SpriteRenderer* sr = piece.Get();
    if (!sr) return;
    try {
        PlayClip(clips, 1, 2);
    } catch (...) {
    }
    if (!rules.plainAtHit && !rules.outlineOnly) {
        kit::SetPlainMaterial(&sr->object());
        tw::KillTweens(sr);
    }
    tw::To(sr, [piece] { return piece->color.a; }, [piece](float a) { piece->color.a = a; }, 0.0f, 0.5f)
        .SetDelay(rules.fadeDelay);
    eng::Object* obj = &sr->object();
    const float y = eng::Random::Global().Range(rules.fallMin, rules.fallMax);
    if (rules.worldFall) tw::MoveY(obj, y, rules.fallDuration);
    else tw::LocalMoveY(obj, y, rules.fallDuration);
    tw::LocalRotate(obj, {0, 0, -30}, 0.2f).SetLoops(2, tw::LoopType::Incremental);
}

void JoltHead(eng::Object* head, const MudRules& rules) {
    if (!head) return;
    switch (rules.head) {
    case MudRules::Head::None:
        return;
    case MudRules::Head::ResetAndShake:
        tw::KillTweens(head);
        head->transform().SetLocalPosition(rules.headReset);
        tw::ShakePosition(head, 0.2f, Shake(0.1f)).SetLoops(2, tw::LoopType::Yoyo);
        return;
    case MudRules::Head::Tilt:
        tw::KillTweens(head);
        head->transform().SetLocalEulerAngles({0, 0, 0});
        tw::LocalRotate(head, {0, 0, -5}, 0.1f).SetLoops(2, tw::LoopType::Yoyo);
        return;
    }
}

}  // namespace

namespace mud {

int OnTrigger(const MudKnock& k, const MudRules& rules, eng::Collider2D& other) {
    eng::Object* hit = &other.object();
    for (size_t i = 0; i < k.muds.size(); ++i) {
        eng::SpriteRenderer* sr = k.muds[i].Get();
        if (!sr || &sr->object() != hit) continue;
        other.SetEnabled(false);
        Remove(k, rules, static_cast<int>(i));
        return static_cast<int>(i);
    }
    return -1;
}

void Remove(const MudKnock& k, const MudRules& rules, int index) {
    if (index < 0 || static_cast<size_t>(index) >= k.muds.size()) return;
    eng::SpriteRenderer* sr = k.muds[static_cast<size_t>(index)].Get();
    if (!sr) return;
    eng::Object* obj = &sr->object();

    if (eng::Object* fx = k.particles.Get()) {
        if (eng::Object* burst = eng::Engine::Get().Instantiate(*fx)) {
            burst->SetActive(true);
            eng::Object* head = k.toolHead.Get();
            burst->transform().SetPosition((rules.fxAtHead && head ? head : obj)->transform().position());
        }
    }
    if (rules.outlineOnly) {
        kit::SetOutline(obj, false);
    } else if (rules.plainAtHit) {
        try {
            kit::SetPlainMaterial(obj);
        } catch (...) {
        }
    }
    tw::KillTweens(sr);
    tw::KillTweens(obj);
    eng::Ref<eng::SpriteRenderer> piece(sr);
    std::vector<eng::AssetRef> clips = k.clips;
    tw::ShakePosition(obj, 0.2f, Shake(0.03f))
        .SetLoops(2, tw::LoopType::Yoyo)
        .OnComplete([piece, clips, rules] { Fall(piece, clips, rules); });

    JoltHead(k.toolHead.Get(), rules);

    switch (rules.report) {
    case MudRules::Report::AtHit:
        if (k.onComplete && k.onComplete->BindingCount() + k.onComplete->ListenerCount() > 0) k.onComplete->Invoke();
        break;
    case MudRules::Report::DelayedUnscaled:
        if (k.onComplete && k.self) {
            const eng::EditorEvent* ev = k.onComplete;
            tw::DelayedCall(k.self, 0.5f, [ev] { ev->Invoke(); }, tw::TimeMode::Unscaled);
        }
        break;
    case MudRules::Report::LevelMethod:
        if (LevelData* lvl = k.level.Get()) eng::InvokeMethod(*lvl, k.levelMethod);
        break;
    case MudRules::Report::None:
        break;
    }

    if (rules.soundAndHapticOneGuard) {
        try {
            PlayClip(k.clips, 0, 0);
            kit::MediumImpact();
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

}  // namespace mud

// ---- Members ----

MudRules Lvl7RemoveMudUpdated::Rules() { return MudRules{}; }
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

void RegisterMudPieceTypes() {
    auto& r = eng::TypeRegistry::Instance();
    r.Register<Lvl7RemoveMudUpdated>();
    r.Register<Lvl5RemoveMudUpdated>();
    r.Register<Lvl1RemoveMud>();
    r.Register<Lvl6RemoveMud>();
    r.Register<Lvl7RemoveMud>();
}

}  // namespace shine
