/*
 * Plays one named state at a time: each update advances a clock that is not wrapped, calls the
 * methods of the events it passed, then samples the clip's tracks and writes the values to the
 * target objects. Play selects the state, sets the clock and raises fresh_, which makes the next
 * update include events lying exactly on the start time. Events run before the pose because one of
 * them may call Play, and the old clip's pose must then not be written. States name their clips,
 * which are looked up at each use.
 */
#include "engine/render/animator.h"

#include <cmath>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/renderers.h"

namespace eng {

namespace {
// currentState returns a reference, so its fallback needs a string that outlives the call.
const std::string kNone;

// Searches from the component's own type towards its bases, so a derived type's method wins over a
// base method of the same name.
const MethodInfo* FindMethodInChain(const Component& c, std::string_view name) {
    for (const TypeInfo* t = c.type(); t; t = t->base)
        if (const MethodInfo* m = t->FindMethod(name)) return m;
    return nullptr;
}

// Needs at least one key, in ascending time; Apply skips empty tracks. Times before the first key
// or past the last hold that key's value, and of keys with equal times the last wins. Keys of
// value 10 at 0 s and 20 at 2 s give u = 0.25 and 12.5 at 0.5 s. keyOut receives the key in force,
// for data that cannot be interpolated.
Vec4 Sample(const AnimationTrack& track, float t, bool step, const AnimationKey** keyOut) {
    const auto& k = track.keys;
    size_t i = 0;
    while (i + 1 < k.size() && k[i + 1].time <= t) ++i;
    *keyOut = &k[i];
    if (step || i + 1 >= k.size() || t <= k[i].time) return k[i].value;
    const AnimationKey& a = k[i];
    const AnimationKey& b = k[i + 1];
    float u = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
    return {a.value.x + (b.value.x - a.value.x) * u, a.value.y + (b.value.y - a.value.y) * u,
            a.value.z + (b.value.z - a.value.z) * u, a.value.w + (b.value.w - a.value.w) * u};
}

// "localPosition.x" -> base "localPosition", axis 0; no suffix -> axis -1.
int SplitAxis(std::string_view prop, std::string_view& base) {
    // base is a view into prop and lives no longer than that string. An unknown suffix puts the
    // whole name back into base, so it is then matched as a plain property.
    base = prop;
    auto dot = prop.rfind('.');
    if (dot == std::string_view::npos) return -1;
    base = prop.substr(0, dot);
    std::string_view a = prop.substr(dot + 1);
    if (a == "x" || a == "r") return 0;
    if (a == "y" || a == "g") return 1;
    if (a == "z" || a == "b") return 2;
    if (a == "a" || a == "w") return 3;
    base = prop;
    return -1;
}

// Replaces one component and keeps the rest: axis 1 with v.x = 9 turns (1, 2, 3) into (1, 9, 3).
// That lets separate tracks drive separate axes of one vector.
Vec3 Blend3(Vec3 cur, Vec4 v, int axis) {
    if (axis < 0) return {v.x, v.y, v.z};
    const float f = v.x;  // single-axis tracks keep their value in x
    if (axis == 0) cur.x = f;
    else if (axis == 1) cur.y = f;
    else if (axis == 2) cur.z = f;
    return cur;
}
}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& t) {
    // The cast on Play picks the overload with one argument; the bare name would be ambiguous.
    t.Field(ENG_FIELD(Animator, clips))
        .Field(ENG_FIELD(Animator, states))
        .Field(ENG_FIELD(Animator, defaultState))
        .Field(ENG_FIELD(Animator, speed))
        .Method("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play));
}

bool Animator::HasState(const std::string& s) const {
    for (auto& st : states)
        if (st.name == s) return true;
    return false;
}

const std::string& Animator::currentState() const {
    // The upper bound is tested as well because states is public and may shrink while state_ keeps
    // its old index.
    return state_ >= 0 && size_t(state_) < states.size() ? states[size_t(state_)].name : kNone;
}

// The first clip of a given name wins. The pointer leads into clips, so changing that vector
// invalidates it.
const AnimationClip* Animator::currentClip() const {
    if (state_ < 0 || size_t(state_) >= states.size()) return nullptr;
    for (auto& c : clips)
        if (c.name == states[size_t(state_)].clip) return &c;
    return nullptr;
}

float Animator::normalizedTime() const {
    const AnimationClip* c = currentClip();
    return c && c->length > 0 ? time_ / c->length : 0.0f;
}

// A layer other than 0 only draws a warning; the state still starts. The first state of that name
// is taken.
void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (layer != 0) log::Warning("Animator on " + object().path() + ": only layer 0 exists");
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name != state) continue;
        // Must be set before currentClip(), which reads it. A state whose clip is missing still
        // becomes current, but Update then does nothing.
        state_ = int(i);
        const AnimationClip* c = currentClip();
        if (!c) log::Warning("Animator on " + object().path() + ": state \"" + state + "\" has no clip \"" +
                             states[i].clip + "\"");
        // Turns plays into seconds: 0.25 of a 2 s clip starts at 0.5 s.
        time_ = c ? normalizedTime * c->length : 0.0f;
        fresh_ = true;
        return;
    }
    log::Warning("Animator on " + object().path() + ": no state \"" + state + "\"");
}

