/*
 * Runs tweens, sequences and delayed calls over time. Builders store a Data record in a slot and
 * return a handle made of manager id, slot and generation. Update advances the top-level records;
 * Step turns a position into a loop and an eased fraction, then drives either the record's track
 * or, through AdvanceChildren, a sequence's children. Killing only marks a record: Purge frees it
 * when the outermost Enter/Leave pair closes, so callbacks may kill tweens that are still being
 * stepped.
 */
#include "engine/tween/manager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/tween/tracks.h"

namespace eng::tween {

namespace {

// Slot 0 is a real slot, so "no parent" needs the largest value instead.
constexpr std::uint32_t kNoParent = std::numeric_limits<std::uint32_t>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();
// A frame that crosses more loops than this only plays out the last ones: nobody sees the rest.
constexpr int kMaxLoopsPerStep = 2;

// The manager constructor calls this, so the list is finished before the static manager is and
// outlives it at exit.
std::vector<TweenManager*>& Registry() {
    static std::vector<TweenManager*> managers;
    return managers;
}

}  // namespace

// An unknown name returns false and leaves `out` as it was.
bool ParseLoopType(std::string_view name, LoopType& out) {
    using detail::SameName;
    if (SameName(name, "Restart")) out = LoopType::Restart;
    else if (SameName(name, "Yoyo")) out = LoopType::Yoyo;
    else if (SameName(name, "Incremental")) out = LoopType::Incremental;
    else return false;
    return true;
}

// One tween, sequence or delayed call. Each record is allocated on its own, so references to it
// stay valid when a callback adds tweens and slots_ grows.
struct TweenManager::Data {
    enum class Kind : unsigned char { Value, Sequence, Call };
    Kind kind = Kind::Value;
    std::uint32_t slot = 0;
    // The target serves queries, the name serves log lines, and an unset `alive` means the owner
    // is never checked.
    Owner owner;
    std::unique_ptr<detail::Track> track;

    // Length of one loop. A sequence starts at 0 and grows as children and intervals are added.
    float duration = 0;
    float delay = 0;
    // SetLoops stores -1 for endless and turns 0 into 1.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    // NaN is passed on to Evaluate, which picks the default for the curve.
    float overshoot = NAN, period = NAN;
    TimeMode time = TimeMode::Scaled;
    bool relative = false;
    bool autoKill = true;

    bool paused = false;
    bool killed = false;
    // Stays true through a rewind, so a replay keeps the start value already read and does not
    // fire onStart again.
    bool started = false;
    // Makes Update skip the record. Cleared by a rewind or by a step to before the end.
    bool completed = false;
    bool touched = false;  // advanced at least once
    // Slot of the sequence that drives this record; Update leaves such records alone.
    std::uint32_t parent = kNoParent;
    double position = 0;  // delay included

    // Nonzero while Advance is stepping this record. A move asked for meanwhile goes into
    // `pending`, where the latest request replaces an earlier one.
    int busy = 0;
    bool hasPending = false;
    double pending = 0;

    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // Sequences.
    struct Child {
        std::uint32_t slot, gen;
        double at;
    };
    std::vector<Child> children;
    // Start time of the child added last, where Join places the next one.
    double lastAt = 0;
    double seqTime = 0;  // where the children stand on the sequence's timeline
    int seqLoop = 0;
    // Set when the sequence starts; from then on its children and intervals are fixed.
    bool sealed = false;

