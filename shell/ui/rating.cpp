/*
 * Turns a tap on a star into a rating, a delayed close of the popup and, from four stars up, the
 * store's review flow. RatingScript starts that flow only by activating the RateUsManager object,
 * whose R_Manager then asks for a review and launches it in two awaited steps.
 */
#include "shell/ui/rating.h"

#include <memory>

#include "engine/core/engine.h"
#include "platform/services.h"
#include "shell/statics.h"
#include "shell/ui/ui_manager.h"
#include "shell/ui/popup.h"

namespace shine {

void RatingScript::Reflect(eng::TypeBuilder<RatingScript>& t) {
    t.Field(ENG_FIELD(RatingScript, stars))
        .Field(ENG_FIELD(RatingScript, filledStar))
        .Field(ENG_FIELD(RatingScript, unfilledStar))
        .Field(ENG_FIELD(RatingScript, RateUsManager))
        .Method("OnStarClick", &RatingScript::OnStarClick)
        .Method("CloseRateUs", &RatingScript::CloseRateUs)
        .Method("UpdateStars", &RatingScript::UpdateStars);
}

void RatingScript::OnFirstFrame() {
    Safely([] { Statics::GA_CustomStringEvent("RateUsOpen"); });
    UpdateStars(0);
}

// Fills the first r stars: 3 fills indices 0 to 2, and 0 clears the row.
void RatingScript::UpdateStars(int r) {
    for (size_t i = 0; i < stars.size(); ++i)
        if (auto* img = stars[i].Get()) img->sprite = int(i) < r ? filledStar : unfilledStar;
}

// starIndex counts from 0, so index 3 is a rating of 4, the lowest that opens the review.
void RatingScript::OnStarClick(int starIndex) {
    rating = starIndex + 1;
    UpdateStars(rating);
    if (rating >= 4) ui::SetActive(RateUsManager, true);
    auto& engine = eng::Engine::Get();
    // Another tap restarts the one-second countdown, so the popup closes a second after the last
    // tap.
    engine.CancelScheduled(this, "CloseRateUs");
    engine.Schedule(this, "CloseRateUs", 1);
    int given = rating;
    Safely([given] { Statics::GA_CustomStringEvent("RatingGiven" + std::to_string(given)); });
}

void RatingScript::CloseRateUs() {
    // Lets the closing event and the HUD call happen only once, however often this is called.
    if (rateUsClose) return;
    rateUsClose = true;
    Safely([] { Statics::GA_CustomStringEvent("RateUsClose"); });
    if (auto* hud = UI_Manager::instance.Get()) hud->RateUsState(false);
}

void R_Manager::OnFirstFrame() { eng::StartRoutine(this, RequestReview()); }

eng::Routine R_Manager::RequestReview() {
    _reviewManager = platform::Get().review;
    if (!_reviewManager) co_return;
    // The result and the completion flag are shared with the callback, so they stay valid even if
    // it fires after this routine has been dropped.
    auto request = std::make_shared<eng::AsyncOperation>();
    auto ok = std::make_shared<bool>(false);
    _reviewManager->RequestReviewFlow([request, ok](bool success) {
        *ok = success;
        request->done = true;
    });
    co_await eng::WaitFor(request);
    if (!*ok) co_return;
    _playReviewInfo = true;
    auto launch = std::make_shared<eng::AsyncOperation>();
    _reviewManager->LaunchReviewFlow([launch] { launch->done = true; });
    co_await eng::WaitFor(launch);
    _playReviewInfo = false;
}

}  // namespace shine
