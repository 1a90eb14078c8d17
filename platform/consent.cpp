#include "platform/consent.h"

#include "engine/io/prefs.h"
#include "platform/ads_standin.h"
#include "platform/main_thread.h"
#include "platform/overlay.h"
#include "platform/script.h"

namespace platform {
namespace {

// Keeps a plain reference to its owner, so the weak token has to be checked before owner_ is
// touched: a caller may hold the form longer than the consent object lives.
class StandInForm : public ConsentForm, public std::enable_shared_from_this<StandInForm> {
public:
    StandInForm(StandInConsent& owner, std::weak_ptr<char> alive) : owner_(owner), alive_(std::move(alive)) {}
    void Show(std::function<void(const FormError*)> onDismissed) override {
        if (alive_.expired()) return;
        owner_.calls.push_back("ShowForm");
        ++owner_.formsShown;
        std::weak_ptr<char> alive = alive_;
        StandInConsent* owner = &owner_;
        // The handler captures the owner and the token but not the form itself, so the caller may
        // release the form while the dialog is still open.
        TheOverlay().OpenConsent([owner, alive, onDismissed](bool accepted) {
            if (alive.expired()) return;
            const ConsentScript& s = Script().consent;
            // Stored before the dismissal is raised, so the game's callback already reads the new
            // choice. A scripted dismissError does not undo it.
            eng::io::Prefs().SetString(kPurposeConsentsKey, accepted ? s.acceptPurposes : s.rejectPurposes);
            std::string err = s.dismissError;
            owner->Raise([onDismissed, err] {
                if (!onDismissed) return;
                if (err.empty()) onDismissed(nullptr);
                else {
                    // The error lives on the stack: receivers may use the pointer only during the
                    // callback and must copy what they keep.
                    FormError e{3, err};
                    onDismissed(&e);
                }
            }, 0);
        });
    }

private:
    StandInConsent& owner_;
    std::weak_ptr<char> alive_;
};

}  // namespace

StandInConsent::StandInConsent(StandInFallback* dispatch) : dispatch_(dispatch), alive_(std::make_shared<char>(0)) {}
// Expires every weak token, which turns callbacks still in the queue into no-ops.
StandInConsent::~StandInConsent() { alive_.reset(); }

void StandInConsent::Raise(std::function<void()> fn, float delay) {
    std::weak_ptr<char> alive = alive_;
    StandInFallback* d = dispatch_;
    Post([alive, fn = std::move(fn), d] {
        if (alive.expired()) return;
        // The switch is read at delivery, not when Raise is called, so a change made in between
        // still counts.
        bool background = d && !d->raisesEventsOnMainThread();
        sim::Emit(fn, background);
    }, delay);
}

void StandInConsent::RequestConsentInfoUpdate(const ConsentRequestParameters& params,
                                              std::function<void(const FormError*)> done) {
    calls.push_back("RequestConsentInfoUpdate");
    lastParams = params;
    std::weak_ptr<char> alive = alive_;
    Raise([this, alive, done] {
        if (alive.expired()) return;
        // Being offline wins over a scripted update error. Both are read when the answer is
        // delivered, while the delay was read at the request.
        std::string err = Script().device.offline ? "no internet connection" : Script().consent.updateError;
        // Set on success only and not cleared by a later failure, so an earlier good update stays
        // valid.
        if (err.empty()) updated = true;
        if (!done) return;
        if (err.empty()) done(nullptr);
        else {
            FormError e{1, err};
            done(&e);
        }
    }, Script().consent.delay);
}

bool StandInConsent::IsConsentFormAvailable() const { return updated && Script().consent.formAvailable; }

ConsentStatus StandInConsent::Status() const {
    if (!updated) return ConsentStatus::Unknown;
    const std::string& s = Script().consent.status;
    if (s == "unknown") return ConsentStatus::Unknown;
    if (s == "not_required") return ConsentStatus::NotRequired;
    if (s == "required") return ConsentStatus::Required;
    if (s == "obtained") return ConsentStatus::Obtained;
    // Any other script value derives the status from the stored choice. A rejection also counts as
    // Obtained, provided its purpose string is not empty.
    return eng::io::Prefs().GetString(kPurposeConsentsKey).empty() ? ConsentStatus::Required : ConsentStatus::Obtained;
}

void StandInConsent::LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>, const FormError*)> done) {
    calls.push_back("LoadConsentForm");
    std::weak_ptr<char> alive = alive_;
    Raise([this, alive, done] {
        if (alive.expired() || !done) return;
        std::string err = Script().consent.loadError;
        // A scripted load error takes precedence; otherwise a missing update or an unavailable
        // form gives code 2 with "no form available".
        if (!err.empty() || !IsConsentFormAvailable()) {
            FormError e{2, err.empty() ? "no form available" : err};
            done(nullptr, &e);
            return;
        }
        done(std::make_shared<StandInForm>(*this, alive_), nullptr);
    }, Script().consent.delay);
}

std::string StandInConsent::ReadPreference(const std::string& key) const { return eng::io::Prefs().GetString(key); }

}  // namespace platform