    // The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5.
    double Full() const { return loops < 0 ? kInf : double(delay) + double(duration) * loops; }
};

// ---- Tween handle ----------------------------------------------------------------------------------------------

TweenManager* Tween::Manager() const { return TweenManager::FromId(manager_); }

// Opens the handle methods: finds the live record as `d`, with its manager as `m`, or returns
// `ret`. Calls on a killed or stale handle therefore do nothing, and chained setters stay usable.
#define TWEEN_DATA_OR(ret)                         \
    TweenManager* m = Manager();                   \
    TweenManager::Data* d = m ? m->Find(*this) : nullptr; \
    if (!d) return ret

Tween& Tween::SetDelay(float seconds) {
    TWEEN_DATA_OR(*this);
    d->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    TWEEN_DATA_OR(*this);
    d->ease = ease;
    d->overshoot = overshoot;
    d->period = period;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    TWEEN_DATA_OR(*this);
    if (loops == 0) loops = 1;
    // An endless child would make the length of its parent sequence infinite.
    if (loops < 0 && d->parent != kNoParent) {
        log::Warning("Tween: endless loops inside a sequence play once");
        loops = 1;
    }
    d->loops = loops < 0 ? -1 : loops;
    d->loopType = type;
    return *this;
}
Tween& Tween::SetTimeMode(TimeMode mode) {
    TWEEN_DATA_OR(*this);
    d->time = mode;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    TWEEN_DATA_OR(*this);
    d->relative = relative;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    TWEEN_DATA_OR(*this);
    d->autoKill = autoKill;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    TWEEN_DATA_OR(*this);
    d->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    TWEEN_DATA_OR(*this);
    d->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    TWEEN_DATA_OR(*this);
    d->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    TWEEN_DATA_OR(*this);
    d->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    TWEEN_DATA_OR();
    // Holds off Purge. Without it, a callback that kills some other tween could close the
    // outermost pair and free `d` while it is still used here.
    m->Enter();
    // Comes before the kill, because CompleteData ignores killed records. If it auto-kills the
    // tween, MarkKilled below returns at once, so onKill does not fire twice.
    if (complete) m->CompleteData(*d);
    m->MarkKilled(*d, true);
    m->Leave();
}
void Tween::Pause() {
    TWEEN_DATA_OR();
    d->paused = true;
}
void Tween::Play() {
    TWEEN_DATA_OR();
    d->paused = false;
}
// Goes back to position 0, so the delay runs again too.
void Tween::Restart() {
    TWEEN_DATA_OR();
    m->Enter();
    m->RewindData(*d);
    d->paused = false;
    m->Leave();
}
void Tween::Rewind() {
    TWEEN_DATA_OR();
    m->Enter();
    m->RewindData(*d);
    d->paused = true;
    m->Leave();
}
void Tween::Complete() {
    TWEEN_DATA_OR();
    m->Enter();
    m->CompleteData(*d);
    m->Leave();
}
void Tween::Goto(float seconds, bool andPlay) {
    TWEEN_DATA_OR();
    m->Enter();
    if (m->CheckAlive(*d)) {
        // Seconds are counted after the delay: with a delay of 1, Goto(0.5) moves to position 1.5.
        // Moving to the end completes the tween, and may kill it.
        m->Advance(*d, double(d->delay) + std::max(0.0f, seconds));
        d->paused = !andPlay;
    }
    m->Leave();
}
void Tween::GotoFraction(float fraction, bool andPlay) {
    TWEEN_DATA_OR();
    // Covers all loops: 4 loops of 0.5 s and fraction 0.25 give 0.5 s. For an endless tween one
    // loop counts as the whole.
    double total = d->loops < 0 ? d->duration : double(d->duration) * d->loops;
    Goto(float(total * mathf::Clamp01(fraction)), andPlay);
}

bool Tween::IsActive() const {
    TWEEN_DATA_OR(false);
    // Asks the owner directly, so a tween whose owner is gone reads as inactive before the manager
    // has noticed and killed it.
    return !d->owner.alive || d->owner.alive();
}
bool Tween::IsPlaying() const {
    TWEEN_DATA_OR(false);
    return IsActive() && !d->paused && !d->completed;
}
bool Tween::IsComplete() const {
    TWEEN_DATA_OR(false);
    return d->completed;
}
float Tween::Elapsed() const {
    TWEEN_DATA_OR(0.0f);
    // Reads 0 during the delay.
    return float(std::max(0.0, d->position - d->delay));
}
float Tween::ElapsedFraction() const {
    TWEEN_DATA_OR(0.0f);
    // Avoids dividing by zero: an instant tween is either not done or done.
    if (d->duration <= 0) return d->completed ? 1.0f : 0.0f;
    double e = std::max(0.0, d->position - d->delay);
    // Endless tweens report progress within the current loop, others over the whole run. At 5 s
    // with duration 2, endless gives 0.5 while 3 loops give 5/6.
    if (d->loops < 0) return float(std::fmod(e, double(d->duration)) / d->duration);
    return float(std::min(1.0, e / (double(d->duration) * d->loops)));
}
float Tween::Duration() const {
    TWEEN_DATA_OR(0.0f);
    return d->duration;
}
float Tween::Delay() const {
    TWEEN_DATA_OR(0.0f);
    return d->delay;
}
TweenTarget Tween::Target() const {
    TWEEN_DATA_OR(TweenTarget());
    return d->owner.target;
}

// ---- Sequence handle -------------------------------------------------------------------------------------------

Sequence& Sequence::Append(Tween tween) {
    TWEEN_DATA_OR(*this);
    // The current duration is the end of what was added so far: tweens of 1 s and 2 s start at 0
    // and 1 and give a length of 3.
    m->AddToSequence(*d, tween, d->duration);
    return *this;
}
Sequence& Sequence::Join(Tween tween) {
    TWEEN_DATA_OR(*this);
    m->AddToSequence(*d, tween, d->lastAt);
    return *this;
}
Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    TWEEN_DATA_OR(*this);
    m->AddToSequence(*d, tween, std::max(0.0f, atSeconds));
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    TWEEN_DATA_OR(*this);
    if (d->sealed) return *this;
    // A gap is no child, just extra length; the Join point stays where it was.
    d->duration += std::max(0.0f, seconds);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    TWEEN_DATA_OR(*this);
    if (d->sealed) return *this;
    seconds = std::max(0.0f, seconds);
    // Existing children shift as a block, so their spacing is kept; the Join point moves along
    // with them.
    for (auto& c : d->children) c.at += seconds;
    d->lastAt += seconds;
    d->duration += seconds;
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    TWEEN_DATA_OR(*this);
    return InsertCallback(d->duration, std::move(fn));
}
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    TWEEN_DATA_OR(*this);
    if (d->sealed) {
        log::Warning("Sequence: cannot add a callback after the sequence started");
        return *this;
    }
    // A callback is a child of zero length, whose onComplete fires when the sequence reaches it.
    auto call = std::make_unique<TweenManager::Data>();
    call->kind = TweenManager::Data::Kind::Call;
    call->onComplete = std::move(fn);
    Tween child = m->Add(std::move(call));
    // Callbacks do not move the Join point.
    double lastAt = d->lastAt;
    m->AddToSequence(*d, child, std::max(0.0f, atSeconds));
    d->lastAt = lastAt;
    return *this;
}

