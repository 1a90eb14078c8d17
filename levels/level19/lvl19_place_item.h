#pragma once
// The sticker of level 19: released while it touches its target, it snaps onto the target (position and
// scale, 0.5 s), its sound follows 0.35 s after the release, and the level's last step ends as it settles.
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"

namespace shine {

class BasicDrag;
class Level19;

class Lvl19PlaceItem : public eng::Component {
    ENG_COMPONENT(Lvl19PlaceItem, eng::Component)
public:
    static constexpr float kSettleTime = 0.5f;
    static constexpr float kSoundDelay = 0.35f;

    eng::Ref<Level19> thisLevel;
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Target;
    eng::AssetRef Clip;
    bool isPlaced = false;
    bool isInsideCollider = false;

    void PlacePart();
    void EnableSR() {}
    void DisableSR() {}

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl19PlaceItem>& t);
};

}  // namespace shine
