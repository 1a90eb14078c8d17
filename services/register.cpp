#include "services/register.h"

#include "services/ad_caller.h"
#include "services/admob.h"
#include "services/ads_ids.h"
#include "services/ads_manager.h"
#include "services/consent.h"
#include "services/firebase.h"
#include "services/remote_config.h"

void RegisterServiceTypes() {
    auto& r = eng::TypeRegistry::Instance();
    r.Register<RemoteManagerGA>();
    r.Register<RemoteManager>();
    r.Register<AdCaller>();
    r.Register<AdsManager>();
    r.Register<AdmobIntilization>();
    r.Register<AppOpen_Code>();
    r.Register<BigBanner>();
    r.Register<AdsIds>();
    r.Register<AgeConsentManager>();
    r.Register<UmpManager>();
    r.Register<FirebaseManager>();
}