#undef TWEEN_DATA_OR

// ---- Manager ---------------------------------------------------------------------------------------------------

TweenManager::TweenManager() {
    Registry().push_back(this);
    // Taken after the push, so ids start at 1 and id 0 matches no manager.
    id_ = std::uint32_t(Registry().size());
}

// The entry is cleared, not erased, or the ids of later managers would point at the wrong one.
TweenManager::~TweenManager() { Registry()[id_ - 1] = nullptr; }

TweenManager* TweenManager::FromId(std::uint32_t id) {
    auto& r = Registry();
    return id >= 1 && id <= r.size() ? r[id - 1] : nullptr;
}

TweenManager& Manager() {
    static TweenManager manager;
    return manager;
}

void TweenManager::SetSeed(std::uint64_t seed) { rng_ = seed; }

std::uint64_t TweenManager::NextSeed() {
    // The | 1 rules out 0, which Shake reads as "pick a seed".
    return detail::SplitMix(rng_) | 1;
}

// Reuses a freed slot when there is one. The slot's generation goes into the handle, so handles to
// its earlier tenants do not match the new record.
Tween TweenManager::Add(std::unique_ptr<Data> data) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = std::uint32_t(slots_.size());
        slots_.emplace_back();
        gens_.push_back(1);
    }
    data->slot = slot;
    slots_[slot] = std::move(data);
    order_.push_back(slot);
    return Tween(id_, slot, gens_[slot]);
}

// A killed record counts as gone although its memory lasts until the next Purge.
TweenManager::Data* TweenManager::Find(const Tween& t) const {
    if (t.manager_ != id_ || t.slot_ >= slots_.size() || gens_[t.slot_] != t.gen_) return nullptr;
    Data* d = slots_[t.slot_].get();
    return d && !d->killed ? d : nullptr;
}

// Only the outermost call purges; inner ones may sit beneath a step that still holds references to
// killed records.
void TweenManager::Leave() {
    if (--depth_ == 0 && !killed_.empty()) Purge();
}

void TweenManager::Purge() {
    for (std::uint32_t s : killed_) {
        if (!slots_[s]) continue;
        slots_[s].reset();
        // Invalidates the handles and child entries that still name this slot.
        ++gens_[s];
        free_.push_back(s);
    }
    killed_.clear();
    // Done in the same pass that frees the slots, so a reused slot is not listed twice. Children
    // of sequences are dropped as well, since their parent drives them.
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [&](std::uint32_t s) { return !slots_[s] || slots_[s]->parent != kNoParent; }),
                 order_.end());
}

