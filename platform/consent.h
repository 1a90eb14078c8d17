#pragma once
// The user-messaging consent platform: consent information update, status, form load and show. The stand-in's
// form is a real dialog on the overlay; its choice stores the purpose string "IABTCF_PurposeConsents" in the
// preference store, where the game reads it. Callbacks travel through the fallback ad network's event dispatch:
// on the main thread only while that network's main-thread switch is on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debug;
};

struct FormError {
    int code = 0;
    std::string message;
};

class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    // onDismissed gets null when the form closed normally.
    virtual void Show(std::function<void(const FormError*)> onDismissed) = 0;
};

class ConsentPlatform {
public:
    virtual ~ConsentPlatform() = default;
    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& params,
                                          std::function<void(const FormError*)> done) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual ConsentStatus Status() const = 0;
    virtual void LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>, const FormError*)> done) = 0;
    // A text from the application preferences ("IABTCF_PurposeConsents"); empty when absent.
    virtual std::string ReadPreference(const std::string& key) const = 0;
};

inline constexpr const char* kPurposeConsentsKey = "IABTCF_PurposeConsents";

class StandInFallback;

class StandInConsent : public ConsentPlatform {
public:
    // `dispatch` decides the callbacks' thread (its main-thread switch); null: always the main thread.
    explicit StandInConsent(StandInFallback* dispatch);
    ~StandInConsent() override;

    void RequestConsentInfoUpdate(const ConsentRequestParameters& params,
                                  std::function<void(const FormError*)> done) override;
    bool IsConsentFormAvailable() const override;
    ConsentStatus Status() const override;
    void LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>, const FormError*)> done) override;
    std::string ReadPreference(const std::string& key) const override;

    std::vector<std::string> calls;
    ConsentRequestParameters lastParams;
    bool updated = false;
    int formsShown = 0;

    void Raise(std::function<void()> fn, float delay);

private:
    StandInFallback* dispatch_;
    std::shared_ptr<char> alive_;
};

}  // namespace platform
