#pragma once
// The five-star rating popup of the game scene and the in-app review flow behind a high rating.
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/ui/graphic.h"

namespace platform {
class Review;
}

namespace shine {

class RatingScript : public eng::Component {
    ENG_COMPONENT(RatingScript, eng::Component)
public:
    std::vector<eng::Ref<eng::ui::Image>> stars;
    eng::AssetRef filledStar;
    eng::AssetRef unfilledStar;
    eng::Ref<eng::Object> RateUsManager;  // inactive until a high rating; carries R_Manager
    int rating = 0;
    bool rateUsClose = false;

    void OnFirstFrame() override;
    void OnStarClick(int starIndex);
    void CloseRateUs();
    void UpdateStars(int rating);

    static void Reflect(eng::TypeBuilder<RatingScript>& t);
};

// Runs the store's review flow once, on its first frame (its object is shown by a high rating).
class R_Manager : public eng::Component {
    ENG_COMPONENT(R_Manager, eng::Component)
public:
    platform::Review* _reviewManager = nullptr;
    bool _playReviewInfo = false;  // a review flow is ready to launch

    void OnFirstFrame() override;
    eng::Routine RequestReview();

    static void Reflect(eng::TypeBuilder<R_Manager>& t) {}
};

}  // namespace shine