void TweenManager::MarkKilled(Data& d, bool fireOnKill) {
    if (d.killed) return;
    // Set before onKill runs, so a Kill from inside that callback finds no live tween and cannot
    // recurse.
    d.killed = true;
    killed_.push_back(d.slot);
    if (fireOnKill && d.onKill) InvokeCallback(d, d.onKill, "kill");
    // Children go down with their sequence, after its own onKill, and with the same choice of
    // firing or staying silent.
    for (const auto& c : d.children)
        if (gens_[c.slot] == c.gen && slots_[c.slot]) MarkKilled(*slots_[c.slot], fireOnKill);
}

// False means the record is killed now, if it was not before, and the caller must stop using it. A
// liveness check that throws counts as a dead owner.
bool TweenManager::CheckAlive(Data& d) {
    if (d.killed) return false;
    if (!d.owner.alive) return true;
    bool alive = false;
    try {
        alive = d.owner.alive();
    } catch (...) {
    }
    if (!alive) MarkKilled(d, false);  // silently: the owner is gone
    return alive;
}

// Exceptions stop here and are logged, so one bad callback does not break the update of other
// tweens. The tween itself goes on, unlike after a failed getter or setter.
bool TweenManager::InvokeCallback(Data& d, const std::function<void()>& fn, const char* what) {
    if (!fn) return true;
    // Copy: the callback may overwrite or destroy its own std::function (re-setting OnComplete, say).
    std::function<void()> call = fn;
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        log::Error("Tween on '" + d.owner.name + "': " + what + " callback failed: " + e.what());
    } catch (...) {
        log::Error("Tween on '" + d.owner.name + "': " + what + " callback failed");
    }
    return false;
}

namespace {
// Wraps calls into getters and setters. It only logs and reports failure; the caller has to mark
// the tween killed.
template <class F>
bool Guarded(const std::string& name, const char* what, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        log::Error("Tween on '" + name + "': " + what + " failed, tween killed: " + e.what());
    } catch (...) {
        log::Error("Tween on '" + name + "': " + what + " failed, tween killed");
    }
    return false;
}
}  // namespace

// Runs once, on the first step that gets past the delay. False tells Step to stop, because reading
// failed, the owner went away or onStart killed the tween.
bool TweenManager::Start(Data& d) {
    d.started = true;
    if (d.kind == Data::Kind::Sequence) {
        SealSequence(d);
    } else if (d.track) {
        // The start value is read here rather than at creation, so it includes changes made during
        // the delay or by earlier parts of a sequence.
        if (!Guarded(d.owner.name, "reading the start value", [&] { d.track->Begin(d.relative); })) {
            MarkKilled(d, false);
            return false;
        }
    }
    InvokeCallback(d, d.onStart, "start");
    return CheckAlive(d);
}

void TweenManager::SealSequence(Data& seq) {
    if (seq.sealed) return;
    seq.sealed = true;
    // Stable, so children with the same start time keep the order they were added in, which fixes
    // the order of their callbacks.
    std::stable_sort(seq.children.begin(), seq.children.end(),
                     [](const Data::Child& a, const Data::Child& b) { return a.at < b.at; });
    // Children may have had their delays or loops changed after being added.
    for (const auto& c : seq.children)
        if (gens_[c.slot] == c.gen && slots_[c.slot])
            seq.duration = float(std::max(double(seq.duration), c.at + slots_[c.slot]->Full()));
}

void TweenManager::AddToSequence(Data& seq, const Tween& child, double at) {
    if (seq.sealed) {
        log::Warning("Sequence: cannot add a tween after the sequence started");
        return;
    }
    Data* c = Find(child);
    if (!c) {
        log::Warning("Sequence: ignored a tween that is not active");
        return;
    }
    // Walks from the sequence up through its parents. Finding the child there means it would end
    // up containing itself, and stepping would never end.
    for (Data* p = &seq;; p = slots_[p->parent].get()) {
        if (p == c) {
            log::Warning("Sequence: cannot hold itself");
            return;
        }
        if (p->parent == kNoParent) break;
    }
    // A child must be fresh: one that has already been advanced, even within its delay, is
    // refused, as is one with a parent.
    if (c->touched || c->parent != kNoParent) {
        log::Warning("Sequence: ignored a tween that already runs on its own or in a sequence");
        return;
    }
    if (c->loops < 0) {
        log::Warning("Sequence: endless loops inside a sequence play once");
        c->loops = 1;
    }
    // From here Update skips the child and the sequence moves it instead.
    c->parent = seq.slot;
    seq.children.push_back({c->slot, gens_[c->slot], at});
    seq.lastAt = at;
    // The length only grows: a 1 s tween inserted at 0.5 into a 3 s sequence leaves it at 3.
    seq.duration = float(std::max(double(seq.duration), at + c->Full()));
}

