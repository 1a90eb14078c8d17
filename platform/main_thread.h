#pragma once
// The main-thread queue. Device services (ad networks, consent, analytics) answer through it: a callback is
// posted, and runs at the next drain on the main thread, never inside the call that caused it. The pump drains
// the queue once a frame, at the start of the frame with the platform events.
#include <cstddef>
#include <functional>

namespace eng {
class Engine;
}

namespace platform {

// The thread that drains the queue. The first Drain() or InstallPump() claims the calling thread.
void SetMainThread();
bool OnMainThread();

// Runs `fn` on the main thread at the first drain that finds `delay` seconds of unscaled time passed since the
// drain that first saw it. Safe from any thread.
void Post(std::function<void()> fn, float delay = 0);
// Runs `fn` now when called on the main thread, else posts it. For handlers that may be called from a
// service's own thread and then touch the time scale, preferences or the shell.
void RunOnMain(std::function<void()> fn);

// Runs every due call (each one guarded: an exception is logged and the drain goes on). Calls posted while
// draining wait for the next drain. Returns how many ran. Also advances the stand-ins' own clocks.
int Drain();
size_t PendingCount();
// Drops every queued call (tests).
void ClearQueue();

// Adds Drain() to the engine's frame (platform-events phase). Returns the system id.
int InstallPump(eng::Engine& engine);

// Something that wants the unscaled frame delta at every drain (the stand-ins' countdowns).
int AddTicker(std::function<void(float unscaledDelta)> fn);
void RemoveTicker(int id);

}  // namespace platform
