/*
 * Collects calls from any thread and runs them on the main one, ordered by due time. Post only
 * appends to a locked list; Drain advances the clock, runs the tickers, moves the new calls to a
 * private waiting list and runs those that are due. A delay is thus measured from the drain that
 * picks the call up, not from Post. Apart from the incoming list, the queue's state has no lock
 * and belongs to the main thread.
 */
#include "platform/main_thread.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/guard.h"
#include "engine/core/time.h"

namespace platform {
namespace {

struct Incoming {
    std::function<void()> fn;
    float delay;
};
struct Due {
    std::function<void()> fn;
    double due;
    // Breaks ties, so calls due at the same time run in the order they were posted.
    uint64_t order;
};

struct Queue {
    std::mutex mutex;
    std::vector<Incoming> incoming;  // guarded by mutex
    std::vector<Due> waiting;        // main thread only
    uint64_t order = 0;
    double clock = 0;                // unscaled seconds seen by the drains
    // Negative until the first drain, which therefore sees a delta of 0 however long the engine
    // has been running.
    float lastUnscaled = -1;
    std::thread::id main{};
    bool mainSet = false;
    std::vector<std::pair<int, std::function<void(float)>>> tickers;
    int nextTicker = 1;
};

Queue& Q() {
    // Built on first use, so Post works even before main has started.
    static Queue q;
    return q;
}

}  // namespace

void SetMainThread() {
    Queue& q = Q();
    q.main = std::this_thread::get_id();
    q.mainSet = true;
}

bool OnMainThread() {
    Queue& q = Q();
    // Until a main thread is claimed, every thread counts as main and RunOnMain calls in place.
    return q.mainSet ? q.main == std::this_thread::get_id() : true;
}

void Post(std::function<void()> fn, float delay) {
    if (!fn) return;
    Queue& q = Q();
    std::lock_guard lock(q.mutex);
    q.incoming.push_back({std::move(fn), delay > 0 ? delay : 0});
}

void RunOnMain(std::function<void()> fn) {
    if (!fn) return;
    if (OnMainThread()) fn();
    else Post(std::move(fn));
}

int Drain() {
    Queue& q = Q();
    if (!q.mainSet) SetMainThread();
    // The clock follows the engine's unscaled time; without an engine it stands still and only 0-delay calls run.
    float now = eng::Time::unscaledTime();
    float delta = 0;
    // If the time has gone backwards, as with a fresh engine, the clock holds still for one drain
    // and does not rewind.
    if (q.lastUnscaled >= 0 && now >= q.lastUnscaled) delta = now - q.lastUnscaled;
    q.lastUnscaled = now;
    q.clock += delta;

    if (delta > 0) {
        // Because of the copy, a ticker removed by an earlier one still gets this drain's call.
        // Tickers run before the incoming list is taken, so a call they post without delay runs in
        // this same drain.
        auto tickers = q.tickers;  // tickers may add or remove tickers
        for (auto& entry : tickers) {
            auto& fn = entry.second;  // clang 14 cannot capture a structured binding
            eng::GuardCall(nullptr, "platform ticker", [&] { fn(delta); });
        }
    }

    std::vector<Incoming> fresh;
    {
        std::lock_guard lock(q.mutex);
        // Only the swap happens under the lock. Callbacks run without it, since one that calls
        // Post would otherwise lock the mutex twice.
        fresh.swap(q.incoming);
    }
    // With the clock at 2.0, a delay of 0.1 is due at 2.1 and runs at the first drain that reaches
    // it.
    for (auto& in : fresh) q.waiting.push_back({std::move(in.fn), q.clock + in.delay, q.order++});

    std::vector<Due> run;
    // Calls not yet due move to the front and the due ones form the tail. The small margin keeps
    // rounding in the summed clock from costing a call one more drain.
    auto split = std::stable_partition(q.waiting.begin(), q.waiting.end(),
                                       [&](const Due& d) { return d.due > q.clock + 1e-6; });
    // Due calls leave the waiting list before any runs, so a callback may call ClearQueue without
    // disturbing the loop below.
    std::move(split, q.waiting.end(), std::back_inserter(run));
    q.waiting.erase(split, q.waiting.end());
    std::sort(run.begin(), run.end(), [](const Due& a, const Due& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& d : run) eng::GuardCall(nullptr, "main-thread callback", [&] { d.fn(); });
    return int(run.size());
}

size_t PendingCount() {
    Queue& q = Q();
    std::lock_guard lock(q.mutex);
    // Reads the waiting list too, which the mutex does not cover, so call this on the main thread.
    return q.incoming.size() + q.waiting.size();
}

void ClearQueue() {
    Queue& q = Q();
    std::lock_guard lock(q.mutex);
    // The clock and the tickers are left as they are.
    q.incoming.clear();
    q.waiting.clear();
}

int InstallPump(eng::Engine& engine) {
    SetMainThread();
    return engine.AddSystem(eng::FramePhase::Input, [] { Drain(); });
}

int AddTicker(std::function<void(float)> fn) {
    Queue& q = Q();
    // Ids count up from 1 and are not reused, so removing an old id can't hit a newer ticker.
    int id = q.nextTicker++;
    q.tickers.emplace_back(id, std::move(fn));
    return id;
}

void RemoveTicker(int id) {
    auto& t = Q().tickers;
    t.erase(std::remove_if(t.begin(), t.end(), [id](auto& p) { return p.first == id; }), t.end());
}

}  // namespace platform