// Moves a record to an absolute position, delay included; it is not a step length.
void TweenManager::Advance(Data& d, double to) {
    if (d.killed) return;
    if (d.busy) {
        // Re-entered from its own callback (Complete or Goto on itself): run once the current step is done.
        d.pending = to;
        d.hasPending = true;
        return;
    }
    ++d.busy;
    Step(d, to);
    // A loop, not a single check, as the callbacks of the repeated step may ask for another move.
    while (d.hasPending && !d.killed) {
        d.hasPending = false;
        Step(d, d.pending);
    }
    d.hasPending = false;
    --d.busy;
}

void TweenManager::Step(Data& d, double to) {
    if (!CheckAlive(d)) return;
    const double full = d.Full();
    to = std::clamp(to, 0.0, full);
    d.touched = true;
    if (!d.started) {
        d.position = to;
        // Still in the delay: the position is kept, but no value is read or written yet.
        if (to < d.delay) return;
        if (!Start(d)) return;
    }
    d.position = to;
    // Going back before the end lets onComplete fire again on the next arrival.
    if (to < full) d.completed = false;

    // Where in which loop.
    const double local = std::max(0.0, to - d.delay);
    const bool atEnd = to >= full;
    int loop = 0;
    double frac = 1;
    if (d.duration > 0) {
        // With duration 2 and delay 1, position 4.5 gives local 3.5, loop 1 and fraction 0.75.
        loop = int(std::floor(local / d.duration));
        frac = local / d.duration - loop;
        // The exact end would otherwise read as the start of one loop too many: 3 loops of 2 s at
        // local 6 give loop 3, fraction 0. It must be the end of loop 2.
        if (atEnd) {
            loop = d.loops - 1;
            frac = 1;
        }
    } else if (d.loops > 0) {
        loop = d.loops - 1;
    }
    const bool backward = d.loopType == LoopType::Yoyo && (loop % 2) == 1;
    // Odd Yoyo loops mirror time before easing, so the curve itself runs backwards: fraction 0.75
    // becomes 0.25.
    const float lin = float(backward ? 1 - frac : frac);
    const float eased = Evaluate(d.ease, lin, d.overshoot, d.period);

    if (d.kind == Data::Kind::Sequence) {
        const double dur = d.duration;
        // The sequence's own ease bends its whole timeline, so children may run faster or slower
        // than their own durations.
        const double target = double(eased) * dur;
        // Timeline position at the start or end of loop l. In a 3 s Yoyo, loop 0 ends at 3 and
        // loop 1 at 0.
        auto edge = [&](int l, bool end) {
            bool odd = d.loopType == LoopType::Yoyo && (l % 2) == 1;
            return (end != odd) ? dur : 0.0;
        };
        if (loop < d.seqLoop) {
            // Jumped back (Goto): rewind everything and play forward from the first loop.
            AdvanceChildren(d, d.seqTime, 0);
            d.seqLoop = 0;
        }
        if (loop > d.seqLoop && !d.killed) {
            // Plays out the loop under way first, so its remaining children reach their ends and
            // fire their callbacks.
            AdvanceChildren(d, d.seqTime, edge(d.seqLoop, true));
            // Going from loop 0 to 5 starts at l = 4: loops 1 to 3 are skipped, 4 is played whole
            // and 5 up to the target.
            for (int l = std::max(d.seqLoop + 1, loop - kMaxLoopsPerStep + 1); l <= loop && !d.killed; ++l) {
                // Restart loops wind the children back before playing again, and so do Incremental
                // ones in a sequence; Yoyo carries on from where it stands.
                if (d.loopType != LoopType::Yoyo) AdvanceChildren(d, d.seqTime, 0);
                AdvanceChildren(d, d.seqTime, l == loop ? target : edge(l, true));
            }
        } else if (!d.killed) {
            AdvanceChildren(d, d.seqTime, target);
        }
        d.seqLoop = loop;
    } else if (d.track) {
        // Only Incremental tells the track which loop it is in; the other types apply each loop as
        // if it were the first.
        const int cycle = d.loopType == LoopType::Incremental ? loop : 0;
        if (!Guarded(d.owner.name, "setting the value", [&] { d.track->Apply(eased, lin, cycle); })) {
            MarkKilled(d, false);
            return;
        }
    }
    // The setter or a child's callback may have killed this record.
    if (d.killed) return;
    if (d.onUpdate) {
        InvokeCallback(d, d.onUpdate, "update");
        if (!CheckAlive(d)) return;
    }
    if (atEnd && !d.completed) {
        d.completed = true;
        InvokeCallback(d, d.onComplete, "complete");
        // A finished child stays, because its sequence may rewind or loop and need it again. The
        // sequence's own kill removes it.
        if (d.autoKill && d.parent == kNoParent) MarkKilled(d, true);
    }
}

