#include "platform/services.h"

#include "platform/main_thread.h"
#include "platform/overlay.h"

namespace platform {
namespace {

// Everything the stand-ins share, owned in one place so that it goes in a fixed order at exit: the stand-ins
// first (their destructors take their strips off the overlay), then the overlay's ticker, then the overlay.
// Separate function-local statics would be destroyed in whatever order they happened to be built.
struct Runtime {
    Overlay overlay;
    int overlayTicker = 0;
    Platform slots;
    std::unique_ptr<StandIns> standIns;

    int scriptWatch = 0;
    float sinceScriptCheck = 0;

    // The queue is built inside this constructor, so it is destroyed after this object.
    Runtime()
        : overlayTicker(AddTicker([this](float dt) { overlay.Tick(dt); })),
          scriptWatch(AddTicker([this](float dt) {
              sinceScriptCheck += dt;
              if (sinceScriptCheck < 1) return;
              sinceScriptCheck = 0;
              ReloadScriptIfChanged();
          })) {}
    ~Runtime() {
        slots = {};
        standIns.reset();
        RemoveTicker(scriptWatch);
        RemoveTicker(overlayTicker);
        overlay.Reset();
    }
};

Runtime& State() {
    static Runtime r;
    return r;
}

void Point(StandIns& s) {
    Platform& p = State().slots;
    p.mediation = &s.mediation;
    p.fallback = &s.fallback;
    p.consent = &s.consent;
    p.product = &s.product;
    p.second = &s.second;
    p.third = &s.third;
    p.attribution = &s.attribution;
    p.device = &s.device;
    p.haptics = &s.haptics;
    p.review = &s.review;
    p.packs = &s.packs;
}

}  // namespace

Overlay& TheOverlay() { return State().overlay; }

StandIns& Stand() {
    Runtime& r = State();
    if (!r.standIns) {
        r.standIns = std::make_unique<StandIns>();
        if (!r.slots.mediation) Point(*r.standIns);
    }
    return *r.standIns;
}

Platform& Get() {
    if (!State().slots.mediation) Point(Stand());
    return State().slots;
}

void ResetStandIns(const StandInScript& script) {
    Runtime& r = State();
    SetScript(script);
    ClearQueue();
    r.overlay.Reset();
    r.standIns.reset();
    r.overlay.Reset();
    Journal().Clear();
    r.standIns = std::make_unique<StandIns>();
    Point(*r.standIns);
}

}  // namespace platform
