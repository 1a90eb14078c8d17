#pragma once
// The bag and the wrap of level 20: dragged onto their marked area (Detect) and let go there, each glides onto
// its resting place (Target), its drag animation stops on its first frame, a sound and a haptic tap follow, and
// 0.5 s later the still picture (Target) takes its place while the level hears that the step is done. A release
// elsewhere does nothing here (the drag sends it home and the level shows its hint hand again).
//   Lvl20PlaceBag   step 2A: the level's DisableHand, then Step2ADone; the clip at once on source 2
//   Lvl20PlaceWrap  step 3: DisableHand_3 and the bar full at once, then Step3Done; the clip at 0.5 s on source 3
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"

namespace shine {

class BasicDrag;
class Level20;

// What the two share; each says only how it differs.
class Lvl20CoverPlacement : public eng::Component {
    ENG_COMPONENT(Lvl20CoverPlacement, eng::Component)
public:
    static constexpr float kSettleTime = 0.5f;

    eng::Ref<Level20> thisLevel;
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Detect;
    eng::Ref<eng::Object> Target;
    eng::AssetRef Clip;
    bool isPlaced = false;
    bool isInsideCollider = false;

    // The release handler: places the item when it is let go over Detect, once.
    void PlaceItem();

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl20CoverPlacement>& t);

protected:
    struct Differences {
        void (Level20::*hideHand)() = nullptr;
        void (Level20::*done)() = nullptr;
        bool fillBar = false;  // the bar to 1 at the release
        int source = 2;
        float soundDelay = 0;
    };
    virtual Differences How() const { return {}; }
};

class Lvl20PlaceBag : public Lvl20CoverPlacement {
    ENG_COMPONENT(Lvl20PlaceBag, Lvl20CoverPlacement)
protected:
    Differences How() const override;
};

class Lvl20PlaceWrap : public Lvl20CoverPlacement {
    ENG_COMPONENT(Lvl20PlaceWrap, Lvl20CoverPlacement)
protected:
    Differences How() const override;
};

}  // namespace shine
