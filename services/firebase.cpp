/*
 * Starts the analytics service in steps, each begun by the one before: dependency check,
 * one-second delay, initialisation, remote config defaults, fetch, activation. A step that fails
 * ends the chain quietly. Consent is sent on its own path and does not wait for the chain.
 */
#include "services/firebase.h"

#include "platform/services.h"
#include "services/service_util.h"

void FirebaseManager::OnCreate() {
    if (Instance) return;  // a later copy stays idle
    Instance = this;
    eng::Engine::Get().KeepAcrossScenes(&object());
    OnFireBase();
}

void FirebaseManager::OnFireBase() {
    services::Try("CheckAndFixDependencies", [this] {
        platform::Get().second->CheckAndFixDependencies(
            services::OnMain(this, [](FirebaseManager& f, platform::DependencyStatus s) {
                // Any other status leaves the service without initialisation for this run.
                if (s == platform::DependencyStatus::Available) eng::StartRoutine(&f, f.delay());
            }));
    });
}

eng::Routine FirebaseManager::delay() {
    co_await eng::WaitSeconds(1);
    InitializeFirebase();
}

void FirebaseManager::InitializeFirebase() {
    services::Try("InitializeFirebase", [this] {
        auto* s = platform::Get().second;
        s->SetAnalyticsCollectionEnabled(true);
        s->SetUserProperty("sign_up_method", "Google");
        s->TouchDefaultApp();
        // The fetch starts from this callback, so the defaults are set before fetched values can
        // arrive.
        s->RemoteConfigSetDefaults({}, services::OnMain(this, [](FirebaseManager& f) { f.FetchDataAsync(); }));
    });
}

void FirebaseManager::FetchDataAsync() {
    platform::Get().second->RemoteConfigFetch(0, services::OnMain(this, [](FirebaseManager& f) { f.FetchComplete(); }));
}

void FirebaseManager::FetchComplete() {
    services::Try("FetchComplete", [] {
        auto* s = platform::Get().second;
        // The callback only says that the fetch ended, so the status decides whether there is
        // anything to activate.
        if (s->RemoteConfigLastFetchStatus() != platform::FetchStatus::Success) return;
        s->RemoteConfigActivate([](bool) {});
    });
}

// The consent platform's callback may come from its own thread; the service call is made on the main thread.
void FirebaseManager::SendFirebaseConsentDetail(char flag) {
    // A Ref rather than a raw this, because the component may be destroyed before the queued call
    // runs.
    eng::Ref<FirebaseManager> ref(this);
    platform::RunOnMain([ref, flag] {
        FirebaseManager* f = ref.Get();
        if (!f) return;
        // Only '1' grants. Both '0' and the initial '\0' deny, and both storage types get the same
        // state.
        auto status = flag == '1' ? platform::ConsentState::Granted : platform::ConsentState::Denied;
        f->consentdata[platform::ConsentType::AnalyticsStorage] = status;
        f->consentdata[platform::ConsentType::AdStorage] = status;
        platform::Get().second->SetConsent(f->consentdata);
    });
}