void Animator::OnEnable() {
    // Only an animator that has not started a state gets the default one, so enabling it again
    // resumes where it stood. Update(0) sets the pose at once and also fires events at time 0, as
    // fresh_ is set.
    if (state_ < 0 && !defaultState.empty()) {
        Play(defaultState, 0, 0.0f);
        Update(0);
    }
}

void Animator::OnFrame() { Update(Time::deltaTime()); }

void Animator::Update(float dt) {
    const AnimationClip* clip = currentClip();
    if (!clip) return;
    const float stateSpeed = states[size_t(state_)].speed;
    const float from = time_;
    // A negative speed holds the clock still instead of running it backwards.
    time_ += std::max(0.0f, dt * speed * stateSpeed);
    // Copied and cleared before the events run, so finding fresh_ set afterwards shows that an
    // event called Play, even for the same state.
    const bool includeFrom = fresh_;
    fresh_ = false;
    const float t = time_;
    const int state = state_;
    FireEvents(*clip, from, t, includeFrom);
    // An event that started another state wins: its pose comes with the next update.
    if (state_ != state || fresh_) return;
    float local = t;
    // At t = 5 a 2 s clip is sampled at 1 when it loops and at 2 when it does not.
    if (clip->length > 0) local = clip->loop ? std::fmod(t, clip->length) : std::min(t, clip->length);
    Apply(*clip, local);
}

// The step covers times after from up to and including to, so an event on the border of two
// updates fires once. includeFrom adds the start itself right after Play.
void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    if (clip.events.empty() || clip.length <= 0) return;
    if (to == from && !includeFrom) return;
    const Ref<Component> self(this);
    // One long step can span several loops. With a 2 s looping clip and a step from 1.5 to 4.5, k
    // runs from 0 to 2, and an event at 0.5 fires for 2.5 and 4.5. Without looping only cycle 0
    // counts.
    const int firstCycle = clip.loop ? int(std::floor(from / clip.length)) : 0;
    const int lastCycle = clip.loop ? int(std::floor(to / clip.length)) : 0;
    for (int k = firstCycle; k <= lastCycle; ++k) {
        for (auto& e : clip.events) {
            float at = float(k) * clip.length + e.time;
            bool inside = (at > from || (includeFrom && at == from)) && at <= to;
            if (!inside) continue;
            if (!self) return;  // destroyed by an earlier event
            // Every live component that has the method is called, not just the first; the warning
            // appears only if none has it.
            bool received = false;
            for (auto& c : object().components()) {
                if (c->destroyed()) continue;
                const MethodInfo* m = FindMethodInChain(*c, e.method);
                if (!m) continue;
                received = true;
                MethodArg arg;
                // The method's parameter type decides which event field is passed; for a bool, any
                // intArg other than 0 is true.
                switch (m->arg) {
                    case ArgKind::Int: arg = e.intArg; break;
                    case ArgKind::Float: arg = e.floatArg; break;
                    case ArgKind::Bool: arg = e.intArg != 0; break;
                    case ArgKind::String: arg = e.stringArg; break;
                    default: break;
                }
                Component* target = c.get();
                GuardCall(target, e.method.c_str(), [&] { m->invoke(target, arg); });
            }
            if (!received)
                log::Warning("Animation event \"" + e.method + "\" on " + object().path() + " has no receiver");
        }
    }
}

void Animator::Apply(const AnimationClip& clip, float t) {
    for (auto& track : clip.tracks) {
        // Tracks without keys, or whose path finds no object, are skipped silently.
        if (track.keys.empty()) continue;
        Object* target = track.path.empty() ? &object() : object().Find(track.path);
        if (!target) continue;
        std::string_view base;
        const int axis = SplitAxis(track.property, base);
        // These two switch rather than blend, so they are sampled as steps whatever the track's
        // own flag says.
        const bool discrete = base == "sprite" || base == "active";
        const AnimationKey* key = nullptr;
        Vec4 v = Sample(track, t, track.step || discrete, &key);
        Transform& tr = target->transform();
        if (base == "localPosition") {
            tr.SetLocalPosition(Blend3(tr.localPosition(), v, axis));
        } else if (base == "localEulerAngles" || base == "rotation") {
            tr.SetLocalEulerAngles(Blend3(tr.localEulerAngles(), v, axis));
        } else if (base == "localScale") {
            tr.SetLocalScale(Blend3(tr.localScale(), v, axis));
        } else if (base == "color") {
            if (auto* sr = target->GetComponent<SpriteRenderer>()) {
                // An alpha track keeps its value in x and leaves red, green and blue as they are.
                if (axis == 3) sr->color.a = v.x;
                else sr->color = {v.x, v.y, v.z, v.w};
            }
        } else if (base == "sprite") {
            // The sprite comes from the key itself, since the sampled vector does not carry it.
            if (auto* sr = target->GetComponent<SpriteRenderer>()) sr->sprite = key->sprite;
        } else if (base == "active") {
            // Above 0.5 means on. SetActive is called only on a change, not on every update.
            bool on = v.x > 0.5f;
            if (target->activeSelf() != on) target->SetActive(on);
        }
    }
}

}  // namespace eng
