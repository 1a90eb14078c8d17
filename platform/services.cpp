#include "platform/services.h"

#include "platform/main_thread.h"
#include "platform/overlay.h"

namespace platform {
namespace {

std::unique_ptr<StandIns>& StandSlot() {
    static std::unique_ptr<StandIns> s;
    return s;
}

Platform& Slots() {
    static Platform p;
    return p;
}

void Point(StandIns& s) {
    Platform& p = Slots();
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

StandIns& Stand() {
    if (!StandSlot()) {
        StandSlot() = std::make_unique<StandIns>();
        if (!Slots().mediation) Point(*StandSlot());
    }
    return *StandSlot();
}

Platform& Get() {
    if (!Slots().mediation) Point(Stand());
    return Slots();
}

void ResetStandIns(const StandInScript& script) {
    SetScript(script);
    ClearQueue();
    TheOverlay().Reset();
    StandSlot().reset();
    TheOverlay().Reset();
    Journal().Clear();
    StandSlot() = std::make_unique<StandIns>();
    Point(*StandSlot());
}

}  // namespace platform