void TweenManager::AdvanceChildren(Data& seq, double from, double to) {
    // Forward: children in timeline order, so a long frame applies each crossed child's end and callbacks in
    // order. Backward: reverse order, so the earliest child's start value is the one left standing.
    const bool forward = to >= from;
    const size_t n = seq.children.size();
    for (size_t k = 0; k < n && !seq.killed; ++k) {
        // Copies the entry, so nothing a callback does to the list affects this pass.
        const Data::Child ch = seq.children[forward ? k : n - 1 - k];
        if (gens_[ch.slot] != ch.gen || !slots_[ch.slot]) continue;
        Data& c = *slots_[ch.slot];
        if (c.killed || !CheckAlive(c)) continue;
        const double local = to - ch.at;
        // The timeline stands before this child. Forward there is nothing to do yet; backward, a
        // child that has run returns to its start.
        if (local < 0) {
            if (!forward && c.touched) RewindData(c);
            continue;
        }
        // Limited to the child's own length, so a child that has ended holds its end value.
        const double target = std::min(local, c.Full());
        // Skips children that would not move, so a finished callback is not fired again each
        // frame. A callback at 2 s has length 0: when the timeline passes 2, it is untouched, is
        // advanced to 0 and completes there.
        if (!c.touched || target != c.position || (forward && target >= c.Full() && !c.completed))
            Advance(c, target);
    }
    seq.seqTime = to;
}

void TweenManager::RewindData(Data& d) {
    if (d.busy) {
        // Inside the record's own step the rewind is queued as a move to position 0.
        d.pending = 0;
        d.hasPending = true;
        return;
    }
    if (!CheckAlive(d)) return;
    if (d.kind == Data::Kind::Sequence) {
        // An unsealed sequence has not started, so its children have not moved.
        if (d.sealed) AdvanceChildren(d, d.seqTime, 0);
        d.seqLoop = 0;
        d.seqTime = 0;
    } else if (d.started && d.track) {
        float e0 = Evaluate(d.ease, 0, d.overshoot, d.period);
        if (!Guarded(d.owner.name, "setting the value", [&] { d.track->Apply(e0, 0, 0); })) {
            MarkKilled(d, false);
            return;
        }
    }
    d.position = 0;
    d.completed = false;
    // Makes AdvanceChildren treat the record as new, so it runs again even when its target
    // position is 0.
    d.touched = false;
}

// Does nothing for a tween already complete. A finite one simply moves to its end, and Step fires
// onComplete.
void TweenManager::CompleteData(Data& d) {
    if (!CheckAlive(d) || d.completed) return;
    if (d.loops >= 0) {
        Advance(d, d.Full());
        return;
    }
    // Endless: finish the loop under way.
    double local = std::max(0.0, d.position - d.delay);
    // With duration 2 and local 3, the loop under way is number 1 and ends at 4.
    double end = d.duration > 0 ? (std::floor(local / d.duration) + 1) * d.duration : 0;
    // Stops just short, because exactly 4 would already be the start of the next loop. Step never
    // sees the end of an endless tween, so completion is handled by hand below.
    Advance(d, d.delay + end - 1e-9);
    if (d.killed) return;
    d.completed = true;
    InvokeCallback(d, d.onComplete, "complete");
    if (d.autoKill && d.parent == kNoParent) MarkKilled(d, true);
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    // A nested update would step tweens that are already in the middle of a step.
    if (updating_) {
        log::Warning("TweenManager: Update called from inside a tween callback; ignored");
        return;
    }
    updating_ = true;
    Enter();
    // Negative deltas count as 0, so time does not run backwards here.
    const double scaled = std::max(0.0f, scaledDelta), unscaled = std::max(0.0f, unscaledDelta);
    // Tweens added by callbacks during this update wait for the next one.
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        Data* d = slots_[order_[i]].get();
        if (!d || d->killed || d->parent != kNoParent || d->paused || d->completed) continue;
        Advance(*d, d->position + (d->time == TimeMode::Scaled ? scaled : unscaled));
    }
    updating_ = false;
    Leave();
}

