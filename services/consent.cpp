/*
 * Asks the age question once, then runs the consent form and passes its outcome to
 * FirebaseManager. An answer is stored first, then ads start if it was accepted, and the form and
 * the splash load follow for both answers. The form is a chain of callbacks: update the consent
 * info, load the form, show it if required, read the choices on dismissal, load again. On later
 * launches UmpManager enters that chain by itself.
 */
#include "services/consent.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "services/ads_manager.h"
#include "services/firebase.h"
#include "services/service_util.h"

// ---- Age gate ---------------------------------------------------------------------------------------------------

void AgeConsentManager::OnFirstFrame() { eng::StartRoutine(this, ShowPanelWhenUnanswered()); }

eng::Routine AgeConsentManager::ShowPanelWhenUnanswered() {
    co_await eng::NextFrame();
    // A missing preference reads as 0, so the panel appears until an answer is stored; both
    // answers, 1 and 2, are nonzero.
    if (eng::io::Prefs().GetInt("isAgeConsentGiven", 0) == 0)
        if (eng::Object* p = ageConsentPanel.Get()) p->SetActive(true);
}

void AgeConsentManager::AgeConsentContinue() {
    // Both buttons share this flag, because the panel stays up for the 0.2 seconds Answer waits.
    // It is not reset, so the first press decides.
    if (btnPressed) return;
    btnPressed = true;
    eng::StartRoutine(this, Answer(1));
}

void AgeConsentManager::AgeConsentDeclined() {
    if (btnPressed) return;
    btnPressed = true;
    eng::StartRoutine(this, Answer(2));
}

eng::Routine AgeConsentManager::Answer(int answer) {
    co_await eng::WaitSeconds(0.2f);
    // Stored before anything else starts, so the steps below and the next launch see the answer.
    eng::io::Prefs().SetInt("isAgeConsentGiven", answer);
    (void)eng::io::Prefs().Save();  // the answer is for good; do not wait for the next pause to store it
    if (eng::Object* p = ageConsentPanel.Get()) p->SetActive(false);
    if (answer == 1)
        services::Try("LoadAds", [] {
            if (AdsManager* am = AdsManager::instance.Get()) am->LoadAds();
        });
    services::Try("ShowConsentForm", [this] {
        if (UmpManager* u = umpManager.Get()) u->ShowConsentForm();
    });
    // Runs whatever was answered, and does not wait for the form, whose steps arrive through
    // callbacks.
    services::Try("SplashLoad", [this] {
        if (!services::CallByName(splashLoader.Get(), "SplashLoad"))
            eng::log::Warning("AgeConsentManager: splashLoader has no SplashLoad");
    });
}

void AgeConsentManager::PrivacyPolicy() { platform::Get().device->OpenUrl(platform::Settings().privacyPolicyUrl); }
void AgeConsentManager::TermsAndCondition() { platform::Get().device->OpenUrl(platform::Settings().termsUrl); }

// ---- Consent form -----------------------------------------------------------------------------------------------

void UmpManager::OnFirstFrame() {
    // With no answer yet the form waits, and Answer opens it after the player has chosen.
    if (eng::io::Prefs().GetInt("isAgeConsentGiven", 0) != 0) ShowConsentForm();
}

void UmpManager::ShowConsentForm() {
    if (started_) return;  // once per launch
    started_ = true;
    platform::ConsentRequestParameters params;
    params.tagForUnderAgeOfConsent = false;
    params.debug.geography = platform::DebugGeography::EEA;
    if (isTestMode && !platform::Settings().consentTestDeviceId.empty())
        params.debug.testDeviceHashedIds.push_back(platform::Settings().consentTestDeviceId);
    platform::Get().consent->RequestConsentInfoUpdate(
        params, services::OnMain(this, [](UmpManager& u, const platform::FormError* err) {
            u.OnConsentInfoUpdated(err);
        }));
}

void UmpManager::OnConsentInfoUpdated(const platform::FormError* error) {
    // On an error, or with no form on offer, the flow ends here and the consent flag keeps its
    // value.
    if (!error && platform::Get().consent->IsConsentFormAvailable()) LoadForm();
}

void UmpManager::LoadForm() {
    platform::Get().consent->LoadConsentForm(services::OnMain(
        this, [](UmpManager& u, std::shared_ptr<platform::ConsentForm> form, const platform::FormError* err) {
            u.OnLoadConsentForm(form, err);
        }));
}

void UmpManager::OnLoadConsentForm(std::shared_ptr<platform::ConsentForm> form, const platform::FormError* error) {
    if (error || !form) return;
    _consentForm = form;
    // When consent is not required, the form is only kept in _consentForm and not shown.
    if (platform::Get().consent->Status() == platform::ConsentStatus::Required)
        form->Show(services::OnMain(this, [](UmpManager& u, const platform::FormError* err) { u.OnDismissForm(err); }));
}

char UmpManager::DecideFlag(const std::string& purposes, char previous) {
    // Purposes count from 1 and characters from 0, so purpose 7 is purposes[6]; a string too short
    // for a purpose means no consent to it.
    auto consented = [&](size_t p) { return purposes.size() >= p && purposes[p - 1] == '1'; };
    auto all = [&](std::initializer_list<size_t> ps) {
        for (size_t p : ps)
            if (!consented(p)) return false;
        return true;
    };
    // The wider set must be tested first, since it contains the narrower one. "1111001011" gives
    // '1', "1100001011" lacks 3 and 4 and gives '0', and "11" fits neither and returns previous.
    if (all({1, 2, 3, 4, 7, 9, 10})) return '1';
    if (all({1, 2, 7, 9, 10})) return '0';
    return previous;
}

void UmpManager::OnDismissForm(const platform::FormError* error) {
    if (error) return;
    std::string purposes = platform::Get().consent->ReadPreference(platform::kPurposeConsentsKey);
    if (purposes.empty()) {
        LoadForm();
        return;
    }
    ispersonlizd = DecideFlag(purposes, ispersonlizd);
    if (FirebaseManager* f = FirebaseManager::Instance.Get()) f->SendFirebaseConsentDetail(ispersonlizd);
    // Loading again shows the form a second time only if the status is still Required.
    LoadForm();
}
