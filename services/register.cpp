#include "services/register.h"

#include "services/ad_caller.h"
#include "services/admob.h"
#include "services/ads_ids.h"
#include "services/ads_manager.h"
#include "services/consent.h"
#include "services/firebase.h"
#include "services/remote_config.h"

namespace {
// Registering a type again would replace the record that live components already point at: once is enough.
template <class... T> void RegisterOnce() {
    auto& r = eng::TypeRegistry::Instance();
    ((r.Find(T::StaticTypeName()) ? void() : void(r.Register<T>())), ...);
}
}  // namespace

void RegisterServiceTypes() {
    RegisterOnce<RemoteManagerGA, RemoteManager, AdCaller, AdsManager, AdmobIntilization, AppOpen_Code, BigBanner,
                 AdsIds, AgeConsentManager, UmpManager, FirebaseManager>();
}
