#pragma once
// Device gates: classifies the device by memory at creation (ad sources off on weak devices) and watches
// connectivity for the whole run, freezing play behind the no-internet popup while offline. The periodic check
// runs on unscaled time, so a freeze lifts by itself once the network is back (the retry button as well).
#include "engine/core/engine.h"
#include "engine/core/reflect.h"

class AdsIds : public eng::Component {
    ENG_COMPONENT(AdsIds, eng::Component)
public:
    static inline eng::Ref<AdsIds> instance;
    eng::Ref<eng::Object> InterNetPopUp;

    void OnCreate() override;
    void CheckInternetStatus();
    void CheckInterNet();

    // The memory rule alone: writes the flags for a device of `memoryMB` (nothing when it could not be read).
    static void ApplyMemoryGates(long long memoryMB);

    static void Reflect(eng::TypeBuilder<AdsIds>& t) {
        t.Field(ENG_FIELD(AdsIds, InterNetPopUp))
            .Method("CheckInternetStatus", &AdsIds::CheckInternetStatus)
            .Method("CheckInterNet", &AdsIds::CheckInterNet);
    }

private:
    void Freeze();
    void Thaw();
    void StopDrags();
    bool stopDragsFailing_ = false;  // logged once while no level is loaded
};