// ---- Queries and control by target ----------------------------------------------------------------------------

int TweenManager::Kill(TweenTarget target, bool complete) {
    if (!target) return 0;
    Enter();
    int count = 0;
    // Goes by index and reads the size each time, because callbacks may add slots and move the
    // array.
    for (size_t s = 0; s < slots_.size(); ++s) {
        Data* d = slots_[s].get();
        if (!d || d->killed || !(d->owner.target == target)) continue;
        ++count;
        if (complete) CompleteData(*d);
        MarkKilled(*d, true);
    }
    Leave();
    return count;
}

int TweenManager::KillAll(bool complete) {
    Enter();
    int count = 0;
    for (size_t s = 0; s < slots_.size(); ++s) {
        Data* d = slots_[s].get();
        // Children are not counted; MarkKilled reaches them through their sequence.
        if (!d || d->killed || d->parent != kNoParent) continue;
        ++count;
        if (complete) CompleteData(*d);
        MarkKilled(*d, true);
    }
    Leave();
    return count;
}

// Children are left out because Update tests `paused` on top-level records only. No callback runs
// here, so Enter and Leave are not needed.
int TweenManager::Pause(TweenTarget target) {
    int count = 0;
    for (auto& d : slots_)
        if (target && d && !d->killed && d->parent == kNoParent && d->owner.target == target) {
            d->paused = true;
            ++count;
        }
    return count;
}

int TweenManager::Play(TweenTarget target) {
    int count = 0;
    for (auto& d : slots_)
        if (target && d && !d->killed && d->parent == kNoParent && d->owner.target == target) {
            d->paused = false;
            ++count;
        }
    return count;
}

int TweenManager::Complete(TweenTarget target) {
    if (!target) return 0;
    Enter();
    int count = 0;
    for (size_t s = 0; s < slots_.size(); ++s) {
        Data* d = slots_[s].get();
        if (!d || d->killed || d->parent != kNoParent || !(d->owner.target == target)) continue;
        // Counts matching tweens that were complete before the call as well.
        ++count;
        CompleteData(*d);
    }
    Leave();
    return count;
}

// Includes children of sequences, unlike CountActive. A dead owner is merely passed over here;
// this const query does not kill the tween.
bool TweenManager::IsTweening(TweenTarget target) const {
    if (!target) return false;
    for (auto& d : slots_)
        if (d && !d->killed && !d->paused && !d->completed && d->owner.target == target &&
            (!d->owner.alive || d->owner.alive()))
            return true;
    return false;
}

// Paused tweens count, and so do completed ones kept by autoKill off.
int TweenManager::CountActive() const {
    int count = 0;
    for (std::uint32_t s : order_)
        if (slots_[s] && !slots_[s]->killed && slots_[s]->parent == kNoParent) ++count;
    return count;
}

// ---- Builders --------------------------------------------------------------------------------------------------

namespace {
std::unique_ptr<TweenManager::Data> NewData(Owner owner, std::unique_ptr<detail::Track> track, float duration) {
    auto d = std::make_unique<TweenManager::Data>();
    d->owner = std::move(owner);
    d->track = std::move(track);
    // A negative duration becomes 0, so the tween jumps to its end in the first step after the
    // delay.
    d->duration = std::max(0.0f, duration);
    return d;
}
}  // namespace

// Defines one To overload per value type. The getter is stored, not called: the track reads the
// start value when the tween starts.
#define TWEEN_TO(T, TrackT)                                                                                   \
    Tween TweenManager::To(Owner owner, Getter<T> get, Setter<T> set, T end, float duration) {               \
        return Add(NewData(std::move(owner), std::make_unique<TrackT>(std::move(get), std::move(set), end), \
                           duration));                                                                       \
    }
TWEEN_TO(float, detail::ValueTrack<float>)
TWEEN_TO(int, detail::IntTrack)
TWEEN_TO(Vec2, detail::ValueTrack<Vec2>)
TWEEN_TO(Vec3, detail::ValueTrack<Vec3>)
TWEEN_TO(Color, detail::ValueTrack<Color>)
TWEEN_TO(Quat, detail::ValueTrack<Quat>)
#undef TWEEN_TO

