/*
 * Two components that share the first-launch flow: AgeConsentManager takes the player's answer and
 * then calls UmpManager through umpManager. Each guards itself with a flag, so repeated presses or
 * a second request for the form have no effect.
 */
#pragma once
// The age gate of the splash scene and the consent form's flow.
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "platform/consent.h"

// Declared ahead because AgeConsentManager refers to it before its definition below.
class UmpManager;

class AgeConsentManager : public eng::Component {
    ENG_COMPONENT(AgeConsentManager, eng::Component)
public:
    eng::Ref<eng::Object> ageConsentPanel;
    // The splash screen object; its component's SplashLoad runs after an answer.
    eng::Ref<eng::Object> splashLoader;
    eng::Ref<UmpManager> umpManager;
    // Set by the first press of either button and never cleared in this component.
    bool btnPressed = false;

    void OnFirstFrame() override;
    void AgeConsentContinue();
    void AgeConsentDeclined();
    void PrivacyPolicy();
    void TermsAndCondition();

    static void Reflect(eng::TypeBuilder<AgeConsentManager>& t) {
        t.Field(ENG_FIELD(AgeConsentManager, ageConsentPanel))
            .Field(ENG_FIELD(AgeConsentManager, splashLoader))
            .Field(ENG_FIELD(AgeConsentManager, umpManager))
            .Method("AgeConsentContinue", &AgeConsentManager::AgeConsentContinue)
            .Method("AgeConsentDeclined", &AgeConsentManager::AgeConsentDeclined)
            .Method("PrivacyPolicy", &AgeConsentManager::PrivacyPolicy)
            .Method("TermsAndCondition", &AgeConsentManager::TermsAndCondition);
    }

private:
    eng::Routine ShowPanelWhenUnanswered();
    // Takes 1 for accepted or 2 for declined and stores that number as the preference; 0 is kept
    // for not answered.
    eng::Routine Answer(int answer);
};

class UmpManager : public eng::Component {
    ENG_COMPONENT(UmpManager, eng::Component)
public:
    // Adds the configured test device id to the consent request, if that id is not empty.
    bool isTestMode = false;
    std::shared_ptr<platform::ConsentForm> _consentForm;
    // Holds '1', '0', or '\0' until a dismissed form has given a result. FirebaseManager treats
    // everything except '1' as denied.
    char ispersonlizd = '\0';

    void OnFirstFrame() override;
    void ShowConsentForm();
    void OnConsentInfoUpdated(const platform::FormError* error);
    void LoadForm();
    void OnLoadConsentForm(std::shared_ptr<platform::ConsentForm> form, const platform::FormError* error);
    void OnDismissForm(const platform::FormError* error);

    // The purpose rule: '1' for purposes 1-4, 7, 9, 10 all consented, '0' for 1, 2, 7, 9, 10, else `previous`.
    static char DecideFlag(const std::string& purposes, char previous);

    static void Reflect(eng::TypeBuilder<UmpManager>& t) {
        t.Field(ENG_FIELD(UmpManager, isTestMode)).Method("ShowConsentForm", &UmpManager::ShowConsentForm);
    }

private:
    // Set by the first ShowConsentForm, which can come from OnFirstFrame or from the age gate.
    bool started_ = false;
};
