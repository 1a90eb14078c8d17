#pragma once
// Where the game finds its device services. Each slot points at an interface; the stand-ins fill them by
// default, and a real SDK binding (or a test) can put its own object in a slot.
#include <memory>

#include "platform/ads.h"
#include "platform/ads_standin.h"
#include "platform/analytics.h"
#include "platform/consent.h"
#include "platform/device.h"
#include "platform/script.h"

namespace platform {

struct Platform {
    MediationNetwork* mediation = nullptr;
    FallbackNetwork* fallback = nullptr;
    ConsentPlatform* consent = nullptr;
    ProductAnalytics* product = nullptr;
    SecondAnalytics* second = nullptr;
    ThirdAnalytics* third = nullptr;
    Attribution* attribution = nullptr;
    Device* device = nullptr;
    Haptics* haptics = nullptr;
    Review* review = nullptr;
    AssetPackDelivery* packs = nullptr;
};

struct StandIns {
    StandInMediation mediation;
    StandInFallback fallback;
    StandInConsent consent{&fallback};
    StandInProductAnalytics product;
    StandInSecondAnalytics second;
    StandInThirdAnalytics third;
    StandInAttribution attribution;
    StandInDevice device;
    StandInHaptics haptics;
    StandInReview review;
    StandInAssetPacks packs;
};

// The services in use (the stand-ins unless something else was put in).
Platform& Get();
StandIns& Stand();
// Fresh stand-ins with the given script: the queue, the overlay and the journal are cleared and every slot of
// Get() points at the new stand-ins. Tests call it first.
void ResetStandIns(const StandInScript& script = {});

}  // namespace platform