#define TWEEN_FROM(T)                                                                                         \
    Tween TweenManager::From(Owner owner, Getter<T> get, Setter<T> set, T from, float duration, bool relative) { \
        auto track = std::make_unique<detail::ValueTrack<T>>(std::move(get), std::move(set), T{});           \
        auto* raw = track.get();                                                                             \
        auto data = NewData(std::move(owner), std::move(track), duration);                                  \
        Data& d = *data;                                                                                     \
        Tween t = Add(std::move(data));                                                                      \
        Enter();                                                                                             \
        if (CheckAlive(d) && !Guarded(d.owner.name, "setting the value", [&] { raw->BeginFrom(from, relative); })) \
            MarkKilled(d, false);                                                                            \
        Leave();                                                                                             \
        return t;                                                                                            \
    }
TWEEN_FROM(float)
TWEEN_FROM(Vec2)
TWEEN_FROM(Vec3)
TWEEN_FROM(Color)
#undef TWEEN_FROM

Tween TweenManager::Rotate(Owner owner, Getter<Vec3> get, Setter<Vec3> set, Vec3 end, float duration,
                           RotateMode mode) {
    return Add(NewData(std::move(owner), std::make_unique<detail::EulerTrack>(std::move(get), std::move(set), end, mode),
                       duration));
}

Tween TweenManager::Shake(Owner owner, Getter<Vec3> get, Setter<Vec3> set, float duration,
                          const ShakeOptions& options) {
    auto track = std::make_unique<detail::OffsetTrack>(std::move(get), std::move(set));
    track->kind = detail::OffsetTrack::Kind::Shake;
    track->shake = options;
    // A nonzero seed in the options is used as it is; 0 takes the next one from the manager's
    // generator.
    track->seed = options.seed ? options.seed : NextSeed();
    track->durationHint = duration;
    auto d = NewData(std::move(owner), std::move(track), duration);
    // Replaces the default OutQuad, which would bend the timing of the shake.
    d->ease = Ease::Linear;
    return Add(std::move(d));
}

Tween TweenManager::Punch(Owner owner, Getter<Vec3> get, Setter<Vec3> set, Vec3 punch, float duration, int vibrato,
                          float elasticity) {
    auto track = std::make_unique<detail::OffsetTrack>(std::move(get), std::move(set));
    track->kind = detail::OffsetTrack::Kind::Punch;
    track->punch = punch;
    track->vibrato = vibrato;
    track->elasticity = elasticity;
    auto d = NewData(std::move(owner), std::move(track), duration);
    // Linear for the same reason as in Shake: the track should receive plain time.
    d->ease = Ease::Linear;
    return Add(std::move(d));
}

Tween TweenManager::Jump(Owner owner, Getter<Vec3> get, Setter<Vec3> set, Vec3 end, float power, int count,
                         float duration) {
    // Keeps the default ease, unlike Shake and Punch, so the movement slows towards the end unless
    // SetEase changes it.
    return Add(NewData(std::move(owner),
                       std::make_unique<detail::JumpTrack>(std::move(get), std::move(set), end, power, count), duration));
}

Tween TweenManager::Path(Owner owner, Getter<Vec3> get, Setter<Vec3> set, std::vector<Vec3> waypoints,
                         float duration, PathOptions options) {
    return Add(NewData(std::move(owner),
                       std::make_unique<detail::PathTrack>(std::move(get), std::move(set), std::move(waypoints),
                                                           std::move(options)),
                       duration));
}

// Has no track and no duration, so its full length is the delay. With 0.5 s and frames of 0.3 s,
// the second frame is clamped to 0.5 and fires fn. A plain kill before that drops fn; killing with
// `complete` runs it early.
Tween TweenManager::DelayedCall(Owner owner, float delay, std::function<void()> fn, TimeMode mode) {
    auto d = std::make_unique<Data>();
    d->kind = Data::Kind::Call;
    d->owner = std::move(owner);
    // Even a delay of 0 waits for the next Update; fn does not run inside this call.
    d->delay = std::max(0.0f, delay);
    d->time = mode;
    d->onComplete = std::move(fn);
    return Add(std::move(d));
}

// Starts empty and must be filled before its first step past the delay, which seals it. One left
// empty completes in that step.
Sequence TweenManager::NewSequence(Owner owner) {
    auto d = std::make_unique<Data>();
    d->kind = Data::Kind::Sequence;
    d->owner = std::move(owner);
    // Linear keeps the children at their own speed; the default ease would distort the whole
    // timeline.
    d->ease = Ease::Linear;
    return Sequence(Add(std::move(d)));
}

}  // namespace eng::tween
