/*
 * One component, kept across scenes, owns the start-up chain and the consent map; the consent flow
 * reaches it through Instance.
 */
#pragma once
// Start-up of the second analytics service and its consent mode.
#include <map>

#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "platform/analytics.h"

class FirebaseManager : public eng::Component {
    ENG_COMPONENT(FirebaseManager, eng::Component)
public:
    static inline eng::Ref<FirebaseManager> Instance;
    // Kept between calls and sent whole each time, so an entry stays until it is overwritten.
    std::map<platform::ConsentType, platform::ConsentState> consentdata;

    void OnCreate() override;
    void OnFireBase();
    eng::Routine delay();
    void InitializeFirebase();
    void FetchDataAsync();
    void FetchComplete();
    void SendFirebaseConsentDetail(char flag);
    void GetRemoteData() {}

    static void Reflect(eng::TypeBuilder<FirebaseManager>& t) {
        t.Method("OnFireBase", &FirebaseManager::OnFireBase).Method("GetRemoteData", &FirebaseManager::GetRemoteData);
    }
};
